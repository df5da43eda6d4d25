#pragma once

#include <csignal>

namespace engine {

// Turns SIGINT and SIGTERM into a request the frame loop polls, so an interrupted game still delivers its
// quit notification (and saves) before it ends. A second signal while the first is pending ends the
// process the default way, so a hung game can still be stopped.
class SignalWatcher {
public:
    SignalWatcher();
    ~SignalWatcher();
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    // The signal received since installation, or 0.
    static int received();

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

}  // namespace engine

/*
 * Records a signal's number in a process-wide variable for the frame loop to poll, and restores
 * the previous handlers on destruction.
 */
#include "engine/platform/SignalWatcher.h"

namespace engine {
namespace {

volatile std::sig_atomic_t g_received = 0;

void OnSignal(int signal) {
    g_received = signal;
}

void Install(int signal, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the next one takes the default action
    sigaction(signal, &action, &previous);
}

}  // namespace

SignalWatcher::SignalWatcher() {
    // Cleared before the handlers go in, so a signal arriving during installation is not wiped
    // out.
    g_received = 0;
    Install(SIGINT, previousInt_);
    Install(SIGTERM, previousTerm_);
}

SignalWatcher::~SignalWatcher() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
}

int SignalWatcher::received() {
    return g_received;
}

}  // namespace engine

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/match/SimSession.h"

namespace Stackfall {

// Plays a balance run's matches in worker processes. Each worker is forked from the caller (with the
// scenes and templates registered there), takes every `jobs`-th task, plays it in a runtime of its own and
// sends back one line of JSON per match, so a match's record depends on its seed alone and not on which
// worker played it or what it played before. A stop request (Ctrl-C, or `RequestStop`) lets every worker
// finish the match it is on and end.
class SimWorkerPool {
public:
    // Matches of one level played one after another on one load of its scene.
    struct Task {
        int levelIndex = 0;
        std::vector<int> matches;
    };
    struct Handlers {
        std::function<void(const SimMatchRecord&)> onRecord;
        // A level that could not be loaded, with the reason.
        std::function<void(int levelIndex, const std::string&)> onLevelError;
        // After every line a worker sent; the caller may draw its progress here.
        std::function<void()> onProgress;
    };

    // False with the reason when workers could not be started or one ended abnormally; what arrived before
    // has been handed on all the same. `stopped` says whether a stop was asked for.
    static bool Run(const std::vector<Task>& tasks, int jobs, const SimSession::Settings& settings,
                    const Handlers& handlers, bool& stopped, std::string& error);

    // Plays the tasks in this process, calling `emit` with each line a worker would send.
    static void Work(const std::vector<Task>& tasks, int worker, int jobs, const SimSession::Settings& settings,
                     const std::function<bool()>& stopRequested, const std::function<void(const std::string&)>& emit);
};

}  // namespace Stackfall

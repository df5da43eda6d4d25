/*
 * Spreads level tasks over forked processes and collects their results in the parent. Each worker
 * plays its share of the tasks and writes one JSON object per line to its own pipe; the parent
 * polls the pipes, cuts the bytes back into lines and passes them to the handlers, so handlers run
 * only in the parent. Stopping goes through a flag in shared memory together with received
 * signals, and workers look at both between matches. Run reaps the workers only after it has
 * stopped reading the pipes.
 */
#include "content/match/SimWorkerPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SignalWatcher.h"

namespace Stackfall {
namespace {

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    // Bytes received after the last newline, kept until the rest of that line arrives.
    std::string pending;
};

// A pipe may take only part of the text, so this loops on what is left, and a call interrupted by
// a signal is tried again.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A line that is not a JSON object is dropped without counting as progress. The levelError key
// alone tells a failed load from a match record.
void HandLine(const std::string& line, const SimWorkerPool::Handlers& handlers) {
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return;
    if (json.contains("levelError")) {
        if (handlers.onLevelError) handlers.onLevelError(json.value("levelIndex", 0), json.value("levelError", ""));
    } else {
        SimMatchRecord record;
        std::string ignored;
        if (SimMatchRecord::FromJson(json, record, ignored) && handlers.onRecord) handlers.onRecord(record);
    }
    if (handlers.onProgress) handlers.onProgress();
}

// Reads what one worker sent; false once it has closed its end.
bool Drain(Worker& worker, const SimWorkerPool::Handlers& handlers) {
    char buffer[65536];
    // One read per call, so a busy worker cannot keep the others waiting; data still in the pipe
    // makes the next poll return at once.
    const ssize_t n = ::read(worker.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) return false;
    worker.pending.append(buffer, static_cast<size_t>(n));
    for (size_t end = worker.pending.find('\n'); end != std::string::npos; end = worker.pending.find('\n')) {
        HandLine(worker.pending.substr(0, end), handlers);
        worker.pending.erase(0, end + 1);
    }
    return true;
}

}  // namespace

void SimWorkerPool::Work(const std::vector<Task>& tasks, int worker, int jobs, const SimSession::Settings& settings,
                         const std::function<bool()>& stopRequested,
                         const std::function<void(const std::string&)>& emit) {
    // Tasks are dealt out by stride: of 3 workers, number 1 takes tasks 1, 4, 7 and so on, so no
    // two workers share one.
    for (size_t t = static_cast<size_t>(worker); t < tasks.size(); t += static_cast<size_t>(jobs)) {
        if (stopRequested()) return;
        const Task& task = tasks[t];
        // Declared before the session so that it is destroyed after it, and made anew for each
        // task.
        engine::Runtime runtime;
        SimSession session;
        SimSession::Settings own = settings;
        own.levelIndex = task.levelIndex;
        std::string error;
        if (!session.Load(own, error)) {
            nlohmann::ordered_json line;
            line["levelIndex"] = task.levelIndex;
            line["levelError"] = error;
            emit(line.dump());
            continue;
        }
        for (int match : task.matches) {
            if (stopRequested()) return;
            emit(session.Play(match).ToJson().dump());
        }
    }
}

bool SimWorkerPool::Run(const std::vector<Task>& tasks, int jobs, const SimSession::Settings& settings,
                        const Handlers& handlers, bool& stopped, std::string& error) {
    stopped = false;
    jobs = std::max(1, std::min(jobs, static_cast<int>(tasks.size())));
    if (tasks.empty()) return true;
    // One flag the parent raises and every worker reads: a Ctrl-C at the terminal reaches them all, a
    // signal to the parent alone reaches them through this.
    void* shared = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        error = std::string("no shared memory for the workers: ") + std::strerror(errno);
        return false;
    }
    auto* stop = new (shared) std::atomic<int>(0);
    engine::SignalWatcher signals;
    std::vector<Worker> workers;
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) {
            error = std::string("no pipe for a worker: ") + std::strerror(errno);
            break;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            error = std::string("no worker process: ") + std::strerror(errno);
            ::close(fds[0]);
            ::close(fds[1]);
            break;
        }
        if (pid == 0) {
            ::close(fds[0]);
            for (const Worker& other : workers) ::close(other.fd);
            engine::Log::SetConsoleEnabled(false);
            const auto stopRequested = [stop] { return stop->load() != 0 || engine::SignalWatcher::received() != 0; };
            Work(tasks, w, jobs, settings, stopRequested, [fd = fds[1]](const std::string& line) {
                (void)WriteAll(fd, line + "\n");
            });
            ::close(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        // The parent has just closed its copy of the write end. Were it kept, the pipe would not
        // report its end when the worker exits, and later workers would inherit it too.
        workers.push_back({pid, fds[0], {}});
    }
    // Workers already started are told to stop, then drained and reaped as usual.
    if (!error.empty()) stop->store(1);
    std::vector<pollfd> polls;
    size_t open = workers.size();
    while (open > 0) {
        if (engine::SignalWatcher::received() != 0) stop->store(1);
        polls.clear();
        // Closed workers stay in the list with fd -1, which poll skips, so polls[i] belongs to
        // workers[i].
        for (const Worker& worker : workers) polls.push_back({worker.fd, POLLIN, 0});
        const int ready = ::poll(polls.data(), polls.size(), 200);
        if (ready < 0 && errno != EINTR) break;
        for (size_t i = 0; i < workers.size(); ++i) {
            if (workers[i].fd < 0 || !(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            if (!Drain(workers[i], handlers)) {
                ::close(workers[i].fd);
                workers[i].fd = -1;
                --open;
            }
        }
    }
    for (const Worker& worker : workers) {
        int status = 0;
        while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if ((!WIFEXITED(status) || WEXITSTATUS(status) != 0) && error.empty())
            error = "a worker process ended abnormally";
    }
    stopped = stop->load() != 0 || engine::SignalWatcher::received() != 0;
    ::munmap(shared, sizeof(std::atomic<int>));
    return error.empty();
}

}  // namespace Stackfall

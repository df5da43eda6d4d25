/*
 * Connects the engine's log to a file and a console ring. Initialising prepares both and then
 * registers this object as a sink; from then on each message arrives in Write. Stop undoes the
 * registration and is shared by the destroy hook and the destructor.
 */
#include "framework/OrvexLogger.h"

#include <ctime>

namespace OrvexGameUtils {

engine::Ref<OrvexLogger> OrvexLogger::mInst;

// The sink base starts fresh, and log, console and running_ keep their defaults, so a copy is not
// registered.
OrvexLogger::OrvexLogger(const OrvexLogger& other)
    : engine::Cloneable<OrvexLogger, ComponentBase>(other),
      engine::LogSink(),
      runOnStandalone(other.runOnStandalone),
      runInEditor(other.runInEditor),
      runOnAndroid(other.runOnAndroid),
      logFilePrefix(other.logFilePrefix),
      logFileExt(other.logFileExt),
      addDateToLogFile(other.addDateToLogFile),
      logFolder(other.logFolder),
      displayDebugConsole(other.displayDebugConsole),
      displayDebugConsoleOnError(other.displayDebugConsoleOnError),
      debugConsoleMaxItems(other.debugConsoleMaxItems) {}

OrvexLogger::~OrvexLogger() {
    Stop();
}

std::string OrvexLogger::MakeLogFileName() const {
    std::string name = logFilePrefix;
    if (addDateToLogFile) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char date[32];
        std::strftime(date, sizeof(date), "_%Y%m%d_%H%M%S", &local);
        name += date;
    }
    name += logFileExt;
    // With the default settings this gives OrvexLogs/Log, the local date and time, then .txt.
    return logFolder.empty() ? name : logFolder + "/" + name;
}

void OrvexLogger::OnInitComponent() {
    ComponentBase::OnInitComponent();
    // The first logger to initialise becomes the instance, even if it then does not run.
    if (!mInst) mInst = this;
    if (!ShouldRun()) return;
    console.Init(debugConsoleMaxItems, false);
    log.Init(MakeLogFileName(), true);
    // Registered last, because a message may arrive as soon as the sink is known.
    engine::Log::AddSink(this);
    running_ = true;
}

void OrvexLogger::OnDestroyComponent() {
    Stop();
    if (mInst.Get() == this) mInst.Reset();
}

void OrvexLogger::Stop() {
    // Makes a second call harmless, as when the destructor follows the destroy hook.
    if (!running_) return;
    running_ = false;
    engine::Log::RemoveSink(this);
}

void OrvexLogger::Write(engine::LogLevel level, std::string_view message) {
    const std::string line(message);
    log.Log(line, true);
    console.AddItem(line);
    if (level == engine::LogLevel::Error && displayDebugConsoleOnError) displayDebugConsole = true;
}

}  // namespace OrvexGameUtils

#pragma once

#include <string>

#include "engine/core/Cloneable.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "framework/ComponentBase.h"
#include "framework/DebugConsole.h"
#include "framework/TextLog.h"

namespace OrvexGameUtils {

// Development logging: while it runs, every message of the engine's log is appended to a timestamped file
// in the persistent data folder and kept in an on-screen console ring.
class OrvexLogger : public engine::Cloneable<OrvexLogger, ComponentBase>, private engine::LogSink {
public:
    OrvexLogger() = default;
    // A copy takes the settings; it opens its own file when it initialises.
    OrvexLogger(const OrvexLogger& other);
    ~OrvexLogger() override;

    bool runOnStandalone = false;
    bool runInEditor = false;
    bool runOnAndroid = true;
    std::string logFilePrefix = "Log";
    std::string logFileExt = ".txt";
    bool addDateToLogFile = true;
    std::string logFolder = "OrvexLogs";
    bool displayDebugConsole = false;
    bool displayDebugConsoleOnError = true;
    int debugConsoleMaxItems = 32;

    TextLog log;
    DebugConsole console;

    static OrvexLogger* instance() { return mInst.Get(); }
    bool isRunning() const { return running_; }
    // The log file's name inside the persistent data folder, from the folder, prefix, date and extension.
    std::string MakeLogFileName() const;

protected:
    void OnInitComponent() override;
    void OnDestroyComponent() override;

private:
    // Builds are desktop builds; the Android and editor switches have no platform to apply to here.
    bool ShouldRun() const { return runOnStandalone; }
    void Write(engine::LogLevel level, std::string_view message) override;
    void Stop();

    static engine::Ref<OrvexLogger> mInst;
    bool running_ = false;
};

}  // namespace OrvexGameUtils

/*
 * Runs the logger component inside a live runtime, with its output directed to a temporary folder.
 * One test leaves the default settings alone and expects no file. The other switches the logger
 * on, follows engine messages into the file and the on-screen console, and checks that destroying
 * the object cuts the connection.
 */
#include "framework/OrvexLogger.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "support/RuntimeFixture.h"
#include "support/TempDir.h"

namespace OrvexGameUtils {
namespace {

class OrvexLoggerTest : public stackfall_test::RuntimeFixture {
protected:
    // The path is redirected before a test body can create a logger, and the destructor clears the
    // override so that later tests don't inherit it.
    OrvexLoggerTest() { engine::Application::SetPersistentDataPath(dir.path()); }
    ~OrvexLoggerTest() override { engine::Application::ClearPersistentDataPathOverride(); }

    stackfall_test::TempDir dir;
};

TEST_F(OrvexLoggerTest, OffByDefaultOnThisPlatform) {
    auto* logger = Make("logger")->AddComponent<OrvexLogger>();
    EXPECT_EQ(OrvexLogger::instance(), logger);
    EXPECT_FALSE(logger->isRunning());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(OrvexLoggerTest, CopiesEngineLogIntoFileAndConsole) {
    engine::GameObject* go = Make("logger");
    // The object is inactive while the settings change, because the logger acts on them when it is
    // activated.
    go->SetActive(false);
    auto* logger = go->AddComponent<OrvexLogger>();
    logger->runOnStandalone = true;
    logger->addDateToLogFile = false;
    go->SetActive(true);
    ASSERT_TRUE(logger->isRunning());

    engine::Log::Info("first {0}", 1);
    EXPECT_FALSE(logger->displayDebugConsole);
    engine::Log::Error("broken {0}", "thing");
    EXPECT_TRUE(logger->displayDebugConsole);
    EXPECT_EQ(logger->console.itemCount, 2);
    // Index 0 holds the newest message, so the error comes ahead of the earlier info line.
    EXPECT_EQ(logger->console.GetItem(0), "broken thing");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "OrvexLogs/Log.txt"));

    engine::Object::DestroyImmediate(go);
    EXPECT_EQ(OrvexLogger::instance(), nullptr);
    // The size is taken after destruction; an unchanged size then shows that "after" was not
    // written.
    const auto size = std::filesystem::file_size(dir.path() / "OrvexLogs/Log.txt");
    engine::Log::Info("after");
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "OrvexLogs/Log.txt"), size);
}

}  // namespace
}  // namespace OrvexGameUtils

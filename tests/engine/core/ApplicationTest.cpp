/*
 * Checks how application-wide events reach behaviours and how the data directory is chosen. Pause
 * and quit are sent through static calls and recorded by a small behaviour, once on an active
 * object and once on an inactive one. The path test changes the process environment and puts it
 * back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::Application;

class Lifecycle : public engine::Cloneable<Lifecycle, engine::Behaviour> {
public:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
    std::vector<bool> pauses;
    int quits = 0;
};

class ApplicationTest : public stackfall_test::RuntimeFixture {};

TEST_F(ApplicationTest, PauseOnRealChangesAndQuitOnceReachActiveBehaviours) {
    Lifecycle* active = Make("active")->AddComponent<Lifecycle>();
    engine::GameObject* off = Make("off");
    // Switched off before the component is added, so that behaviour is at no time active.
    off->SetActive(false);
    Lifecycle* inactive = off->AddComponent<Lifecycle>();

    Application::SendPause(true);
    // Repeats the current state, so no second entry may appear in pauses; SendQuit below is
    // repeated for the same reason.
    Application::SendPause(true);
    Application::SendPause(false);
    Application::SendQuit();
    Application::SendQuit();
    EXPECT_EQ(active->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(active->quits, 1);
    EXPECT_TRUE(inactive->pauses.empty());
    EXPECT_EQ(inactive->quits, 0);
}

TEST(ApplicationDataPathTest, XdgThenHomeThenOverride) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv or
    // unsetenv.
    std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/xdg/stackfall");
    unsetenv("XDG_DATA_HOME");
    // The home directory differs between machines, so only the last two parts of the path are
    // compared.
    EXPECT_EQ(Application::persistentDataPath().filename(), "stackfall");
    EXPECT_EQ(Application::persistentDataPath().parent_path().filename(), "share");
    Application::SetPersistentDataPath("/tmp/elsewhere");
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/elsewhere");
    Application::ClearPersistentDataPathOverride();
    // If the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace

/*
 * Checks what the running application does to its menu, its save file and its analytics file when
 * it quits, goes to the background, meets a second root, starts on broken content or has a sound
 * or music switch flipped. Each test starts it through the base fixture, steps frames or sends a
 * platform signal, then reads the results from the disk, the captured log and the menu's objects.
 * Where a test must show that nothing was saved, it deletes the save file first, so that a file
 * found later can only come from a new save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MenuTestFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/app/MainMenu.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::LogLevel;
using Stackfall::GameApp;
using Stackfall::User;

class ApplicationLifecycleTest : public stackfall_test::MenuTestFixture {
protected:
    fs::path SaveFile() const { return dir.path() / User::DEFAULT_USER_FILE_PATH; }
    fs::path AnalyticsFile() const { return dir.path() / engine::Analytics::FILE_NAME; }
    // A file that does not exist gives 0, the same as an empty one, because the first read on an
    // unopened stream fails.
    int Lines(const fs::path& file) const {
        std::ifstream in(file);
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }
    // Compares whole messages, so counting "App Exit" does not also count "App Exit : done!".
    int Logged(const std::string& text) const {
        int n = 0;
        for (const auto& entry : log.entries()) n += entry.message == text ? 1 : 0;
        return n;
    }
    // Looked up through the application on each call, so it still works after a test has replaced
    // the runtime and started again.
    engine::AudioSource* music() const { return app()->mainMenu->bgmSource.Get(); }
};

TEST_F(ApplicationLifecycleTest, QuittingWhileTheMenuRunsExitsEverythingSavesOnceAndFlushes) {
    Start();
    driver.Type(NAME_FIELD, "Ann");
    EnterMap();
    ASSERT_FALSE(fs::exists(SaveFile()));  // nothing is saved while the game runs

    // No frame is stepped before the checks below, so the exit and the save must both finish
    // inside this call.
    Application::SendQuit();
    EXPECT_FALSE(app()->IsRunning());
    EXPECT_FALSE(app()->mainMenu->IsRunning());
    EXPECT_FALSE(driver.IsActive(MENU));
    EXPECT_FALSE(driver.IsActive(MAP));
    EXPECT_FALSE(music()->isPlaying());
    EXPECT_EQ(GameApp::onUserSettingsChanged.count(), 0u);
    // The root's exit wraps the whole chain's, and the save comes after the screens have exited.
    ASSERT_EQ(Logged("App Exit"), 1);
    ASSERT_EQ(Logged("App Exit : done!"), 1);
    EXPECT_EQ(User::LoadSettings().playerName, "Ann");
    EXPECT_EQ(Lines(AnalyticsFile()), 1);

    // With the file gone, a save during the two frames or the destruction below would bring it
    // back.
    fs::remove(SaveFile());
    Step(2);
    runtime.reset();  // the root's destruction after its exit saves nothing more
    EXPECT_FALSE(fs::exists(SaveFile()));
    EXPECT_EQ(Logged("App Exit"), 1);
}

TEST_F(ApplicationLifecycleTest, ExitGameEndsTheChainAndAsksToQuitOnce) {
    Start();
    app()->mainMenu->ExitGame();
    EXPECT_TRUE(Application::isQuitRequested());
    EXPECT_TRUE(fs::exists(SaveFile()));
    fs::remove(SaveFile());
    Application::SendQuit();  // the platform's quit after the request: already exited
    EXPECT_FALSE(fs::exists(SaveFile()));
    EXPECT_EQ(Logged("App Exit"), 1);
}

TEST_F(ApplicationLifecycleTest, GoingToTheBackgroundSavesComingBackOnlyFlushes) {
    Start();
    EnterMap();
    // Taken as a baseline, since starting and entering the map may already have flushed. The pause
    // and the return must then add exactly one each.
    const int flushes = engine::Analytics::Get().flushCount();
    Application::SendPause(true);
    EXPECT_TRUE(fs::exists(SaveFile()));
    EXPECT_EQ(Lines(AnalyticsFile()), 1);  // "StartGame"
    fs::remove(SaveFile());

    // Gives the flush on return something to write, which takes the file from one line to two.
    app()->SendAnalytics("Coin Shop Enter");
    Application::SendPause(false);
    EXPECT_FALSE(fs::exists(SaveFile()));
    EXPECT_EQ(Lines(AnalyticsFile()), 2);
    EXPECT_EQ(engine::Analytics::Get().flushCount(), flushes + 2);
    EXPECT_TRUE(app()->IsRunning());
}

TEST_F(ApplicationLifecycleTest, ASecondRootRemovesItselfAndTheFirstKeepsRunning) {
    Start();
    GameApp* first = app();
    EnterMap();
    engine::SceneManager::LoadScene(Stackfall::ApplicationScene::NAME);  // the scene once more, with its root
    Step(2);
    EXPECT_EQ(app(), first);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<GameApp>(true).size(), 1u);
    EXPECT_TRUE(first->IsRunning());
    EXPECT_TRUE(driver.IsActive(MAP));
    // The surplus root must go without running the application's exit, which would end the first
    // one's session.
    EXPECT_EQ(Logged("App Exit"), 0);
}

TEST_F(ApplicationLifecycleTest, MissingContentEndsTheApplicationWithErrorsNamingTheFiles) {
    const fs::path broken = dir.path() / "content";
    fs::create_directories(broken / "data");
    // This parses as JSON, but the one map has a number for its displayName, and it is the only
    // file in the content folder.
    std::ofstream(broken / "data" / "database.json") << R"({"maps": [{"displayName": 5}]})";
    Start(broken);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "database.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Game database not present!"));
    EXPECT_TRUE(Application::isQuitRequested());
    EXPECT_FALSE(app()->IsRunning());
    EXPECT_FALSE(driver.IsActive(MENU));
}

TEST_F(ApplicationLifecycleTest, SoundSwitchRaisesOnlyOnChangeAndSilencesInterfaceSounds) {
    Start();
    // The running menu listens; note what it hears besides.
    std::vector<bool> heard;
    // The handler writes into a local vector by reference, so it has to be unsubscribed before the
    // test returns.
    engine::EventToken token =
        GameApp::onUserSettingsChanged.Subscribe([&](User& u) { heard.push_back(u.soundOn); });
    app()->SetSoundOn(true);  // already on
    EXPECT_TRUE(heard.empty());
    // The returned source tells whether a sound started: it is null once the switch is off.
    EXPECT_NE(app()->PlaySystemSoundEffect(app()->okSound), nullptr);
    app()->SetSoundOn(false);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(app()->PlaySystemSoundEffect(app()->okSound), nullptr);
    EXPECT_EQ(app()->PlaySystemSoundEffect(nullptr), nullptr);
    GameApp::onUserSettingsChanged.Unsubscribe(token);

    // With the menu gone nobody listens; the switch is still stored, and not saved.
    Application::SendQuit();
    // Quitting has just saved, so the file must go before its absence can prove anything about the
    // setter.
    fs::remove(SaveFile());
    app()->SetSoundOn(true);
    EXPECT_TRUE(user().soundOn);
    EXPECT_FALSE(fs::exists(SaveFile()));
}

TEST_F(ApplicationLifecycleTest, MenuMusicFollowsTheMusicSwitch) {
    Start();
    // Thirty frames are about half a second, enough to carry the play position past 0.4.
    Step(30);
    ASSERT_TRUE(music()->isPlaying());
    EXPECT_EQ(music()->clip, app()->mainMenu->menuBgm);
    EXPECT_TRUE(music()->loop);
    EXPECT_GT(music()->time(), 0.4f);

    app()->SetMusicOn(false);
    EXPECT_FALSE(music()->isPlaying());
    Step(5);
    app()->SetMusicOn(true);
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_EQ(music()->time(), 0.0f);  // from the beginning

    // A profile with music off starts the menu silent.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    User quiet;
    quiet.musicOn = false;
    // Saved before the start, because the menu reads the music switch from the stored profile.
    ASSERT_TRUE(quiet.SaveSettings());
    Start();
    Step(5);
    EXPECT_FALSE(music()->isPlaying());
}

}  // namespace

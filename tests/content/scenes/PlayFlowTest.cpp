/*
 * Goes from the menus into a match and out again: loading, start screen, running, leaving, the
 * next level, adverts and quitting. PlayFirstLevel is the usual beginning and ends with level 1's
 * start screen up. From there tests press buttons or call the mode's methods directly in place of
 * playing a match through. Loads and adverts take many frames, so the waits are loops with a frame
 * limit, and a step that hangs fails a check instead of blocking the run.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/racers/RacerContent.h"
#include "content/scenes/LevelScene.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchControlsRig.h"
#include "engine/render/Camera.h"
#include "game/ads/AdOverlay.h"
#include "game/app/GameplayMode.h"
#include "game/app/LevelStartScreen.h"
#include "game/app/MapScreen.h"
#include "game/app/LevelLoader.h"
#include "game/app/MainMenu.h"
#include "game/data/LevelDefinition.h"
#include "game/level/Level.h"
#include "game/racers/PlayerCamera.h"
#include "game/racers/PlayerCharacter.h"
#include "game/racers/PlayerInputCommander.h"
#include "MenuTestFixture.h"

namespace stackfall_test {
namespace {

using engine::Analytics;
using engine::SceneDriver;
using Stackfall::GameplayMode;
using engine::Vector3;
using Stackfall::Level;

// From the title through the map into a level, on the real application scene and the game's own levels.
class PlayFlowTest : public MenuTestFixture {
protected:
    static constexpr const char* LOADER = "GameRoot/UI/LevelLoader";
    static constexpr const char* LOADER_PROGRESS = "GameRoot/UI/LevelLoader/ProgressLabel";
    static constexpr const char* LOADER_LEVEL = "GameRoot/UI/LevelLoader/LevelLabel";
    static constexpr const char* GAMEPLAY = "GameRoot/UI/Gameplay";
    static constexpr const char* START_SCREEN = "GameRoot/UI/Gameplay/LevelStartScreen";
    static constexpr const char* START_CAPTION = "GameRoot/UI/Gameplay/LevelStartScreen/LevelCaption/Text";
    // Upper bound in frames for a load or a match start. A wait that reaches it ends, and the
    // check after it fails.
    static constexpr int LOAD_FRAME_LIMIT = 600;

    void StartWithLevels() {
        Stackfall::LevelScene::Register(SourceContent());
        Stackfall::RacerContent::Register();
        Start();
    }

    GameplayMode* mode() const { return app()->gameplayMode.Get(); }

    // Runs frames until the start screen shows; the progress texts seen on the way are kept.
    bool WaitForStartScreen() {
        // Looks before stepping, so the text on show at the moment of the call is recorded too.
        // Texts are joined with a bar, as in "Loading 0%|Loading 40%|".
        for (int i = 0; i < LOAD_FRAME_LIMIT; ++i) {
            if (driver.IsActive(START_SCREEN)) return true;
            if (driver.IsActive(LOADER)) progressSeen += driver.ReadText(LOADER_PROGRESS) + "|";
            Step(1);
        }
        return driver.IsActive(START_SCREEN);
    }

    // Title, map, the first level's marker, and the loading until its start screen.
    void PlayFirstLevel() {
        StartWithLevels();
        EnterMap();
        ASSERT_TRUE(driver.Press(MarkerPath(MEADOWS, 1)));
        ASSERT_TRUE(WaitForStartScreen());
    }

    bool SentEvent(const std::string& name) const {
        for (const auto& event : Analytics::Get().queued())
            if (event.name == name) return true;
        return false;
    }

    std::string progressSeen;
};

TEST_F(PlayFlowTest, TheMapLoadsLevelOneAndItsStartScreenReadsLevelOne) {
    StartWithLevels();
    EnterMap();
    ASSERT_TRUE(driver.Press(MarkerPath(MEADOWS, 1)));
    EXPECT_TRUE(driver.IsActive(LOADER));
    EXPECT_EQ(driver.ReadText(LOADER_LEVEL), "Level 1");
    // The map stays below the loading screen until the match replaces it.
    EXPECT_TRUE(driver.IsActive(MAP));
    ASSERT_TRUE(WaitForStartScreen());

    // From 0 up while the scene loads, in whole percent.
    EXPECT_EQ(progressSeen.find("Loading 0%|"), 0u) << progressSeen;
    EXPECT_NE(progressSeen.find_first_of("123456789"), std::string::npos) << progressSeen;
    EXPECT_EQ(driver.ReadText(START_CAPTION), "Level 1");
    EXPECT_FALSE(driver.IsActive(LOADER));
    EXPECT_FALSE(driver.IsActive(MENU));
    // The menus' sky goes with them, so the level shows behind the start screen.
    EXPECT_FALSE(driver.IsActive("GameRoot/UI/MainMenu/Background"));
    ASSERT_NE(mode(), nullptr);
    EXPECT_TRUE(mode()->IsRunning());
    EXPECT_EQ(mode()->GetSubState(), static_cast<OrvexGameUtils::AppState*>(mode()->levelStartScreen.Get()));
    ASSERT_NE(mode()->level(), nullptr);
    EXPECT_EQ(mode()->loadedScene(), "Level01");
    EXPECT_EQ(mode()->GetCurLevelLabel(), "Level 1");
    // The level's gameplay camera shows the match, and the stick is up.
    EXPECT_EQ(engine::Camera::main(), mode()->level()->playerCam->cam.Get());
    EXPECT_TRUE(mode()->inputRig->isShown());

    const auto& queued = Analytics::Get().queued();
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(queued.back().name, "Level Start");
    // Counted from 1, unlike the global id, which is 0 for this level.
    EXPECT_EQ(queued.back().parameters.at("Level"), engine::AnalyticsValue(1));
}

TEST_F(PlayFlowTest, ATapBeginsTheMatchAndWHeldRunsTheHumanAwayFromTheCamera) {
    PlayFirstLevel();
    ASSERT_TRUE(driver.Press(std::string(START_SCREEN) + "/StartButton"));
    // The match may begin some frames after the press, so frames run until the level reports it or
    // the limit is reached.
    for (int i = 0; i < LOAD_FRAME_LIMIT && !mode()->level()->matchInProgress; ++i) Step(1);
    ASSERT_TRUE(mode()->level()->matchInProgress);
    Stackfall::PlayerCharacter* human = mode()->localPlayer();
    ASSERT_NE(human, nullptr);
    EXPECT_NE(human->GetComponent<Stackfall::PlayerInputCommander>(), nullptr);

    const engine::Transform* cam = engine::Camera::main()->transform();
    Vector3 away = cam->forward();
    // Flattened to the ground, so that a camera looking down adds no height to the direction. It
    // is a copy, so the camera may follow the runner without changing it.
    away.y = 0.0f;
    const Vector3 start = human->GetWorldPos();
    engine::InputSystem::Current().QueueKey(engine::KeyCode::W, true);
    // Sixty frames with the key held. No frame runs after the release, so it cannot affect the
    // position read below.
    Step(60);
    engine::InputSystem::Current().QueueKey(engine::KeyCode::W, false);
    const Vector3 moved = human->GetWorldPos() - start;
    // The dot product with the unit direction keeps the distance covered along it: running
    // sideways counts for nothing, and running towards the camera is negative.
    EXPECT_GT(Vector3::Dot(moved, away.normalized()), 2.0f);
}

TEST_F(PlayFlowTest, BackToTheMapUnloadsTheLevelAndHidesTheStick) {
    PlayFirstLevel();
    mode()->GetBackToMapScreen();
    Step(1);
    EXPECT_TRUE(driver.IsActive(MAP));
    EXPECT_TRUE(driver.IsActive(MapPath(MEADOWS)));
    EXPECT_FALSE(driver.IsActive(GAMEPLAY));
    EXPECT_FALSE(mode()->IsRunning());
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Level01"), nullptr);
    EXPECT_FALSE(mode()->inputRig->isShown());
}

TEST_F(PlayFlowTest, LeavingFromTheRespawnOfferRestoresTimeOnTheMap) {
    PlayFirstLevel();
    // The human died: the level paused the match and asked for the offer.
    mode()->PauseMatch();
    mode()->ShowGameOverScreen();
    // Makes sure time was stopped; otherwise the final check for 1 would pass without anything
    // having been restored.
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(driver.Press("GameRoot/UI/Gameplay/RespawnScreen/ExitButton"));
    // The first interstitial plays on the way out, on real time.
    for (int i = 0; i < 1200 && !driver.IsActive(MAP); ++i) Step(1);
    EXPECT_TRUE(driver.IsActive(MAP));
    EXPECT_FALSE(mode()->IsRunning());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PlayFlowTest, WithSoundOffTheMatchIsSilentAndTheMenusHearAgainAfterIt) {
    StartWithLevels();
    app()->SetSoundOn(false);
    EnterMap();
    ASSERT_TRUE(driver.Press(MarkerPath(MEADOWS, 1)));
    ASSERT_TRUE(WaitForStartScreen());
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_FALSE(app()->systemSoundSource->isPlaying());
    // The switch changed during the match applies at once.
    app()->SetSoundOn(true);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    app()->SetSoundOn(false);
    mode()->GetBackToMapScreen();
    // The setting is still off here, yet the volume is back at 1: muting through the listener ends
    // with the match, so the menus can be heard.
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(PlayFlowTest, ALevelWhoseSceneDoesNotLoadEndsTheLoaderAndLeavesTheMapUsable) {
    StartWithLevels();
    EnterMap();
    Stackfall::LevelDefinition* def = app()->data->levelDescList[0]->levelDef.Get();
    // Changes the loaded definition in memory. The name is filled in, so the description passes as
    // valid, and the failure comes later, when no scene of that name loads.
    def->sceneName = "NoSuchLevel";
    ASSERT_TRUE(driver.Press(MarkerPath(MEADOWS, 1)));
    Step(30);
    EXPECT_FALSE(driver.IsActive(LOADER));
    EXPECT_FALSE(app()->levelLoader->IsRunning());
    EXPECT_FALSE(mode()->IsRunning());
    EXPECT_TRUE(driver.IsActive(MAP));
    // A sub-state left on the map screen would mean that the failed load had not been cleared
    // away.
    EXPECT_EQ(app()->mainMenu->mapScreen->GetSubState(), nullptr);

    // An invalid description never starts the loader; the map still answers.
    def->sceneName.clear();
    // An empty name makes the description itself invalid, so the press ends in a logged error
    // before any loading.
    ASSERT_TRUE(driver.Press(MarkerPath(MEADOWS, 1)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invalid level desc!!"));
    EXPECT_FALSE(driver.IsActive(LOADER));
    EXPECT_TRUE(driver.IsPressable(MAP_BACK));
}

TEST_F(PlayFlowTest, GoingOnToTheNextLevelRestartsTheModeOnTheNewSceneOnly) {
    PlayFirstLevel();
    // Kept for comparing addresses. The level goes away with its scene, so this pointer must not
    // be dereferenced after the change.
    Level* first = mode()->level();
    mode()->LoadNextLevel(mode());
    ASSERT_TRUE(driver.IsActive(LOADER));
    progressSeen.clear();
    // Waits for the mode to let go of the first level before looking for the start screen; level
    // 1's own screen could otherwise satisfy that wait at once.
    for (int i = 0; i < LOAD_FRAME_LIMIT && mode()->level() == first; ++i) Step(1);
    ASSERT_TRUE(WaitForStartScreen());
    EXPECT_EQ(driver.ReadText(START_CAPTION), "Level 2");
    EXPECT_EQ(mode()->loadedScene(), "Level02");
    // The old run's exit saw its own scene gone and did not unload the new one.
    EXPECT_NE(engine::SceneManager::GetSceneByName("Level02"), nullptr);
    EXPECT_TRUE(mode()->IsLoadedSceneStillLoaded());
    EXPECT_EQ(mode()->levelDesc()->globalId, 1);
}

TEST_F(PlayFlowTest, AfterTheLastLevelGoingOnLeadsToTheMapOfThatLevel) {
    // Fourteen completed levels make level 15 the current one, so its marker accepts the press.
    SaveProfile(14);
    StartWithLevels();
    EnterMap();
    ASSERT_TRUE(driver.Press(MarkerPath(FORTRESS, 5)));
    ASSERT_TRUE(WaitForStartScreen());
    EXPECT_EQ(driver.ReadText(START_CAPTION), "Level 15");
    // There is no level 16, so the call that otherwise loads the next level returns to the map.
    mode()->LoadNextLevel(mode());
    Step(1);
    EXPECT_FALSE(driver.IsActive(LOADER));
    EXPECT_TRUE(driver.IsActive(MAP));
    EXPECT_TRUE(driver.IsActive(MapPath(FORTRESS)));
}

TEST_F(PlayFlowTest, MatchEndEventsCarryTheirParametersAndCountTowardsTheInterstitial) {
    PlayFirstLevel();
    const int before = user().interstitialLevelCount;
    // A null argument, meaning that the human did not win, is reported as a failed level.
    mode()->OnMatchEnd(nullptr);
    const auto& failed = Analytics::Get().queued().back();
    EXPECT_EQ(failed.name, "Level Failed");
    EXPECT_EQ(failed.parameters.at("Match.Level"), engine::AnalyticsValue(1));
    EXPECT_EQ(failed.parameters.count("Match.Time"), 1u);
    EXPECT_EQ(failed.parameters.at("Player.Dead"), engine::AnalyticsValue(false));
    EXPECT_EQ(user().interstitialLevelCount, before + 1);
    EXPECT_FALSE(mode()->inputRig->isShown());
    EXPECT_FALSE(SentEvent("Level Complete"));
}

TEST_F(PlayFlowTest, AWinSendsLevelCompleteWithoutPlayerDeadAndALossSaysWhetherTheHumanDied) {
    PlayFirstLevel();
    // A bare character made by hand becomes the local player, so isDead can be set without playing
    // a match.
    engine::GameObject* racer = engine::GameObject::Create("Human");
    auto* human = racer->AddComponent<Stackfall::PlayerCharacter>();
    human->isLocalPlayer = true;
    mode()->SetLocalPlayer(human);
    EXPECT_EQ(mode()->localPlayer(), human);
    EXPECT_EQ(human->user, &user());

    mode()->OnMatchEnd(human);
    // A reference into the queue: read it before another event is added, which may move the
    // entries. The check after the loss asks for the last event afresh.
    const auto& won = Analytics::Get().queued().back();
    EXPECT_EQ(won.name, "Level Complete");
    EXPECT_EQ(won.parameters.count("Player.Dead"), 0u);
    EXPECT_EQ(won.parameters.at("Match.Level"), engine::AnalyticsValue(1));

    human->isDead = true;
    mode()->OnMatchEnd(nullptr);
    EXPECT_EQ(Analytics::Get().queued().back().parameters.at("Player.Dead"), engine::AnalyticsValue(true));
    mode()->SetLocalPlayer(nullptr);
    // Replacing the local player also clears the link to the user that the mode had given the old
    // one.
    EXPECT_EQ(human->user, nullptr);
}

TEST_F(PlayFlowTest, QuittingMidMatchExitsTheModeAndItsScreensThenSavesOnce) {
    PlayFirstLevel();
    const std::filesystem::path save = dir.path() / Stackfall::User::DEFAULT_USER_FILE_PATH;
    ASSERT_FALSE(std::filesystem::exists(save));
    user().coins = 77;
    engine::Application::SendQuit();
    EXPECT_FALSE(mode()->IsRunning());
    EXPECT_FALSE(driver.IsActive(START_SCREEN));
    EXPECT_FALSE(driver.IsActive(GAMEPLAY));
    EXPECT_EQ(Stackfall::User::LoadSettings().coins, 77);
    // The file is removed so that a second save would show. Neither the frames after quitting nor
    // the end of the runtime may write it again.
    std::filesystem::remove(save);
    Step(2);
    runtime.reset();
    EXPECT_FALSE(std::filesystem::exists(save));
}

TEST_F(PlayFlowTest, TheFirstInterstitialCannotBeSkippedAndAWatchedVideoPostponesTheNext) {
    PlayFirstLevel();
    // The advert calls are given the screen they are made from, here the start screen that
    // PlayFirstLevel left up.
    auto* screen = dynamic_cast<GameplayMode::SubState*>(mode()->GetSubState());
    ASSERT_NE(screen, nullptr);
    Stackfall::AdOverlay* overlay = app()->adOverlay.Get();
    ASSERT_TRUE(app()->ads->adsOn());
    // Takes the flag by reference, because the callbacks set it while frames run. A copy would
    // stay false up to the limit.
    auto runUntil = [&](const bool& flag) {
        for (int i = 0; i < 1200 && !flag; ++i) Step(1);
        return flag;
    };

    bool ended = false;
    mode()->DisplayInterstitialAdIfNeeded(screen, [&] { ended = true; });
    ASSERT_TRUE(overlay->IsRunning());
    EXPECT_EQ(overlay->adType, OrvexGameUtils::AdManager::InterstitialNoSkip);
    // Asked again while it runs: the new request is answered at once, the running one keeps its own.
    int refused = 0, skippedAtOnce = 0;
    // The two kinds answer differently while busy: the rewarded video calls its second callback,
    // and the interstitial calls its usual one, so whatever waits behind it can go on.
    mode()->WatchRewardedVideoAd(screen, nullptr, [&] { ++refused; });
    mode()->DisplayInterstitialAdIfNeeded(screen, [&] { ++skippedAtOnce; });
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(skippedAtOnce, 1);
    EXPECT_FALSE(ended);
    ASSERT_TRUE(runUntil(ended));
    // Finishing the advert raises the watched count and puts the match count back to 0, from where
    // the next one is counted.
    EXPECT_EQ(user().interstitialAdsWatched, 1);
    EXPECT_EQ(user().interstitialLevelCount, 0);

    // Two matches on: none due yet.
    user().interstitialLevelCount = 2;
    bool skipped = false;
    mode()->DisplayInterstitialAdIfNeeded(screen, [&] { skipped = true; });
    EXPECT_TRUE(skipped);
    EXPECT_FALSE(overlay->IsRunning());

    // Due again after the third, unless a rewarded video was watched since.
    user().interstitialLevelCount = 3;
    bool rewarded = false;
    mode()->WatchRewardedVideoAd(screen, [&] { rewarded = true; }, nullptr);
    ASSERT_TRUE(runUntil(rewarded));
    // Three matches would have made an advert due, but the watched video put the count back to 0,
    // so the request below calls back at once without opening the overlay.
    EXPECT_EQ(user().interstitialLevelCount, 0);
    bool afterVideo = false;
    mode()->DisplayInterstitialAdIfNeeded(screen, [&] { afterVideo = true; });
    EXPECT_TRUE(afterVideo);
    EXPECT_FALSE(overlay->IsRunning());
}

}  // namespace
}  // namespace stackfall_test

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/racers/RacerContent.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/MenuTestFixture.h"
#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "game/app/GameplayMode.h"
#include "game/app/PauseShortcuts.h"
#include "game/app/VictoryScreen.h"
#include "game/level/Level.h"
#include "game/racers/PlayerCharacter.h"

namespace stackfall_test {
namespace {

using engine::InputSystem;
using engine::KeyCode;
using engine::Vector3;
using Stackfall::GameplayMode;

// The desktop's keys and a gamepad on the real application scene, fed in where the window platform feeds
// them: default buttons, steering, pausing.
class DesktopControlsTest : public MenuTestFixture {
protected:
    static constexpr const char* START_SCREEN = "GameRoot/UI/Gameplay/LevelStartScreen";
    static constexpr const char* PAUSE_MENU = "GameRoot/UI/Gameplay/PauseMenu";
    static constexpr const char* LOSS_SCREEN = "GameRoot/UI/Gameplay/LossScreen";
    static constexpr int FRAME_LIMIT = 600;

    void StartWithLevels() {
        Stackfall::LevelScene::Register(SourceContent());
        Stackfall::RacerContent::Register();
        Start();
    }

    // A key stroke as the platform queues it; the default button's tap lands a frame later.
    void Stroke(KeyCode key) {
        InputSystem::Current().QueueKey(key, true);
        Step(1);
        InputSystem::Current().QueueKey(key, false);
        Step(2);
    }

    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < FRAME_LIMIT && !done(); ++i) Step(1);
        return done();
    }

    GameplayMode* mode() const { return app()->gameplayMode.Get(); }
    Stackfall::PauseShortcuts* shortcuts() const { return app()->GetComponent<Stackfall::PauseShortcuts>(); }

    // Title and map by the default buttons, then the start screen's tap begins the match.
    void BeginMatchByKeys() {
        StartWithLevels();
        Stroke(KeyCode::GamepadA);
        ASSERT_TRUE(driver.IsActive(MAP));
        Stroke(KeyCode::Return);
        ASSERT_TRUE(StepUntil([&] { return driver.IsActive(START_SCREEN); }));
        ASSERT_EQ(mode()->loadedScene(), "Level01");
        ASSERT_TRUE(driver.Press(std::string(START_SCREEN) + "/StartButton"));
        ASSERT_TRUE(StepUntil([&] { return mode()->level()->matchInProgress; }));
    }

    Vector3 Away() const {
        Vector3 away = engine::Camera::main()->transform()->forward();
        away.y = 0.0f;
        return away.normalized();
    }
};

TEST_F(DesktopControlsTest, APressesPlayOnTheTitleAndEnterTheCurrentLevelOnTheMap) {
    BeginMatchByKeys();
}

TEST_F(DesktopControlsTest, SpaceAndEnterTypeIntoTheNameFieldRatherThanPressPlay) {
    StartWithLevels();
    engine::SceneDriver::Get(NAME_FIELD)->GetComponent<engine::InputField>()->ActivateInputField();
    InputSystem::Current().QueueText(" ");
    Stroke(KeyCode::Space);
    Stroke(KeyCode::Return);  // ends the typing
    EXPECT_TRUE(driver.IsActive(TITLE));
    EXPECT_FALSE(driver.IsActive(MAP));
    Stroke(KeyCode::Return);  // now nothing is being typed into
    EXPECT_TRUE(driver.IsActive(MAP));
}

TEST_F(DesktopControlsTest, TheStickOfAPadRunsTheHumanAndLettingGoOrUnpluggingStopsIt) {
    BeginMatchByKeys();
    Stackfall::PlayerCharacter* human = mode()->localPlayer();
    ASSERT_NE(human, nullptr);
    const Vector3 start = human->GetWorldPos();
    InputSystem::Current().QueueGamepadAxes({0.0f, 1.0f});
    Step(60);
    EXPECT_GT(Vector3::Dot(human->GetWorldPos() - start, Away()), 2.0f);

    // A pad that goes sends zero axes in the same frame; the racer comes to a stand.
    InputSystem::Current().QueueGamepadAxes({0.0f, 0.0f});
    Step(20);
    const Vector3 stopped = human->GetWorldPos();
    Step(20);
    EXPECT_LT((human->GetWorldPos() - stopped).magnitude(), 0.05f);
}

TEST_F(DesktopControlsTest, StartPAndLosingFocusPauseOnlyARunningMatchAndFocusDoesNotResume) {
    StartWithLevels();
    ASSERT_NE(shortcuts(), nullptr);
    Stroke(KeyCode::P);  // on the title: no match
    engine::Application::SendPause(true);
    engine::Application::SendPause(false);
    EXPECT_EQ(shortcuts()->requestCount(), 0);

    Stroke(KeyCode::GamepadA);
    Stroke(KeyCode::Return);
    ASSERT_TRUE(StepUntil([&] { return driver.IsActive(START_SCREEN); }));
    Stroke(KeyCode::GamepadStart);  // the start screen is over the match
    EXPECT_EQ(shortcuts()->requestCount(), 0);
    ASSERT_TRUE(driver.Press(std::string(START_SCREEN) + "/StartButton"));
    ASSERT_TRUE(StepUntil([&] { return mode()->level()->matchInProgress; }));

    Stroke(KeyCode::GamepadStart);
    EXPECT_EQ(shortcuts()->requestCount(), 1);
    ASSERT_TRUE(StepUntil([&] { return driver.IsActive(PAUSE_MENU); }));
    EXPECT_TRUE(mode()->level()->matchPaused);
    Stroke(KeyCode::P);  // already paused: the menu stays as it is
    EXPECT_EQ(shortcuts()->requestCount(), 1);

    Step(60);  // the card has come in
    ASSERT_TRUE(driver.Press(std::string(PAUSE_MENU) + "/Panel/Card/ResumeButton"));
    ASSERT_TRUE(StepUntil([&] { return !mode()->level()->matchPaused; }));
    Stroke(KeyCode::P);
    EXPECT_EQ(shortcuts()->requestCount(), 2);
    ASSERT_TRUE(StepUntil([&] { return driver.IsActive(PAUSE_MENU); }));
    Step(60);
    ASSERT_TRUE(driver.Press(std::string(PAUSE_MENU) + "/Panel/Card/ResumeButton"));
    ASSERT_TRUE(StepUntil([&] { return !mode()->level()->matchPaused; }));

    engine::Application::SendPause(true);  // the window lost its focus
    EXPECT_EQ(shortcuts()->requestCount(), 3);
    engine::Application::SendPause(false);
    Step(30);
    EXPECT_TRUE(mode()->level()->matchPaused) << "regaining the focus must not resume";
    EXPECT_TRUE(driver.IsActive(PAUSE_MENU));
}

TEST_F(DesktopControlsTest, SpaceRetriesOnTheLossScreenAndAClaimsOnTheVictoryScreen) {
    BeginMatchByKeys();
    mode()->ShowResultScreen(false);
    ASSERT_TRUE(StepUntil([&] { return driver.IsActive(LOSS_SCREEN); }));
    Step(120);  // its buttons come in
    Stroke(KeyCode::Space);
    EXPECT_TRUE(StepUntil([&] { return driver.IsActive(START_SCREEN); }));

    ASSERT_TRUE(driver.Press(std::string(START_SCREEN) + "/StartButton"));
    ASSERT_TRUE(StepUntil([&] { return mode()->level()->matchInProgress; }));
    mode()->ShowResultScreen(true);
    Stackfall::UI::VictoryScreen* victory = mode()->victoryScreen.Get();
    ASSERT_NE(victory, nullptr);
    // B ends the count at once, as the back key does; A then claims.
    EXPECT_TRUE(StepUntil([&] {
        Stroke(KeyCode::GamepadB);
        Stroke(KeyCode::GamepadA);
        return victory->bonusClaimed;
    }));
}

}  // namespace
}  // namespace stackfall_test

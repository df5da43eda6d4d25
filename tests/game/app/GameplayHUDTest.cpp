/*
 * Checks how the in-match interface turns power-up charges into four buttons, and turns presses
 * into running power-ups, a trip to the shop or nothing. The fixture puts the buttons below the
 * mode, starts a match and binds the interface to one racer; the tests then change the racer or
 * the profile and read the buttons back. The last clip on the root's system sound source serves as
 * evidence, since it tells a press that led to the shop from one that was ignored. Handler counts
 * on the two power-up events show when the interface is listening.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/app/GameplayHUD.h"
#include "game/app/PowerUpButton.h"
#include "game/data/User.h"
#include "MatchScreenTestFixture.h"

namespace stackfall_test {
namespace {

using Stackfall::PowerUpType;
using Stackfall::UI::GameplayHUD;
using Stackfall::UI::PowerUpButton;

// The interface below the running mode with its four buttons, each with a picture and a count, following
// the human racer of a match in progress.
class GameplayHUDTest : public MatchScreenTestFixture {
protected:
    GameplayHUDTest() {
        engine::GameObject* go = Make("HUD", mode->gameObject());
        // Switched off before the component is added, so the sounds and buttons are in place
        // before the interface is first shown.
        go->SetActive(false);
        hud = go->AddComponent<GameplayHUD>();
        hud->shopSound = shopSound;
        hud->pauseSound = pauseSound;
        hud->powerUpSuperPower = MakeButton(go, "Power", PowerUpType::Power);
        hud->powerUpSpeed = MakeButton(go, "Speed", PowerUpType::Speed);
        hud->powerUpMagnet = MakeButton(go, "Magnet", PowerUpType::Magnet);
        hud->powerUpBridgeGuard = MakeButton(go, "Lock", PowerUpType::Lock);
        mode->hud = hud;
        StartMatch();
        // Level, profile and a match in progress are set before the interface binds to the racer.
        // Presses are ignored without a running match, so the tests below rely on this state and
        // take away one part at a time.
        racer->level = level;
        racer->AssignUser(&user());
        level->matchInProgress = true;
        hud->InitForPlayer(racer);
    }
    PowerUpButton* MakeButton(engine::GameObject* parent, const std::string& name, PowerUpType type) {
        engine::GameObject* go = Make(name, parent);
        auto* button = go->AddComponent<PowerUpButton>();
        button->powerUpType = type;
        button->image = Make("Image", go)->AddComponent<engine::Image>();
        button->quantityLabel = MakeLabel("Quantity", go);
        button->enabledSprite = lit;
        button->disabledSprite = dark;
        return button;
    }
    // Finds a button by its field on the interface and not by the type the button carries. A test
    // can therefore change that type and still reach the button through Lock, which the default
    // branch covers.
    PowerUpButton& Button(PowerUpType type) const {
        switch (type) {
            case PowerUpType::Power: return *hud->powerUpSuperPower;
            case PowerUpType::Speed: return *hud->powerUpSpeed;
            case PowerUpType::Magnet: return *hud->powerUpMagnet;
            default: return *hud->powerUpBridgeGuard;
        }
    }
    // Reads the button's own flag, which does not depend on whether its parents are active.
    bool Visible(PowerUpType type) const { return Button(type).gameObject()->activeSelf(); }
    bool CountShown(PowerUpType type) const { return Button(type).quantityLabel->gameObject()->activeSelf(); }

    // Two distinct sprites, compared by pointer, tell a lit button from a dark one. Member
    // initialisers run before the constructor body, so MakeButton can already hand them out there.
    std::shared_ptr<engine::Sprite> lit = engine::Sprite::Circle("lit", 64.0f);
    std::shared_ptr<engine::Sprite> dark = engine::Sprite::Circle("dark", 64.0f);
    std::shared_ptr<const engine::AudioClip> shopSound = engine::AudioClip::Tone("shop", 660.0f, 0.1f);
    std::shared_ptr<const engine::AudioClip> pauseSound = engine::AudioClip::Tone("pause", 330.0f, 0.1f);
    GameplayHUD* hud = nullptr;
};

TEST_F(GameplayHUDTest, ButtonsShowTheChargesLitAndADeadRacerShowsAllFourEmpty) {
    // Charges come from two stores: three Speed charges from the profile and one Magnet charge
    // picked up by the racer. Power has neither, so its button is dark and its count is hidden
    // instead of showing a zero.
    ASSERT_TRUE(user().AddPowerUp(PowerUpType::Speed, 3));
    racer->GetPowerUpState(PowerUpType::Magnet).pickedUpQuantity = 1;
    hud->RefreshPowerUps();
    EXPECT_EQ(Button(PowerUpType::Speed).quantity, 3);
    EXPECT_EQ(Button(PowerUpType::Speed).quantityLabel->text(), "3");
    EXPECT_EQ(Button(PowerUpType::Speed).image->sprite, lit);
    EXPECT_EQ(Button(PowerUpType::Magnet).quantity, 1);
    EXPECT_EQ(Button(PowerUpType::Power).image->sprite, dark);
    EXPECT_FALSE(CountShown(PowerUpType::Power));
    EXPECT_TRUE(CountShown(PowerUpType::Speed));

    // The profile still holds the three Speed charges, so the zero expected below comes from the
    // death and not from spent charges. The buttons stay visible but empty.
    racer->isDead = true;
    hud->RefreshPowerUps();
    for (PowerUpType type : {PowerUpType::Power, PowerUpType::Speed, PowerUpType::Magnet, PowerUpType::Lock}) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_TRUE(Visible(type));
        EXPECT_EQ(Button(type).quantity, 0);
        EXPECT_FALSE(CountShown(type));
        EXPECT_EQ(Button(type).image->sprite, dark);
    }
}

TEST_F(GameplayHUDTest, AButtonForAPowerUpTheRacerDoesNotHaveIsHiddenAndItsPressDoesNothing) {
    // The cast gives one button a type outside the four used here. Only that button may hide,
    // which is why Magnet is checked next to it.
    Button(PowerUpType::Lock).powerUpType = static_cast<PowerUpType>(7);
    hud->RefreshPowerUps();
    EXPECT_FALSE(Visible(PowerUpType::Lock));
    EXPECT_TRUE(Visible(PowerUpType::Magnet));
    hud->OnPowerUpButtonPressed(static_cast<PowerUpType>(7));
    // An absent power-up differs from an empty one: a press on an empty one plays the shop sound,
    // while this press stays silent.
    EXPECT_EQ(LastSystemClip(), nullptr);
    // Without a racer at all every button hides as well.
    Button(PowerUpType::Magnet).SyncState(nullptr, PowerUpType::Magnet);
    EXPECT_FALSE(Visible(PowerUpType::Magnet));
}

TEST_F(GameplayHUDTest, APressWithNoChargeLeadsToTheShopAndOneWithAChargeStartsThePowerUpOnce) {
    hud->OnUseSpeed();
    EXPECT_EQ(LastSystemClip(), shopSound.get());
    EXPECT_FALSE(racer->superSpeedOn());

    // Cleared so that a null clip at the end proves that neither Magnet press led to the shop.
    app->systemSoundSource->clip = nullptr;
    ASSERT_TRUE(user().AddPowerUp(PowerUpType::Magnet, 2));
    // Of two charges the first press spends one, leaving 1. The second press finds the magnet
    // running, so button and profile both stay at 1.
    hud->OnUseMagnet();
    EXPECT_TRUE(racer->magnetOn());
    EXPECT_EQ(Button(PowerUpType::Magnet).quantity, 1);
    // Running: no second start, no charge spent, and no shop either.
    hud->OnUseMagnet();
    EXPECT_EQ(Button(PowerUpType::Magnet).quantity, 1);
    EXPECT_EQ(user().GetPowerUpQuantity(PowerUpType::Magnet), 1);
    EXPECT_EQ(LastSystemClip(), nullptr);
}

TEST_F(GameplayHUDTest, PressesOutsideARunningMatchOrForADeadRacerDoNothing) {
    // The charge rules out an empty button as the reason for the refusals. The first press meets a
    // living racer without a match, the second a running match with a dead racer, so each guard is
    // tested alone.
    ASSERT_TRUE(user().AddPowerUp(PowerUpType::Power, 1));
    level->matchInProgress = false;
    hud->OnUseSuperPower();
    racer->isDead = true;
    level->matchInProgress = true;
    hud->OnUseSuperPower();
    EXPECT_FALSE(racer->superPowerOn());
    EXPECT_EQ(user().GetPowerUpQuantity(PowerUpType::Power), 1);
    EXPECT_EQ(LastSystemClip(), nullptr);
}

TEST_F(GameplayHUDTest, ChargesPickedUpOrBoughtShowAtOnceOnlyWhileTheInterfaceIsEnabled) {
    // No refresh is called here: the racer's own event has to bring the new count to the button.
    racer->PickupPowerUpItem(PowerUpType::Power);
    EXPECT_EQ(Button(PowerUpType::Power).quantity, 1);
    ASSERT_TRUE(user().AddPowerUp(PowerUpType::Lock, 2));
    // This event is static, shared by all profiles. Raising it by hand keeps the check independent
    // of whether AddPowerUp raises it.
    Stackfall::User::onPowerUpsChanged.Raise();
    EXPECT_EQ(Button(PowerUpType::Lock).quantity, 2);

    // Counts are compared with these starting values, so other listeners on the same events do not
    // disturb the check.
    const size_t racerHandlers = racer->onPowerUpsChanged.count();
    const size_t userHandlers = Stackfall::User::onPowerUpsChanged.count();
    hud->ShowHUD(false);
    EXPECT_EQ(racer->onPowerUpsChanged.count(), racerHandlers - 1);
    EXPECT_EQ(Stackfall::User::onPowerUpsChanged.count(), userHandlers - 1);
    // The racer now holds two Power charges while the hidden interface still shows 1. Showing it
    // again must both subscribe and refresh, or the button would stay at 1.
    racer->PickupPowerUpItem(PowerUpType::Power);
    EXPECT_EQ(Button(PowerUpType::Power).quantity, 1);
    // Shown again, it follows both and catches up.
    hud->ShowHUD(true);
    EXPECT_EQ(Button(PowerUpType::Power).quantity, 2);
    EXPECT_EQ(racer->onPowerUpsChanged.count(), racerHandlers);
    EXPECT_EQ(Stackfall::User::onPowerUpsChanged.count(), userHandlers);
}

TEST_F(GameplayHUDTest, ARacerDestroyedWithItsLevelIsLeftSafelyForTheNextOne) {
    engine::Object::Destroy(racer->gameObject());
    // One frame lets the destruction take effect, so InitForPlayer has to let go of a racer that
    // no longer exists.
    Step(1);
    auto* next = Make("NextHuman")->AddComponent<Stackfall::PlayerCharacter>();
    next->AssignUser(&user());
    hud->InitForPlayer(next);
    EXPECT_EQ(hud->player(), next);
    next->PickupPowerUpItem(PowerUpType::Speed);
    EXPECT_EQ(Button(PowerUpType::Speed).quantity, 1);
    engine::Object::Destroy(hud->gameObject());
    Step(1);
    // The destroyed interface must have removed its handlers from both events; a handler left on
    // the static one would be called on a dead object by the Raise below.
    EXPECT_EQ(next->onPowerUpsChanged.count(), 0u);
    Stackfall::User::onPowerUpsChanged.Raise();  // nobody left to hear it
}

TEST_F(GameplayHUDTest, PauseAndTheCoinShopTakeNoPressOutsideARunningMatchWithNoScreenOverIt) {
    struct Case {
        const char* name;
        bool inProgress;
        bool paused;
        bool screenRunning;
    };
    // Each row breaks one condition for pausing and keeps the others. In the paused row the flag
    // must stay true, so the pause button does not double as a resume button.
    for (const Case& c : {Case{"before the start", false, false, false}, Case{"paused", true, true, false},
                          Case{"a screen over the match", true, false, true}}) {
        SCOPED_TRACE(c.name);
        level->matchInProgress = c.inProgress;
        level->matchPaused = c.paused;
        auto* screen = MakeScreen<Stackfall::GameplayMode::SubState>("Screen");
        if (c.screenRunning) mode->StartSubState(screen);
        app->systemSoundSource->clip = nullptr;
        hud->OnPausePressed();
        hud->OnCoinShopPressed();
        EXPECT_EQ(LastSystemClip(), nullptr);
        EXPECT_EQ(level->matchPaused, c.paused);
        // Leaves no screen running for the next row or for the final check.
        mode->EndSubState();
    }
    level->matchInProgress = true;
    level->matchPaused = false;
    // The counter-check: with all three obstacles gone pausing is allowed, so the refusals above
    // came from the rows.
    EXPECT_TRUE(mode->CanPauseMatch());
}

class PowerUpButtonTest : public RuntimeFixture {};

TEST_F(PowerUpButtonTest, WithoutAnImageInitAddsNoTweenerAndAPressStillActs) {
    engine::GameObject* go = Make("Button");
    auto* button = go->AddComponent<PowerUpButton>();
    int pressed = 0;
    // The button has neither picture nor count label. Init finds nothing to scale but must still
    // keep the callback, and SyncState must still store the quantity.
    button->Init([&pressed] { ++pressed; });
    EXPECT_FALSE(button->scaleTweener);
    EXPECT_EQ(go->GetComponentInChildren<OrvexGameUtils::ScaleTweener>(true), nullptr);
    button->OnPress();
    button->SyncState(2, true);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(button->quantity, 2);
}

}  // namespace
}  // namespace stackfall_test

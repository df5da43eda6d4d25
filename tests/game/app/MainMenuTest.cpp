/*
 * Walks the main menu between its title, map, settings and gift screens, which run one at a time
 * as its sub-state. It also plays through the title's self-test, where a question dialog is
 * followed by a second dialog with the reply, both shown by the same message box. Dialogs need
 * time to open and close, so the tests let 0.4 s pass between presses.
 */
#include <gtest/gtest.h>

#include <string>

#include "MatchScreenTestFixture.h"
#include "PauseMenuTestScreens.h"
#include "game/app/DailyCheckInScreen.h"
#include "game/app/MainMenu.h"
#include "game/app/MapScreen.h"
#include "game/app/TitleScreen.h"

namespace stackfall_test {
namespace {

using Screens = PauseMenuTestScreens;

// A main menu below the root with the title (and its dialog), the map, the settings and the daily gift.
class MainMenuTest : public MatchScreenTestFixture {
protected:
    MainMenuTest() {
        engine::GameObject* go = Screens::Hidden("MainMenu", root);
        menu = go->AddComponent<Stackfall::MainMenu>();
        title = Screens::Hidden("TitleScreen", go)->AddComponent<Stackfall::UI::TitleScreen>();
        menu->titleScreen = title;
        menu->mapScreen = Screens::Hidden("MapScreen", go)->AddComponent<Stackfall::UI::MapScreen>();
        settings = Screens::BuildSettings(go);
        menu->settingsScreen = settings;
        menu->giftScreen = Screens::Hidden("Gift", go)->AddComponent<Stackfall::UI::DailyCheckInScreen>();
        box = Screens::BuildDialog(go);
        menu->msgBox = box;
        // Menu and title share one box: the menu hides it on start, and the title runs it as its
        // own sub-state.
        title->msgBox = box;
        app->mainMenu = menu;
    }

    // Joins the dialog's texts into one string. The cancel text is added only while its button is
    // active, so an expected string ending in "OK" also proves that the cancel button is hidden.
    std::string Shown() const {
        return box->titleLabel->GetText() + " / " + box->msgLabel->GetText() + " / " +
               box->okLabel->GetText() +
               (box->cancalButton->gameObject()->activeSelf() ? " / " + box->cancelLabel->GetText() : "");
    }
    // The self-test's question, answered with the ok or the cancel button.
    std::string Answer(bool yes) {
        title->DisplayMessageBox();
        Seconds(0.4f);
        if (yes) {
            box->PressOk();
        } else {
            box->PressCancel();
        }
        Seconds(0.4f);
        // Read before the next press, because that press closes the reply.
        const std::string shown = Shown();
        box->PressOk();
        Seconds(0.4f);
        return shown;
    }

    Stackfall::MainMenu* menu = nullptr;
    Stackfall::UI::TitleScreen* title = nullptr;
    Screens::Settings* settings = nullptr;
    Screens::Dialog* box = nullptr;
};

TEST_F(MainMenuTest, TheMenuStartsOnTheTitleWithTheOtherScreensAndTheDialogHidden) {
    // Switched on by hand, so that finding them off afterwards shows that CustomStart hid them.
    settings->gameObject()->SetActive(true);
    menu->giftScreen->gameObject()->SetActive(true);
    box->gameObject()->SetActive(true);
    menu->CustomStart(app);
    EXPECT_TRUE(title->IsRunning());
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    EXPECT_FALSE(menu->giftScreen->gameObject()->activeSelf());
    EXPECT_FALSE(box->gameObject()->activeSelf());
}

TEST_F(MainMenuTest, TheTitlesSelfTestAsksOnceAndEachAnswerGetsItsOwnDialog) {
    menu->CustomStart(app);
    title->DisplayMessageBox();
    EXPECT_EQ(Shown(), "Big question / Is this working? / Yes / No");
    EXPECT_EQ(box->GetParentState(), title);
    // A second press while it shows opens no second dialog.
    title->DisplayMessageBox();
    EXPECT_EQ(box->starts, 1);
    box->PressOk();
    // Twice the usual wait, for the question to close and the reply to open, before the next press
    // dismisses the reply.
    Seconds(0.8f);
    box->PressOk();
    Seconds(0.4f);
    EXPECT_FALSE(box->IsRunning());

    EXPECT_EQ(Answer(true), "HURRAY! / Cool! / OK");
    EXPECT_EQ(Answer(false), "Not working! / It's a shame! / OK");
    EXPECT_FALSE(box->IsRunning());
    EXPECT_TRUE(title->IsRunning());
    // Three rounds of two dialogs each, a question and a reply; the refused second press added
    // none.
    EXPECT_EQ(box->starts, 6);
}

TEST_F(MainMenuTest, SettingsFromTheMapComeBackToTheMap) {
    menu->CustomStart(app);
    menu->EnterMapScreen();
    // The first action tells the settings where to go back to. The map screen has ended by then,
    // so returning means starting it again through this action.
    menu->EnterSettings(menu->EnterMapScreenAction(), nullptr);
    EXPECT_EQ(menu->GetSubState(), settings);
    EXPECT_FALSE(menu->mapScreen->IsRunning());
    Seconds(0.4f);
    settings->GoBack();
    Seconds(0.4f);
    EXPECT_EQ(menu->GetSubState(), menu->mapScreen.Get());
    EXPECT_FALSE(settings->gameObject()->activeSelf());
}

TEST_F(MainMenuTest, TheGiftScreenStartsBelowTheMenuAndLeadsBackToTheMap) {
    menu->CustomStart(app);
    menu->EnterGiftScreen();
    ASSERT_EQ(menu->GetSubState(), menu->giftScreen.Get());
    // The menu sets this callback when it enters the screen. The ASSERT ends the test before an
    // empty one could be called.
    ASSERT_TRUE(menu->giftScreen->onExit);
    menu->giftScreen->onExit();
    EXPECT_EQ(menu->GetSubState(), menu->mapScreen.Get());
}

TEST_F(MainMenuTest, WithoutTheirScreensSettingsAndGiftLeadNowhere) {
    menu->settingsScreen = nullptr;
    menu->giftScreen = nullptr;
    menu->CustomStart(app);
    // With no target screen the menu must not end the title first, or nothing would be left
    // running below it.
    menu->EnterSettings(nullptr, nullptr);
    menu->EnterGiftScreen();
    EXPECT_EQ(menu->GetSubState(), title);
}

}  // namespace
}  // namespace stackfall_test

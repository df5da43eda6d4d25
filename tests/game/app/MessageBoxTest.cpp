/*
 * Drives the message box through opening, a press, the closing animation and the callback. The
 * dialog lies below the root and runs as a sub-state of the app, and its sounds are read back from
 * the system speaker. Its slides last 0.3 seconds, so the tests wait 0.4 seconds for one to finish
 * and 0.1 seconds to land in the middle of one.
 */
#include <gtest/gtest.h>

#include <string>

#include "MatchScreenTestFixture.h"
#include "PauseMenuTestScreens.h"

namespace stackfall_test {
namespace {

using Screens = PauseMenuTestScreens;

class MessageBoxTest : public MatchScreenTestFixture {
protected:
    // The base constructor has already started the app, so the opening sound is added to a running
    // one.
    MessageBoxTest() {
        app->messageBoxOpenSound = openSound;
        box = Screens::BuildDialog(root);
    }

    // Joins the visible texts with slashes. The cancel text is added when its button is switched
    // on, so one comparison checks both the texts and the number of buttons.
    std::string Shown() const {
        return box->titleLabel->GetText() + " / " + box->msgLabel->GetText() + " / " +
               box->okLabel->GetText() +
               (box->cancalButton->gameObject()->activeSelf() ? " / " + box->cancelLabel->GetText() : "");
    }

    std::shared_ptr<const engine::AudioClip> openSound = engine::AudioClip::Tone("open", 660.0f, 0.2f);
    Screens::Dialog* box = nullptr;
};

TEST_F(MessageBoxTest, WithAnEmptyCancelTextItHasOneButtonThatJustClosesIt) {
    box->CustomStart(app, "Note", "Saved.", "OK", nullptr);
    EXPECT_EQ(Shown(), "Note / Saved. / OK");
    EXPECT_EQ(LastSystemClip(), openSound.get());
    EXPECT_TRUE(box->gameObject()->activeSelf());
    Seconds(0.4f);
    box->PressOk();
    EXPECT_EQ(LastSystemClip(), okSound.get());
    // The press is heard at once, but the dialog keeps running until it has slid out.
    EXPECT_TRUE(box->IsRunning());
    Seconds(0.4f);
    EXPECT_FALSE(box->IsRunning());
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_EQ(app->GetSubState(), nullptr);
}

TEST_F(MessageBoxTest, AfterThePressTheButtonsAreDeadSoTheCallbackRunsOnceWhenTheDialogHasLeft) {
    int oks = 0;
    int cancels = 0;
    // Starts as true, so the check below also fails if the callback never runs.
    bool runningInCallback = true;
    box->CustomStart(
        app, "Quit?", "Leave now?", "Yes", [&] { ++oks; }, "No",
        [&] {
            ++cancels;
            runningInCallback = box->IsRunning() || app->GetSubState() == box;
        });
    EXPECT_EQ(Shown(), "Quit? / Leave now? / Yes / No");
    Seconds(0.4f);
    box->PressCancel();
    EXPECT_EQ(LastSystemClip(), cancelSound.get());
    Seconds(0.1f);
    // These land 0.1 seconds into the 0.3 second close, so neither may play a sound or change
    // which callback runs.
    box->PressOk();
    box->PressCancel();
    EXPECT_EQ(LastSystemClip(), cancelSound.get());
    EXPECT_EQ(cancels, 0);
    Seconds(0.4f);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(oks, 0);
    EXPECT_FALSE(runningInCallback);
    EXPECT_FALSE(box->gameObject()->activeSelf());
}

TEST_F(MessageBoxTest, ACallbackThatOpensTheSameDialogShowsTheNewTexts) {
    // The callback restarts the dialog that is calling it. This works because the first run is
    // fully over by then, and the second must not be undone by the end of the first.
    box->CustomStart(
        app, "First", "One", "Next", [&] { box->CustomStart(app, "Second", "Two", "Done", nullptr); }, "Stop",
        nullptr);
    Seconds(0.4f);
    box->PressOk();
    // The first close takes 0.3 of these 0.4 seconds; the second run is still sliding in when it
    // is checked.
    Seconds(0.4f);
    EXPECT_TRUE(box->IsRunning());
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_EQ(Shown(), "Second / Two / Done");
    EXPECT_EQ(box->starts, 2);
    // The new dialog takes its own press.
    Seconds(0.4f);
    box->PressOk();
    Seconds(0.4f);
    EXPECT_FALSE(box->IsRunning());
}

TEST_F(MessageBoxTest, WithTheSoundSwitchOffItOpensAndClosesInSilence) {
    app->SetSoundOn(false);
    box->CustomStart(app, "Big question", "Is this working?", "Yes", nullptr, "No", nullptr);
    EXPECT_FALSE(app->systemSoundSource->isPlaying());
    Seconds(0.4f);
    box->PressCancel();
    EXPECT_FALSE(app->systemSoundSource->isPlaying());
    Seconds(0.4f);
    EXPECT_FALSE(box->IsRunning());
    // Silence means that no clip was even put on the speaker, not that one was started and
    // stopped.
    EXPECT_EQ(LastSystemClip(), nullptr);
}

TEST_F(MessageBoxTest, WithoutItsPartsItStillOpensAndEndsAtOnce) {
    // This box has no tweeners, labels or buttons. With no slide to wait for, the press ends it
    // and runs the callback within the same call, so no frame is stepped.
    auto* bare = Screens::Hidden("Bare", root)->AddComponent<Stackfall::UI::MessageBox>();
    int oks = 0;
    bare->CustomStart(
        app, "T", "M", "OK", [&] { ++oks; }, "Cancel", nullptr);
    EXPECT_TRUE(bare->IsRunning());
    bare->PressOk();
    EXPECT_FALSE(bare->IsRunning());
    EXPECT_EQ(oks, 1);
}

}  // namespace
}  // namespace stackfall_test

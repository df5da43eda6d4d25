/*
 * Checks that a running number counter obeys the app's sound switch while its counting goes on
 * regardless. It needs the full app fixture because the switch belongs to the app, and the counter
 * gets a speaker of its own, apart from the system one.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/app/NumberCounter.h"
#include "MatchScreenTestFixture.h"

namespace stackfall_test {
namespace {

using Stackfall::UI::NumberCounter;

class NumberCounterSoundTest : public MatchScreenTestFixture {
protected:
    NumberCounterSoundTest() {
        engine::GameObject* go = Make("Counter", root);
        counter = go->AddComponent<NumberCounter>();
        counter->targetLabel = go->AddComponent<engine::Text>();
        speaker = Make("Speaker", root)->AddComponent<engine::AudioSource>();
        speaker->playOnAwake = false;
        counter->soundSource = speaker;
        counter->countingClip = engine::AudioClip::Tone("tick", 2000.0f, 0.05f);
    }
    NumberCounter* counter = nullptr;
    engine::AudioSource* speaker = nullptr;
};

TEST_F(NumberCounterSoundTest, TheTickFollowsTheSoundSwitchWhileCountingAndTheCountGoesOn) {
    // A negative duration asks for an automatic one. 500 units at the default 100 a second take 5
    // seconds, so the count is still running after the 30 frames below.
    counter->StartCount(0.0f, 500.0f, -1.0f);
    ASSERT_TRUE(speaker->isPlaying());
    app->SetSoundOn(false);
    // No frame passes in between: the switch reaches the speaker directly, not at the counter's
    // next step.
    EXPECT_FALSE(speaker->isPlaying());
    Step(30);
    EXPECT_TRUE(counter->enabled());
    // Off when the count starts: no tick at all.
    counter->StartCount(0.0f, 500.0f, -1.0f);
    EXPECT_FALSE(speaker->isPlaying());
    // Ending early jumps to the target value, with or without sound.
    counter->End();
    EXPECT_EQ(counter->targetLabel->text(), "500");
    // An idle counter no longer listens to the switch.
    app->SetSoundOn(true);
    EXPECT_FALSE(speaker->isPlaying());
}

}  // namespace
}  // namespace stackfall_test

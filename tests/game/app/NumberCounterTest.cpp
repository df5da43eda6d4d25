/*
 * Tests the number counter alone, without the app: how long a count lasts, what its label shows,
 * how its tick sounds and when its callback runs. StartCount sets the duration and the sound, the
 * frames move the number on, and the last step or End writes the final value and calls back. The
 * counter's enabled flag tells whether a count is running, and the tests wait on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/app/NumberCounter.h"
#include "support/RuntimeFixture.h"

namespace stackfall_test {
namespace {

using Stackfall::UI::NumberCounter;

class NumberCounterTest : public RuntimeFixture {
protected:
    NumberCounterTest() {
        engine::GameObject* go = Make("Counter");
        counter = go->AddComponent<NumberCounter>();
        counter->targetLabel = go->AddComponent<engine::Text>();
        speaker = Make("Speaker")->AddComponent<engine::AudioSource>();
        speaker->playOnAwake = false;
        counter->soundSource = speaker;
        counter->countingClip = tick;
        counter->maxSoundPitch = 1.5f;
    }
    std::string Label() const { return counter->targetLabel->text(); }
    // Frames until the count has ended, in seconds.
    float SecondsToFinish() {
        int frames = 0;
        // The limit of 2000 frames is about 33 seconds, well past the 10 second cap on automatic
        // durations, so a count that never ends fails a check instead of hanging.
        while (counter->enabled() && frames < 2000) {
            Step(1);
            ++frames;
        }
        return static_cast<float>(frames) * FRAME;
    }

    std::shared_ptr<const engine::AudioClip> tick = engine::AudioClip::Tone("tick", 2000.0f, 0.05f);
    NumberCounter* counter = nullptr;
    engine::AudioSource* speaker = nullptr;
    // Raised by the callbacks the tests pass in; loops set it back to 0 for each case.
    int finished = 0;
};

TEST_F(NumberCounterTest, AutomaticDurationsFollowTheSpeedUpToTheCapWithTheTickPitchClamped) {
    struct Case {
        float to;
        float seconds;
        float pitch;
    };
    // At the default 100 units a second, 250 takes 2.5 seconds at normal pitch. 5000 would take
    // 50, so it is cut to 10 and runs five times as fast, and the pitch stops at the maximum of
    // 1.5 set in the constructor.
    for (const Case& c : {Case{250.0f, 2.5f, 1.0f}, Case{5000.0f, 10.0f, 1.5f}}) {
        SCOPED_TRACE(c.to);
        finished = 0;
        // Clears what the previous case left, so the check for an unwritten label means something.
        counter->targetLabel->SetText("");
        counter->StartCount(0.0f, c.to, -1.0f, [this] { ++finished; });
        EXPECT_FLOAT_EQ(counter->duration, c.seconds);
        EXPECT_TRUE(speaker->isPlaying());
        EXPECT_TRUE(speaker->loop);
        EXPECT_FLOAT_EQ(speaker->pitch, c.pitch);
        EXPECT_EQ(Label(), "");  // nothing is written before the first step
        // One frame of the first case adds 250 / 2.5 / 60 = 1.67, shown as 2; the second adds
        // 8.33, shown as 9.
        Step(1);
        // Whole numbers, rounded up: the first frame already shows progress.
        EXPECT_EQ(Label(), std::to_string(static_cast<int>(std::ceil(c.to * FRAME / c.seconds))));
        // The extra frame is the one already stepped above.
        EXPECT_NEAR(SecondsToFinish() + FRAME, c.seconds, 2.0f * FRAME);
        EXPECT_EQ(Label(), std::to_string(static_cast<int>(c.to)));
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(speaker->isPlaying());
    }
}

TEST_F(NumberCounterTest, ACountFromZeroToZeroEndsOnItsFirstStepWithoutATickAndEndsOnlyOnce) {
    counter->StartCount(0.0f, 0.0f, -1.0f, [this] { ++finished; });
    EXPECT_FALSE(speaker->isPlaying());
    // Even a count of no length ends in a step, not inside StartCount, so the caller has returned
    // before its callback runs.
    Step(1);
    EXPECT_FALSE(counter->enabled());
    EXPECT_EQ(Label(), "0");
    EXPECT_EQ(finished, 1);
    // The count is already over, so this must not call back again.
    counter->End();
    EXPECT_EQ(finished, 1);
}

TEST_F(NumberCounterTest, EndingEarlyShowsTheFinalValueAndLeavesASourceThatMovedOnAlone) {
    counter->StartCount(10.0f, 90.0f, 4.0f, [this] { ++finished; });
    Step(3);
    auto other = engine::AudioClip::Tone("other", 440.0f, 1.0f);
    // Something else takes over the speaker in the middle of the count. End may stop the sound
    // only while the speaker still holds the counter's own clip.
    speaker->clip = other;
    speaker->Play();
    counter->End();
    EXPECT_EQ(Label(), "90");
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(speaker->isPlaying());
}

TEST_F(NumberCounterTest, LabelsFollowTheMessageAndNumberFormatsOrTheCustomFormatter) {
    counter->messageFormat = "x{0}!";
    counter->numberFormat = "0.0";
    counter->intMode = false;
    counter->SetLabelNumber(2.25f);
    // 2.25 lies exactly between 2.2 and 2.3, and the tie goes to the even digit.
    EXPECT_EQ(Label(), "x2.2!");
    // A duration of 0 finishes on the first step. 125.9 seconds are 2 minutes and 5.9 seconds, and
    // the fraction is dropped. The custom formatter replaces the number format, while the message
    // format still wraps its result.
    counter->StartCount(0.0f, 125.9f, 0.0f, nullptr, NumberCounter::FormatTimeMinSec);
    Step(1);
    EXPECT_EQ(Label(), "x2:05!");

    EXPECT_EQ(NumberCounter::FormatTimeMinSec(65.7f), "1:05");
    EXPECT_EQ(NumberCounter::FormatTimeMinSec(0.0f), "0:00");
    EXPECT_EQ(NumberCounter::FormatTimeMinSec(600.0f), "10:00");
    // Rounds to zero without keeping the minus sign.
    EXPECT_EQ(NumberCounter::FormatNumber(-0.2f, "0"), "0");
}


TEST_F(NumberCounterTest, ASpeedOfZeroOrLessCountsInNoTimeWithTheTickAtPitchOne) {
    for (const float speed : {0.0f, -50.0f}) {
        SCOPED_TRACE(speed);
        finished = 0;
        counter->unitsPerSecond = speed;
        // No distance at no speed would be 0 / 0; the result has to be a plain 0, not NaN.
        EXPECT_EQ(counter->CalcDuration(3.0f, 3.0f), 0.0f);
        counter->StartCount(3.0f, 3.0f, -1.0f, [this] { ++finished; });
        Step(1);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(Label(), "3");
        // A count given its own duration still ticks, at pitch 1.
        counter->StartCount(0.0f, 40.0f, 0.5f, [this] { ++finished; });
        EXPECT_TRUE(speaker->isPlaying());
        EXPECT_FLOAT_EQ(speaker->pitch, 1.0f);
        SecondsToFinish();
        EXPECT_EQ(finished, 2);
    }
}

TEST_F(NumberCounterTest, TheFinishedCallbackMayStartTheNextCountOnTheSameCounter) {
    std::vector<std::string> seen;
    // The callback sees the final label already written, and the count it starts must survive the
    // clean-up of the one that is ending.
    counter->StartCount(0.0f, 10.0f, 0.1f, [this, &seen] {
        seen.push_back(Label());
        counter->StartCount(10.0f, 20.0f, 0.1f, [this, &seen] { seen.push_back(Label()); });
    });
    // The second count runs on from the first one's end.
    EXPECT_NEAR(SecondsToFinish(), 0.2f, 3.0f * FRAME);
    EXPECT_EQ(seen, (std::vector<std::string>{"10", "20"}));
    // The callback is let go once it has run, so the counter does not hold on to what it captured.
    EXPECT_FALSE(counter->onFinished);
}

}  // namespace
}  // namespace stackfall_test

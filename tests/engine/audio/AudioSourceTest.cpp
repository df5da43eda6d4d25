/*
 * Steps the runtime in 0.1 s frames and checks when audio sources stop, wrap around, hold or
 * refuse to play. Playback advances with the frame's unscaled time multiplied by the pitch, and a
 * source reports that it is playing until its clip runs out, even while the listener is paused.
 * The last test needs no runtime and looks at the samples of generated clips.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "support/RuntimeFixture.h"

namespace engine {
namespace {

class AudioSourceTest : public stackfall_test::RuntimeFixture {
protected:
    static constexpr float DT = 0.1f;

    AudioSource* Source(float clipLength) {
        auto* source = Make("Sound")->AddComponent<AudioSource>();
        source->clip = std::make_shared<AudioClip>("Blip", clipLength);
        return source;
    }
    // The number of 0.1 s frames until the source stops (capped).
    int FramesUntilStopped(AudioSource* source) {
        // The frame in which the source stops is counted, so the result starts at 1. A source
        // still playing after 100 frames gives -1, which fails the comparison instead of looping
        // forever.
        for (int frames = 1; frames <= 100; ++frames) {
            Step(1, DT);
            if (!source->isPlaying()) return frames;
        }
        return -1;
    }
};

TEST_F(AudioSourceTest, NonLoopingClipStopsAfterItsLengthOverPitch) {
    struct Case {
        float length, pitch;
        int frames;
    };
    // The playing time is length / pitch: 1 s at pitch 0.5 lasts 2 s, or 20 frames. A clip of 0.05
    // s is shorter than a frame but still takes one to end.
    const Case cases[] = {{1.0f, 1.0f, 10}, {1.0f, 2.0f, 5}, {1.0f, 0.5f, 20}, {0.05f, 1.0f, 1}};
    for (const Case& c : cases) {
        AudioSource* source = Source(c.length);
        source->pitch = c.pitch;
        source->Play();
        EXPECT_EQ(FramesUntilStopped(source), c.frames) << c.length << " at pitch " << c.pitch;
        // A source that ran out is rewound, not left at the clip's end.
        EXPECT_EQ(source->time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, LoopsKeepPlayingAndSoundIgnoresTheTimeScale) {
    AudioSource* source = Source(0.25f);
    source->loop = true;
    source->Play();
    Time::SetTimeScale(0.0f);  // a paused match: interface sounds still finish
    AudioSource* click = Source(0.3f);
    click->Play();
    // 0.4 s pass: the 0.3 s click is over, while the 0.25 s loop has wrapped once and stands at
    // 0.15.
    Step(4, DT);
    EXPECT_FALSE(click->isPlaying());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.15f, 1e-5f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
    AudioSource* effect = Source(0.5f);
    AudioSource* music = Source(0.5f);
    music->ignoreListenerPause = true;
    effect->Play();
    music->Play();
    AudioListener::SetPause(true);
    // A full second is twice the clip's length, so only the pause can keep the effect going.
    Step(10, DT);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(effect->time(), 0.0f);
    EXPECT_FALSE(music->isPlaying());
    AudioListener::SetPause(false);
    // The held effect lost nothing during the pause and needs its whole 0.5 s, five frames.
    EXPECT_EQ(FramesUntilStopped(effect), 5);
}

TEST_F(AudioSourceTest, PlayNeedsAClipAndAnActiveSourceAndPlayOnAwakeStartsOnEnable) {
    auto* silent = Make("Silent")->AddComponent<AudioSource>();
    silent->Play();
    EXPECT_FALSE(silent->isPlaying());

    GameObject* go = Make("Music");
    // Deactivated before the component is added, so playOnAwake cannot act until the clip is set
    // and the object is switched on.
    go->SetActive(false);
    auto* music = go->AddComponent<AudioSource>();
    music->clip = std::make_shared<AudioClip>("Theme", 3.0f);
    music->Play();
    EXPECT_FALSE(music->isPlaying());
    go->SetActive(true);  // playOnAwake
    EXPECT_TRUE(music->isPlaying());
    music->Pause();
    Step(5, DT);
    EXPECT_TRUE(music->isPaused());
    EXPECT_EQ(music->time(), 0.0f);
    music->UnPause();
    Step(5, DT);
    EXPECT_NEAR(music->time(), 0.5f, 1e-5f);
    go->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
}

TEST(AudioClipTest, GeneratedClipsHaveTheirLengthAndRepeat) {
    const auto tone = AudioClip::Tone("Beep", 440.0f, 0.5f, 0.5f, 0.05f, 8000);
    // 8000 samples a second for 0.5 s.
    EXPECT_EQ(tone->samples().size(), 4000u);
    EXPECT_FLOAT_EQ(tone->length(), 0.5f);
    float peak = 0.0f;
    for (float s : tone->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 0.5f);
    // Samples need not land on the crest of the wave, so a peak slightly below 0.5 is accepted.
    EXPECT_GT(peak, 0.45f);
    EXPECT_NEAR(tone->samples().back(), 0.0f, 0.01f);  // faded out: no click at the end
    // The last argument fixes the noise: 7 twice gives identical samples, while 8 gives others.
    EXPECT_EQ(AudioClip::Noise("Thud", 0.1f, 0.5f, 7)->samples(),
              AudioClip::Noise("Thud", 0.1f, 0.5f, 7)->samples());
    EXPECT_NE(AudioClip::Noise("Thud", 0.1f, 0.5f, 7)->samples(),
              AudioClip::Noise("Thud", 0.1f, 0.5f, 8)->samples());
}

}  // namespace
}  // namespace engine

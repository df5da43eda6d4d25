/*
 * Runs the mixer against real audio sources and reads the samples it writes. Clips are ramps, so
 * an output value tells both which clip sample was read and what gain was applied. A test sets up
 * a source, then alternates game frames and mixed blocks through one helper. The mixer keeps its
 * voices between blocks, which lets the tests check that playback continues, pauses, seeks and
 * ends at the right sample.
 */
#include "engine/platform/AudioMixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/AllocationCounter.h"
#include "support/RuntimeFixture.h"

namespace {

// Output at 600 samples a second: a 1/60 s frame is 10 samples.
constexpr int RATE = 600;
constexpr size_t FRAME_SAMPLES = 10;

class AudioMixerTest : public stackfall_test::RuntimeFixture {
protected:
    // A clip whose sample i is i / 1000, so a read position shows in the output.
    static std::shared_ptr<engine::AudioClip> Ramp(int count, int rate = RATE) {
        std::vector<float> samples(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) samples[static_cast<size_t>(i)] = static_cast<float>(i) / 1000.0f;
        return std::make_shared<engine::AudioClip>("ramp", std::move(samples), rate);
    }
    // Play() comes first, so tests set volume, pitch or loop afterwards but before the first mixed
    // frame.
    engine::AudioSource* Source(std::shared_ptr<engine::AudioClip> clip) {
        auto* source = Make("source")->AddComponent<engine::AudioSource>();
        source->clip = std::move(clip);
        source->Play();
        return source;
    }
    // One frame of the game, then one frame of sound.
    const std::vector<float>& Frame(size_t samples = FRAME_SAMPLES) {
        // The buffer is filled with -9, a value no clip here holds, so a sample the mixer failed
        // to overwrite would show. The returned reference is to the shared buffer: the next call
        // replaces what an earlier result showed.
        Step();
        out.assign(samples, -9.0f);
        mixer.Mix(engine::AudioSystem::Current(), FRAME, out);
        return out;
    }

    engine::AudioMixer mixer{RATE};
    std::vector<float> out;
};

TEST_F(AudioMixerTest, ASourcePlaysOnFromFrameToFrameAtItsVolumeTimesTheListeners) {
    engine::AudioSource* source = Source(Ramp(1000));
    source->SetVolume(0.5f);
    const std::vector<float>& first = Frame();
    EXPECT_FLOAT_EQ(first[0], 0.0f);
    EXPECT_FLOAT_EQ(first[9], 0.5f * 0.009f);
    // The gains multiply: 0.5 * 0.5 = 0.25, applied to clip samples 10 to 19.
    engine::AudioListener::SetVolume(0.5f);
    const std::vector<float>& second = Frame();
    EXPECT_FLOAT_EQ(second[0], 0.25f * 0.010f);  // the read goes on where it stopped
    EXPECT_FLOAT_EQ(second[9], 0.25f * 0.019f);
}

TEST_F(AudioMixerTest, PitchResamplesTheClipLinearly) {
    struct Case {
        float pitch;
        int clipRate;
        float sample3;  // output sample 3 reads clip position 3 * pitch * clipRate / RATE
    } cases[] = {{1.0f, RATE, 0.003f}, {2.0f, RATE, 0.006f}, {0.5f, RATE, 0.0015f}, {1.0f, 2 * RATE, 0.006f}};
    // At pitch 0.5, output sample 3 reads position 1.5, halfway between 0.001 and 0.002. A clip at
    // 1200 samples a second is read at 3 * 1200 / 600 = 6.
    for (const Case& c : cases) {
        engine::AudioSource* source = Source(Ramp(1000, c.clipRate));
        source->pitch = c.pitch;
        EXPECT_NEAR(Frame()[3], c.sample3, 1e-6f) << c.pitch << " " << c.clipRate;
        // A source left playing would add its own samples to the next case.
        engine::Object::DestroyImmediate(source->gameObject());
    }
}

TEST_F(AudioMixerTest, ALoopWrapsAroundWhileAOneShotFallsSilentAtItsEnd) {
    // Four samples wrap twice in a block of ten: output 4 reads sample 0 again and output 5 reads
    // sample 1.
    engine::AudioSource* looping = Source(Ramp(4));
    looping->loop = true;
    const std::vector<float>& looped = Frame();
    EXPECT_FLOAT_EQ(looped[4], 0.0f);
    EXPECT_FLOAT_EQ(looped[5], 0.001f);
    engine::Object::DestroyImmediate(looping->gameObject());

    // 15 samples: the source plays out during the second frame, and the mixer finishes it there.
    engine::AudioSource* once = Source(Ramp(15));
    Frame();
    // Ten samples are gone, so five remain: index 4 holds the last one, 14, and the rest must be
    // silence.
    const std::vector<float>& tail = Frame();
    EXPECT_FALSE(once->isPlaying());
    EXPECT_FLOAT_EQ(tail[4], 0.014f);
    for (size_t i = 5; i < tail.size(); ++i) EXPECT_EQ(tail[i], 0.0f) << i;
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(AudioMixerTest, TheListenersPauseHoldsThePlaceAndMuteSilencesWithoutStopping) {
    engine::AudioSource* source = Source(Ramp(1000));
    Frame();
    engine::AudioListener::SetPause(true);
    for (float s : Frame()) EXPECT_EQ(s, 0.0f);
    engine::AudioListener::SetPause(false);
    EXPECT_FLOAT_EQ(Frame()[0], 0.010f);  // on from where the pause caught it
    source->mute = true;
    for (float s : Frame()) EXPECT_EQ(s, 0.0f);
    source->mute = false;
    // The read place moved on through the muted frame: samples 10 to 19 were heard, 20 to 29 were
    // silenced, and 30 comes next. A paused frame uses up none.
    EXPECT_FLOAT_EQ(Frame()[0], 0.030f);
}

TEST_F(AudioMixerTest, ARestartOrASeekMovesTheMixerToTheSourcesPlace) {
    engine::AudioSource* source = Source(Ramp(1000));
    Frame();
    Frame();
    // Play() on a source that is already playing starts it over, so the mixer must drop its place
    // at sample 20.
    source->Play();
    EXPECT_FLOAT_EQ(Frame()[0], 0.0f);
    source->SetTime(0.5f);  // sample 300
    EXPECT_NEAR(Frame()[0], 0.300f, 1e-6f);
    source->Stop();  // stopped on purpose: no tail
    for (float s : Frame()) EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(AudioMixerTest, LoudSourcesTogetherAreClippedAndMixingAllocatesNothingOnceRunning) {
    auto loud = std::make_shared<engine::AudioClip>("loud", std::vector<float>(2000, 0.8f), RATE);
    Source(loud);
    Source(loud);
    // Two sources at 0.8 add up to 1.6, which is cut to 1. This first frame also lets the mixer
    // set up its voices before allocations are counted.
    EXPECT_EQ(Frame()[0], 1.0f);
    out.assign(FRAME_SAMPLES, 0.0f);
    // Counting starts after the buffer is refilled, so it covers the Mix() call alone.
    stackfall_test::AllocationCounter counter;
    mixer.Mix(engine::AudioSystem::Current(), FRAME, out);
    EXPECT_EQ(counter.count(), 0);
}

}  // namespace

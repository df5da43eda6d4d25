// The demo scene's frame without drawing (what the window adds on top is in `stackfall --stats`), and
// mixing a frame of sound.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/scenes/DemoScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AudioMixer.h"
#include "engine/render/Screen.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

void BM_DemoSceneFrameHeadless(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Application::ResetLifecycle();
    engine::Runtime runtime;
    engine::Screen::SetResolution(540, 960);
    Stackfall::DemoScene::Register();
    engine::SceneManager::LoadScene(Stackfall::DemoScene::NAME);
    // A finger on the stick, moving, as in play.
    engine::InputSystem& input = engine::InputSystem::Current();
    input.QueuePointer(0, engine::TouchPhase::Began, {270, 300});
    runtime.Frame(FRAME);
    float x = 270;
    for (auto _ : state) {
        x = x > 400 ? 270 : x + 2;
        input.QueuePointer(0, engine::TouchPhase::Moved, {x, 300});
        runtime.Frame(FRAME);
    }
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_DemoSceneFrameHeadless);

// Eight sounds at once into a 60 Hz frame of 44.1 kHz output.
void BM_MixEightSourcesOneFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    auto clip = engine::AudioClip::Tone("tone", 440.0f, 10.0f);
    for (int i = 0; i < 8; ++i) {
        auto* source = engine::GameObject::Create("source")->AddComponent<engine::AudioSource>();
        source->clip = clip;
        source->loop = true;
        source->pitch = 0.8f + 0.05f * static_cast<float>(i);
        source->Play();
    }
    engine::AudioMixer mixer(44100);
    std::vector<float> out(735);
    for (auto _ : state) {
        runtime.Frame(FRAME);
        mixer.Mix(engine::AudioSystem::Current(), FRAME, out);
        benchmark::DoNotOptimize(out.data());
    }
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_MixEightSourcesOneFrame);

}  // namespace

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/racers/RacerContent.h"
#include "content/scenes/ApplicationScene.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/ScaleTweener.h"
#include "game/app/GameApp.h"
#include "game/app/MainMenu.h"
#include "game/data/GameDatabase.h"
#include "game/racers/PlayerSkin.h"
#include "game/shop/ShopScreen.h"
#include "game/shop/SkinListScreen.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int FRAME_LIMIT = 600;

// The application scene, headless, on the title screen, with its shop and the shipped fourteen skins.
struct ShopScene {
    std::unique_ptr<engine::Runtime> runtime;
    Stackfall::GameApp* app = nullptr;
    Stackfall::ShopScreen* shop = nullptr;
    Stackfall::SkinListScreen* page = nullptr;

    bool Start(const char* dataName) {
        engine::Log::SetConsoleEnabled(false);
        const std::filesystem::path data = std::filesystem::temp_directory_path() / dataName;
        std::filesystem::create_directories(data);
        engine::Application::SetPersistentDataPath(data);
        Stackfall::ApplicationScene::Register(Stackfall::ApplicationScene::DefaultContentFolder());
        Stackfall::RacerContent::Register();  // the skin templates, as the game registers them
        runtime = std::make_unique<engine::Runtime>();
        engine::SceneManager::LoadScene(Stackfall::ApplicationScene::NAME);
        runtime->Frame(FRAME);
        app = Stackfall::GameApp::main();
        shop = app ? app->shopScreen.Get() : nullptr;
        page = shop ? shop->skinListScreen.Get() : nullptr;
        return page && app->data && app->data->skins.size() == 14;
    }
    void Stop() {
        runtime.reset();
        engine::Application::ClearPersistentDataPathOverride();
    }
    bool Settled() const {
        return page->IsRunning() && !page->panelTweener->enabled() && !page->skinPreviewScaleTweener->enabled();
    }
    int FramesUntilSettled() {
        for (int frames = 0; frames < FRAME_LIMIT; ++frames) {
            if (Settled()) return frames;
            runtime->Frame(FRAME);
        }
        return -1;
    }
};

// Opening the skin page from the menu until its slide and the preview's pop have settled, then closing it.
// Only the first opening makes cards; cards_made counts those made by the measured openings (0).
void BM_SkinPageOpen(benchmark::State& state) {
    ShopScene scene;
    if (!scene.Start("stackfall-bench-skins")) {
        state.SkipWithError("no skin page with the shipped skins");
        return;
    }
    Stackfall::MainMenu* menu = scene.app->mainMenu.Get();
    scene.shop->StartInShopMode(menu, Stackfall::ShopScreen::Page::Skins, {});
    scene.FramesUntilSettled();
    scene.shop->EndState();
    const size_t cardsBefore = scene.page->skinItems.size();
    int frames = 0;
    for (auto _ : state) {
        scene.shop->StartInShopMode(menu, Stackfall::ShopScreen::Page::Skins, {});
        frames = scene.FramesUntilSettled();
        scene.shop->EndState();
        scene.runtime->Frame(FRAME);
        if (frames < 0) {
            state.SkipWithError("the skin page never settled");
            break;
        }
    }
    state.counters["settle_frames"] = frames;
    state.counters["cards_made"] = static_cast<double>(scene.page->skinItems.size() - cardsBefore);
    scene.Stop();
}

// One preview load: the copy of the skin's template, its recolouring and its move to the preview layer.
// Two skins alternate so each load makes a new copy; the budget is one 60 Hz frame (16.7 ms).
void BM_SkinPreviewLoad(benchmark::State& state) {
    ShopScene scene;
    if (!scene.Start("stackfall-bench-skin-preview")) {
        state.SkipWithError("no skin page with the shipped skins");
        return;
    }
    scene.shop->StartInShopMode(scene.app->mainMenu.Get(), Stackfall::ShopScreen::Page::Skins, {});
    scene.runtime->Frame(FRAME);
    Stackfall::SkinDefinition* skins[2] = {&scene.app->data->skins[2], &scene.app->data->skins[8]};
    scene.page->LoadSkinPreview(skins[0]);
    if (!scene.page->skinInstance) {
        state.SkipWithError("the skin template does not load");
        return;
    }
    int next = 1;
    for (auto _ : state) {
        scene.page->LoadSkinPreview(skins[next]);
        next ^= 1;
        state.PauseTiming();
        scene.runtime->Frame(FRAME);  // the replaced copy goes at the end of the frame
        state.ResumeTiming();
    }
    scene.Stop();
}

BENCHMARK(BM_SkinPageOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkinPreviewLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

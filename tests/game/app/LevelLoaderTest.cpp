/*
 * Runs the level loader against a small registered scene and checks its progress display, the
 * handover of the level and its failure paths. The loader starts as a sub-state of a parent screen
 * and loads the scene over several frames; the Level created there reports itself, and the first
 * one reported goes to the success callback. A scene that cannot load goes to the failure callback
 * instead. Unless told otherwise, the loader ends itself on failure but keeps running on success.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tweening/GraphicColorTweener.h"
#include "game/app/GameApp.h"
#include "game/app/LevelLoader.h"
#include "game/data/LevelDefinition.h"
#include "game/data/MapDefinition.h"
#include "game/level/Level.h"
#include "support/RuntimeFixture.h"

namespace stackfall_test {
namespace {

using Stackfall::Level;
using Stackfall::LevelLoader;

// Exposes the progress display to the table below.
class ProbeLoader : public engine::Cloneable<ProbeLoader, LevelLoader> {
public:
    using LevelLoader::UpdateProgress;
};

class LevelLoaderTest : public RuntimeFixture {
protected:
    static constexpr const char* SCENE = "LoaderTestLevel";

    LevelLoaderTest() {
        // The scene holds a single Level, which is all the loader waits for. The description must
        // carry the same name, or the load fails as in the test with an unknown scene.
        engine::SceneManager::RegisterScene(SCENE, [](engine::Scene&) {
            engine::GameObject::Create("LevelRoot")->AddComponent<Level>();
        });
        def.sceneName = SCENE;
        desc.globalId = 6;
        desc.levelDef = Stackfall::ContentRef<Stackfall::LevelDefinition>(&def);
        // The loader and the screen that asks survive the level scene replacing the test's, as the
        // application root does.
        engine::GameObject* root = Make("Root");
        engine::Object::DontDestroyOnLoad(root);
        engine::GameObject* go = Make("LevelLoader", root);
        go->SetActive(false);
        loader = go->AddComponent<ProbeLoader>();
        loader->loadProgresLabel = Make("Progress", go)->AddComponent<engine::Text>();
        loader->levelLabel = Make("Number", go)->AddComponent<engine::Text>();
        loader->progressBar = Make("Bar", go)->AddComponent<engine::Image>();
        parent = Make("Screen", root)->AddComponent<Parent>();
        // The parent has to be running because the loader becomes its sub-state; the failure tests
        // read that link back.
        parent->StartStandalone();
    }
    // Scene registration is global, so it is undone after each test.
    ~LevelLoaderTest() override { engine::SceneManager::UnregisterScene(SCENE); }

    void StartLoader() {
        loader->CustomStart(
            parent, &desc, [this](Level* level) { loaded.push_back(level); }, [this] { ++failures; });
    }
    // Steps frame by frame until a callback has added an entry, at most 120 frames by default, so
    // a load that never finishes fails the test instead of hanging it. Only the list being
    // non-empty counts, so a null entry ends the wait as well.
    bool LoadUntilLevel(int frames = 120) {
        for (int i = 0; i < frames && loaded.empty(); ++i) Step(1);
        return !loaded.empty();
    }
    std::string Progress() const { return loader->loadProgresLabel->text(); }

    class Parent : public engine::Cloneable<Parent, OrvexGameUtils::AppState> {};

    Stackfall::LevelDefinition def;
    Stackfall::MapDefinition::LevelDescription desc;
    ProbeLoader* loader = nullptr;
    Parent* parent = nullptr;
    std::vector<Level*> loaded;
    int failures = 0;
};

TEST_F(LevelLoaderTest, ProgressShowsWholePercentRoundedUpAndFillsTheBar) {
    // The text rounds up while the bar keeps the exact value: 0.901 is 90.1 percent, shown as 91%,
    // with the bar filled to 0.901.
    const struct {
        float factor;
        const char* text;
    } cases[] = {{0.0f, "Loading 0%"}, {0.5f, "Loading 50%"}, {0.901f, "Loading 91%"}, {1.0f, "Loading 100%"}};
    for (const auto& c : cases) {
        loader->UpdateProgress(c.factor);
        EXPECT_EQ(Progress(), c.text) << c.factor;
        EXPECT_FLOAT_EQ(loader->progressBar->fillAmount(), c.factor);
    }
}

TEST_F(LevelLoaderTest, WithoutAFadeLoadingStartsAtOnceAndTheFirstLevelReportedIsHandedOver) {
    StartLoader();
    EXPECT_TRUE(loader->gameObject()->activeSelf());
    // No frame has been stepped yet, so the load must have begun inside CustomStart itself.
    EXPECT_NE(loader->asyncLoadState(), nullptr);
    EXPECT_EQ(Progress(), "Loading 0%");
    // The label counts from one: globalId 6 becomes "Level 7".
    EXPECT_EQ(loader->levelLabel->text(), "Level 7");
    ASSERT_TRUE(LoadUntilLevel());
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_NE(loaded[0], nullptr);
    EXPECT_EQ(loader->levelLoaded(), loaded[0]);
    // Another level reporting later does not count, and the screen stays up until the loader exits.
    Make("Second")->AddComponent<Level>();
    Step(1);
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_TRUE(loader->IsRunning());
    EXPECT_TRUE(loader->gameObject()->activeSelf());
}

TEST_F(LevelLoaderTest, AFadeDelaysTheLoadUntilItEnds) {
    auto* fade = loader->gameObject()->AddComponent<OrvexGameUtils::GraphicColorTweener>();
    fade->targetGraphic = loader->progressBar.Get();
    loader->alphaTweener = fade;
    StartLoader();
    // With a fade assigned, CustomStart only begins the fade; the load state stays null until the
    // fade is over.
    EXPECT_EQ(loader->asyncLoadState(), nullptr);
    Step(30);  // half a second, beyond the 0.3 s fade
    EXPECT_NE(loader->asyncLoadState(), nullptr);
    EXPECT_TRUE(LoadUntilLevel());
}

TEST_F(LevelLoaderTest, AfterExitingALevelRaisingItsEventNoLongerReachesTheLoader) {
    StartLoader();
    // The load has already begun by now, so both the scene's own level and the one made below may
    // report during the next 60 frames. Neither may reach the callback.
    loader->EndState();
    EXPECT_FALSE(loader->gameObject()->activeSelf());
    Make("Late")->AddComponent<Level>();
    Step(60);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(LevelLoaderTest, ASceneThatCannotLoadEndsTheLoaderAndReportsOnce) {
    def.sceneName = "NoSuchScene";
    StartLoader();
    // Reported before StartLoader returns, so callers must be ready for the failure callback to
    // run inside their own call.
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(loader->IsRunning());
    EXPECT_EQ(parent->GetSubState(), nullptr);

    // Kept running when asked to, and still reporting.
    loader->autoExitOnFail = false;
    // The counter carries on from the first attempt, so 2 means one more report.
    StartLoader();
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(loader->IsRunning());
}

TEST_F(LevelLoaderTest, WithoutADescriptionNothingStarts) {
    loader->CustomStart(parent, nullptr, nullptr, nullptr);
    EXPECT_FALSE(loader->IsRunning());
    EXPECT_EQ(parent->GetSubState(), nullptr);
}

TEST_F(LevelLoaderTest, AutoExitOnSuccessEndsTheLoaderBeforeTheCallback) {
    loader->autoExitOnSuccess = true;
    // Starts as true so that a callback that never ran cannot pass for a loader that had already
    // ended. Ending first leaves the parent free to start another state from within the callback.
    bool runningInCallback = true;
    loader->CustomStart(
        parent, &desc, [&](Level*) { runningInCallback = loader->IsRunning(); loaded.push_back(nullptr); }, nullptr);
    ASSERT_TRUE(LoadUntilLevel());
    EXPECT_FALSE(runningInCallback);
}

TEST_F(LevelLoaderTest, ARootWithoutALoaderRefusesEveryLevelAndLeavesItsStatesAlone) {
    engine::GameObject* go = Make("Root");
    go->SetActive(false);
    auto* app = go->AddComponent<Stackfall::GameApp>();
    // The root has no loader assigned. The refusal must leave the asking screen running without a
    // sub-state, so the player is not stuck between screens.
    app->StartLevel(parent, &desc);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invalid level desc!!"));
    EXPECT_EQ(parent->GetSubState(), nullptr);
    EXPECT_TRUE(parent->IsRunning());
}

}  // namespace
}  // namespace stackfall_test

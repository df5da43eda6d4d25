/*
 * Builds the scene that screen tests share and drives it frame by frame. The constructor wires the
 * root while it is inactive and then activates it, so the app starts with its data, sounds and
 * overlay in place. The level and the human racer are made afterwards, and the match begins when a
 * test calls StartMatch. The helpers then step frames, queue keys and read back sounds and
 * analytics events. The data path and the time scale are process-wide, so the destructor puts both
 * back for the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/services/AdvertService.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdManager.h"
#include "game/ads/AdOverlay.h"
#include "game/app/GameApp.h"
#include "game/app/GameplayMode.h"
#include "game/data/LevelDefinition.h"
#include "game/data/MapDefinition.h"
#include "game/level/Level.h"
#include "game/racers/PlayerCharacter.h"
#include "support/RuntimeFixture.h"
#include "support/TempDir.h"

namespace stackfall_test {

// A started root with a profile, a system speaker, interface sounds, an advert manager on the simulated
// provider and the advert overlay, and a gameplay mode running a bare level whose human racer the test
// places. Screens are made below the mode's object and started as its sub-state.
class MatchScreenTestFixture : public RuntimeFixture {
protected:
    MatchScreenTestFixture() {
        // Comes before the app exists, so that whatever it loads or saves while starting goes to
        // the temporary directory.
        engine::Application::SetPersistentDataPath(dir.path());
        // The advert service is shared by the whole process; a fresh simulation drops the settings
        // an earlier test left in it.
        service.simulation = engine::AdvertSimulation{};
        root = Make("GameRoot");
        root->SetActive(false);
        app = root->AddComponent<Stackfall::GameApp>();
        app->data = std::make_shared<Stackfall::GameDatabase>();
        app->ads = Make("Ads", root)->AddComponent<OrvexGameUtils::AdManager>();
        app->systemSoundSource = Make("SystemSound", root)->AddComponent<engine::AudioSource>();
        app->systemSoundSource->playOnAwake = false;
        app->okSound = okSound;
        app->cancelSound = cancelSound;
        app->blockedSound = blockedSound;
        // The overlay hangs below the root, so the root has to exist by now.
        app->adOverlay = BuildOverlay();
        engine::GameObject* gameplayObject = Make("Gameplay", root);
        // Inactive in its own right, so activating the root below does not activate the mode's
        // object with it.
        gameplayObject->SetActive(false);
        mode = gameplayObject->AddComponent<Stackfall::GameplayMode>();
        root->SetActive(true);
        Step(4);  // the provider answers the initialisation

        desc.globalId = 0;
        // The reference points at a member of this fixture. def is declared before desc and is
        // therefore destroyed after it.
        desc.levelDef = Stackfall::ContentRef<Stackfall::LevelDefinition>(&def);
        level = Make("Level")->AddComponent<Stackfall::Level>();
        racer = Make("Human")->AddComponent<Stackfall::PlayerCharacter>();
    }
    ~MatchScreenTestFixture() override {
        // A test may end with the match still paused, which would leave the time scale at 0 for
        // the next one.
        engine::Time::SetTimeScale(1.0f);
        engine::Application::ClearPersistentDataPathOverride();
    }

    // Runs the mode on the level, with the human racer placed after the level readied itself.
    void StartMatch() {
        mode->CustomStart(app, level, &desc);
        // A failed ASSERT leaves just this helper, not the calling test, and the racer is then not
        // placed.
        ASSERT_TRUE(mode->IsRunning());
        level->localPlayer = racer;
    }
    // The object is switched off before the component is added, so a test can fill in the screen's
    // fields before it is activated.
    template <class T>
    T* MakeScreen(const std::string& name) {
        engine::GameObject* go = Make(name, mode->gameObject());
        go->SetActive(false);
        return go->AddComponent<T>();
    }
    engine::Text* MakeLabel(const std::string& name, engine::GameObject* parent) {
        return Make(name, parent)->AddComponent<engine::Text>();
    }
    // Turns seconds into frames at 60 a second, rounded to the nearest: 0.35 gives 21 frames and
    // 0.4 gives 24.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
    // The press gets a frame of its own. The release is merely queued and is handled when the test
    // steps again.
    void PressBack() {
        engine::InputSystem::Current().QueueKey(engine::KeyCode::Escape, true);
        Step(1);
        engine::InputSystem::Current().QueueKey(engine::KeyCode::Escape, false);
    }
    // Runs frames until the overlay has gone, with its outcome reported; the player closes a failure card.
    void WaitForOverlay() {
        Stackfall::AdOverlay* overlay = app->adOverlay.Get();
        // The limit of 900 frames, 15 seconds, turns an overlay that never ends into a failed
        // assertion instead of a hang.
        for (int frame = 0; frame < 900 && overlay->IsRunning(); ++frame) {
            if (overlay->failurePanel->activeInHierarchy()) overlay->Close();
            Step(1);
        }
        ASSERT_FALSE(overlay->IsRunning());
    }
    int EventCount(const std::string& name) const {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise. Events are counted as long as they
        // are in the queue.
        for (const auto& event : engine::Analytics::Get().queued()) count += event.name == name;
        return count;
    }
    // Tells which clip was last put on the speaker, whether or not it still plays; null if there
    // was none.
    const engine::AudioClip* LastSystemClip() const { return app->systemSoundSource->clip.get(); }
    Stackfall::User& user() const { return *app->user(); }

    TempDir dir;
    std::shared_ptr<const engine::AudioClip> okSound = engine::AudioClip::Tone("ok", 880.0f, 0.1f);
    std::shared_ptr<const engine::AudioClip> cancelSound = engine::AudioClip::Tone("cancel", 440.0f, 0.1f);
    std::shared_ptr<const engine::AudioClip> blockedSound = engine::AudioClip::Tone("blocked", 150.0f, 0.1f);
    engine::AdvertService& service = engine::AdvertService::Get();
    engine::GameObject* root = nullptr;
    Stackfall::GameApp* app = nullptr;
    Stackfall::GameplayMode* mode = nullptr;
    Stackfall::LevelDefinition def;
    Stackfall::MapDefinition::LevelDescription desc;
    Stackfall::Level* level = nullptr;
    Stackfall::PlayerCharacter* racer = nullptr;

private:
    Stackfall::AdOverlay* BuildOverlay() {
        engine::GameObject* go = Make("AdOverlay", root);
        go->SetActive(false);
        auto* overlay = go->AddComponent<Stackfall::AdOverlay>();
        overlay->loadingPanel = Make("LoadingPanel", go);
        overlay->successPanel = Make("SuccessPanel", go);
        overlay->failurePanel = Make("FailurePanel", go);
        // The label sits inside the failure panel and so shows and hides with it.
        overlay->failureLabel = MakeLabel("FailureLabel", overlay->failurePanel.Get());
        return overlay;
    }
};

}  // namespace stackfall_test

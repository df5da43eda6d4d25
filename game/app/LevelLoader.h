#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AppState.h"
#include "framework/tweening/GraphicColorTweener.h"
#include "game/data/MapDefinition.h"

namespace Stackfall {

class GameApp;
class Level;

// Shows the loading screen below the screen that asked for a level, loads the level's scene in place of
// the one loaded before and hands the level that the new scene reports to a callback. The loading screen
// stays up until the loader exits, which is usually when the gameplay mode replaces the chain it runs in.
class LevelLoader : public engine::Cloneable<LevelLoader, OrvexGameUtils::AppState> {
public:
    using LevelDescription = MapDefinition::LevelDescription;
    using LevelAction = std::function<void(Level*)>;
    using Action = std::function<void()>;

    LevelLoader() = default;
    // A copy keeps the editor settings, not the running load.
    LevelLoader(const LevelLoader& other);

    bool autoExitOnSuccess = false;
    bool autoExitOnFail = true;
    engine::Ref<engine::Text> loadProgresLabel;
    // The caption with the level's number, and the bar that fills with the load.
    engine::Ref<engine::Text> levelLabel;
    engine::Ref<engine::Image> progressBar;
    std::string levelLabelFormat = "Level {0}";
    engine::Ref<OrvexGameUtils::GraphicColorTweener> alphaTweener;
    float fadeInDuration = 0.3f;
    float endAlpha = 1.0f;
    std::string progressMsgFormat = "Loading {0}%";

    GameApp* game() const;
    const LevelDescription* levelDesc() const { return levelDesc_; }
    Level* levelLoaded() const;
    const engine::AsyncOperation* asyncLoadState() const { return asyncLoadState_.get(); }

    // Nothing without a description.
    void CustomStart(OrvexGameUtils::AppState* parentState, const LevelDescription* levelDesc,
                     LevelAction onLoaded, Action onFail);

protected:
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;
    void OnUpdateState() override;

    void UpdateProgress(float factor);
    void OnLevelLoadCallback(Level* level);
    void OnSuccess();

private:
    void StartLoading();
    void ShowLevelNumber();

    engine::Ref<GameApp> game_;
    const LevelDescription* levelDesc_ = nullptr;
    LevelAction onLevelLoaded_;
    Action onFail_;
    std::shared_ptr<engine::AsyncOperation> asyncLoadState_;
    engine::Ref<Level> levelLoaded_;
    engine::EventToken levelLoadToken_;
};

}  // namespace Stackfall

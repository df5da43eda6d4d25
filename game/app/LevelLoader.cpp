/*
 * Runs one level load as a state: CustomStart stores the request, OnStartState resets the screen
 * and fades it in, and StartLoading begins the asynchronous scene load. While that runs,
 * OnUpdateState feeds its progress to the bar and the label. Success is not read from the
 * operation but from the static Level::onLevelLoad event, whose first report goes to the success
 * callback. A load that cannot be started goes to the failure callback instead. Both callbacks are
 * moved out of the loader before they run.
 */
#include "game/app/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/GameObjectUtils.h"
#include "game/app/GameApp.h"
#include "game/data/LevelDefinition.h"
#include "game/level/Level.h"

namespace Stackfall {

// A new editor setting must be added to this list too, or copies get its default value.
LevelLoader::LevelLoader(const LevelLoader& other)
    : engine::Cloneable<LevelLoader, OrvexGameUtils::AppState>(other),
      autoExitOnSuccess(other.autoExitOnSuccess),
      autoExitOnFail(other.autoExitOnFail),
      loadProgresLabel(other.loadProgresLabel),
      levelLabel(other.levelLabel),
      progressBar(other.progressBar),
      levelLabelFormat(other.levelLabelFormat),
      alphaTweener(other.alphaTweener),
      fadeInDuration(other.fadeInDuration),
      endAlpha(other.endAlpha),
      progressMsgFormat(other.progressMsgFormat) {}

GameApp* LevelLoader::game() const { return game_.Get(); }

Level* LevelLoader::levelLoaded() const { return levelLoaded_.Get(); }

void LevelLoader::CustomStart(OrvexGameUtils::AppState* parentState, const LevelDescription* levelDesc,
                              LevelAction onLoaded, Action onFail) {
    if (!levelDesc) return;
    // The request is stored before the state starts, because OnStartState already shows the
    // level's number and, without a tweener, begins loading at once.
    levelDesc_ = levelDesc;
    onLevelLoaded_ = std::move(onLoaded);
    onFail_ = std::move(onFail);
    StartAsSubOrStandalone(this, parentState);
}

void LevelLoader::OnStartState(OrvexGameUtils::AppState* parentState) {
    OrvexGameUtils::AppState::OnStartState(parentState);
    game_ = FindParentStateByType<GameApp>();
    gameObject()->SetActive(true);
    // OnLevelLoadCallback ignores reports while a level is held, so a level left from an earlier
    // run would block this one.
    levelLoaded_ = nullptr;
    asyncLoadState_.reset();
    ShowLevelNumber();
    if (engine::Text* label = loadProgresLabel.Get()) label->SetText("");
    UpdateProgress(0.0f);
    OrvexGameUtils::GraphicColorTweener* tweener = alphaTweener.Get();
    if (!tweener) {
        StartLoading();
        return;
    }
    // The fade runs on real time: a level may be asked for while a paused match has stopped game time.
    tweener->useUnscaledDeltaTime = true;
    tweener->fixedUpdate = false;
    engine::Ref<LevelLoader> self(this);
    tweener->TweenAlphaFromTo(0.0f, endAlpha, fadeInDuration, [self] {
        // The loader may have exited during the fade, and then nothing must be loaded any more.
        if (LevelLoader* loader = self.Get(); loader && loader->IsRunning()) loader->StartLoading();
    });
}

void LevelLoader::ShowLevelNumber() {
    engine::Text* label = levelLabel.Get();
    if (!label || !levelDesc_) return;
    label->SetText(engine::Log::FormatArgs(levelLabelFormat, levelDesc_->GetLabel()));
}

void LevelLoader::StartLoading() {
    // Dropping the old subscription first keeps a loader that is started again from being called
    // twice for one level. The new one is made before the load begins, so that the level's report
    // cannot come too early.
    Level::onLevelLoad.Unsubscribe(levelLoadToken_);
    engine::Ref<LevelLoader> self(this);
    levelLoadToken_ = Level::onLevelLoad.Subscribe([self](Level* level) {
        if (LevelLoader* loader = self.Get()) loader->OnLevelLoadCallback(level);
    });
    const LevelDefinition* def = levelDesc_ ? levelDesc_->levelDef.Get() : nullptr;
    // A missing definition and a load that the scene manager does not start both leave null here
    // and share the failure path below.
    asyncLoadState_ = def ? engine::SceneManager::LoadSceneAsync(def->sceneName) : nullptr;
    if (asyncLoadState_) return;
    // Taken out first: ending this state must not drop the continuation it is about to run.
    Action onFail = std::move(onFail_);
    onFail_ = nullptr;
    if (autoExitOnFail) EndState();
    if (onFail) onFail();
}

void LevelLoader::OnUpdateState() {
    OrvexGameUtils::AppState::OnUpdateState();
    if (asyncLoadState_) UpdateProgress(asyncLoadState_->progress());
}

void LevelLoader::UpdateProgress(float factor) {
    if (engine::Image* bar = progressBar.Get()) bar->SetFillAmount(std::clamp(factor, 0.0f, 1.0f));
    engine::Text* label = loadProgresLabel.Get();
    if (!label) return;
    // Rounds up, so 0.421 shows as 43. The small subtraction absorbs float error: a product of
    // 55.00001 stays 55 instead of becoming 56.
    const int percent = static_cast<int>(std::ceil(factor * 100.0f - 1e-3f));
    label->SetText(engine::Log::FormatArgs(progressMsgFormat, percent));
}

void LevelLoader::OnLevelLoadCallback(Level* level) {
    if (levelLoaded_) return;
    levelLoaded_ = level;
    OnSuccess();
}

void LevelLoader::OnSuccess() {
    // Exiting does not clear levelLoaded_, so the callback below still gets the level.
    if (autoExitOnSuccess) EndState();
    // The callback usually replaces the chain this loader runs in, which exits it during the call.
    LevelAction onLoaded = std::move(onLevelLoaded_);
    // Emptied before the call, so that a callback which starts this loader again does not lose the
    // continuation it has just stored.
    onLevelLoaded_ = nullptr;
    if (onLoaded) onLoaded(levelLoaded_.Get());
}

void LevelLoader::OnExitState() {
    gameObject()->SetActive(false);
    Level::onLevelLoad.Unsubscribe(levelLoadToken_);
    asyncLoadState_.reset();
    OrvexGameUtils::AppState::OnExitState();
}

}  // namespace Stackfall

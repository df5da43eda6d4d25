/*
 * Runs one world frame by frame: the clock advances, fixed steps catch up, systems and behaviours
 * are called in phase order, and the end of the frame carries out queued destroys and scene loads.
 * Enabled behaviours sit in a slot list beside a byte list of the calls each slot wants. Disabling
 * blanks a slot, and holes are closed only while no walk is running, so callbacks may switch
 * objects on and off mid-walk. Behaviour callbacks run through GuardedCall, and state flags are
 * set before them so that nested calls see a settled state.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/ScopeExit.h"

namespace engine {
namespace {

// The live runtimes, newest last; the newest is the current one.
std::vector<Runtime*>& Live() {
    // Built on first use, so a runtime constructed during static initialisation still finds the
    // list ready.
    static std::vector<Runtime*> live;
    return live;
}

// Float rounding must not cost a fixed step (0.04 s of frames is two steps of 0.02 s).
constexpr double FIXED_STEP_TOLERANCE = 1e-6;

}  // namespace

Runtime::Runtime() {
    Live().push_back(this);
    // Made directly, without a builder or scene notifications, so that activeScene_ has a target
    // from the start.
    scenes_.push_back(std::make_unique<Scene>(SceneManager::EMPTY_SCENE));
    activeScene_ = scenes_.back().get();
}

Runtime::~Runtime() {
    // Objects go first, with their notifications, while the systems they talk to still exist.
    pendingLoads_.clear();
    // The keep-alive scene is emptied first but stays allocated until the others are gone, so a
    // callback that asks for it meanwhile gets the same one.
    if (keepAliveScene_) UnloadScene(keepAliveScene_.get());
    while (!scenes_.empty()) {
        UnloadScene(scenes_.back().get());
        scenes_.pop_back();
    }
    keepAliveScene_.reset();
    while (!systems_.empty()) systems_.pop_back();
    // Removal is by value, so runtimes may end in any order. It comes last so that, for the newest
    // runtime, Current() still answers with it during the teardown callbacks.
    std::erase(Live(), this);
}

Runtime& Runtime::Current() {
    // This check vanishes in NDEBUG builds, so a live runtime is a precondition; HasCurrent asks
    // without needing one.
    assert(!Live().empty() && "no engine::Runtime exists");
    return *Live().back();
}

bool Runtime::HasCurrent() {
    return !Live().empty();
}

// ---- The frame ----

void Runtime::Frame(float realDt) {
    // Game code cannot end a frame early (its calls are guarded), but a fault of the engine's own can; the
    // frame is over either way.
    inFrame_ = true;
    ScopeExit leaveFrame([this] { inFrame_ = false; });
    AdvanceClock(realDt);
    RunFixedSteps();
    // These loops use an index and read the size again on each pass, because a system may add
    // another during its call and make the vector reallocate.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnUiEvents();
    RunPhase(Phase::Update);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPostUpdate();
    RunPhase(Phase::LateUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();
    EndFrame();
}

void Runtime::AdvanceClock(float realDt) {
    if (realDt < 0.0f) realDt = 0.0f;
    clock_.unscaledDeltaTime = realDt;
    clock_.unscaledTime += realDt;
    clock_.realtimeSinceStartup += realDt;
    // The cap applies to game time only. With a realDt of 0.5, a maximum of 1/3 and a timeScale of
    // 0.5, unscaledDeltaTime is 0.5 and deltaTime about 0.167.
    float capped = std::min(realDt, clock_.maximumDeltaTime);
    clock_.deltaTime = capped * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    // Scaled time feeds the fixed steps, so slow motion gives fewer steps, not shorter ones.
    clock_.accumulator += clock_.deltaTime;
    ++clock_.frameCount;
}

void Runtime::RunFixedSteps() {
    const double step = clock_.fixedDeltaTime;
    // What is left over waits for the next frame: 0.05 s with a step of 0.02 runs two steps and
    // keeps 0.01. The scale is tested on each pass, so a FixedUpdate that pauses the game also
    // stops the remaining steps.
    while (clock_.timeScale > 0.0f && clock_.accumulator + FIXED_STEP_TOLERANCE >= step) {
        clock_.accumulator -= step;
        clock_.fixedTime += step;
        clock_.inFixedTimeStep = true;
        // Lasts to the end of this pass, so the systems' OnFixedStep also reads fixed-step values
        // through Time.
        ScopeExit leaveStep([this] { clock_.inFixedTimeStep = false; });
        RunPhase(Phase::FixedUpdate);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(clock_.fixedDeltaTime);
    }
    // The tolerance can let a step run slightly early and leave a tiny negative remainder, which
    // is dropped here.
    if (clock_.accumulator < 0.0) clock_.accumulator = 0.0;
}

template <class F>
void Runtime::ForEachEnabled(uint8_t wanted, F fn) {
    // Holds off CompactBehaviours, so slot indexes stay valid for the whole walk. It is a count
    // because a callback can start another walk inside this one.
    ++iterating_;
    ScopeExit done([this] { --iterating_; });
    // Behaviours enabled during the walk are first called next time round.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        // DisableNow zeroes the mask together with the slot, so a behaviour disabled earlier in
        // the walk is skipped here and a null slot never reaches fn.
        if ((wanted_[i] & wanted) == 0) continue;
        Behaviour* b = behaviours_[i];
        // A failing behaviour loses the rest of its call, never the frame.
        GuardedCall([&] { fn(b, i); });
    }
}

uint8_t Runtime::BitOf(Phase phase) {
    switch (phase) {
        case Phase::FixedUpdate:
            return Behaviour::FIXED_UPDATE_PHASE;
        case Phase::Update:
            return Behaviour::UPDATE_PHASE;
        case Phase::LateUpdate:
            return Behaviour::LATE_UPDATE_PHASE;
    }
    // None of the three phases gets here; zero would match no slot.
    return 0;
}

void Runtime::RunPhase(Phase phase) {
    // After a phase call, a bit found in emptyPhases_ is taken out of the slot's mask, and later
    // walks pass the slot by for that phase.
    const uint8_t bit = BitOf(phase);
    ForEachEnabled(bit, [&](Behaviour* b, size_t i) {
        if (!b->started_) {
            // Set before the call, so a Start that fails is not tried again in the next phase.
            b->started_ = true;
            b->Start();
            // Start may have disabled or destroyed the behaviour, which blanks its slot. The
            // pointer must not be used then, and the phase call is dropped.
            if (behaviours_[i] != b) return;
        }
        switch (phase) {
            case Phase::FixedUpdate:
                b->FixedUpdate();
                break;
            case Phase::Update:
                b->Update();
                break;
            case Phase::LateUpdate:
                b->LateUpdate();
                break;
        }
        // The slot may hold another behaviour by now, if this one went and came back during its call.
        if ((b->emptyPhases_ & bit) != 0 && behaviours_[i] == b) wanted_[i] &= static_cast<uint8_t>(~bit);
    });
}

void Runtime::EndFrame() {
    // Destroys go before loads, so objects already condemned are gone when a new scene wakes.
    // Compaction comes last, to close the holes that all these steps leave.
    FlushDestroys();
    AdvanceAsyncLoads();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEndFrame();
    CompactBehaviours();
}

void Runtime::CompactBehaviours() {
    if (iterating_ > 0 || !behavioursHaveHoles_) return;
    // Slots before the first hole keep their places.
    size_t kept = static_cast<size_t>(std::find(behaviours_.begin(), behaviours_.end(), nullptr) -
                                      behaviours_.begin());
    // Survivors slide down in enable order: [A, null, B, null, C] starts with kept at 1 and ends
    // as [A, B, C], with B in slot 1 and C in slot 2.
    for (size_t i = kept; i < behaviours_.size(); ++i) {
        if (!behaviours_[i]) continue;
        behaviours_[kept] = behaviours_[i];
        wanted_[kept] = wanted_[i];
        // DisableNow blanks whatever slot this names, so it has to follow the move.
        behaviours_[kept]->frameSlot_ = static_cast<int>(kept);
        ++kept;
    }
    behaviours_.resize(kept);
    wanted_.resize(kept);
    behavioursHaveHoles_ = false;
}

// ---- Enabling and disabling ----

void Runtime::RefreshBehaviour(Behaviour* b) {
    // Brings the callbacks a behaviour has heard into line with its present state. Calling it
    // again without a change does nothing, so callers need not know what changed.
    GameObject* go = b->gameObject();
    // Nothing is remembered for later while activation is suspended. ResumeActivation only lowers
    // the count, so the objects must be refreshed afterwards, as PerformLoad does.
    if (!go || activationSuspended_ > 0 || b->destroying_ || go->destroying_) return;
    if (go->activeInHierarchy() && !b->awoken_) {
        // Set first, so a refresh triggered from inside Awake does not run Awake again.
        b->awoken_ = true;
        GuardedCall([b] { b->Awake(); });
    }
    // Worked out after Awake, which may have switched the behaviour or its object off.
    bool shouldBeEnabled = b->enabled_ && go->activeInHierarchy() && !b->destroying_;
    if (shouldBeEnabled == b->enableNotified_) return;
    if (shouldBeEnabled) {
        // Closing the holes first keeps the list from growing while objects are pooled on and off.
        CompactBehaviours();
        // The flag and the slot are in place before OnEnable runs, so a behaviour that disables
        // itself there has a slot to give up and gets its OnDisable.
        b->enableNotified_ = true;
        b->frameSlot_ = static_cast<int>(behaviours_.size());
        behaviours_.push_back(b);
        // Until it has started, the first phase to reach it starts it, whichever calls it overrides.
        wanted_.push_back(SLOT_ENABLED | (b->started_ ? ALL_PHASES & ~b->emptyPhases_ : ALL_PHASES));
        GuardedCall([b] { b->OnEnable(); });
    } else {
        DisableNow(b);
    }
}

void Runtime::DisableNow(Behaviour* b) {
    // Pairs each OnDisable with an earlier OnEnable; a behaviour that never heard the one does not
    // hear the other.
    if (!b->enableNotified_) return;
    b->enableNotified_ = false;
    if (b->frameSlot_ >= 0) {
        // Blanked, not erased: erasing would shift later slots under a running walk and make their
        // frameSlot_ values wrong.
        behaviours_[static_cast<size_t>(b->frameSlot_)] = nullptr;
        wanted_[static_cast<size_t>(b->frameSlot_)] = 0;
    }
    b->frameSlot_ = -1;
    behavioursHaveHoles_ = true;
    GuardedCall([b] { b->OnDisable(); });
}

std::vector<ObjectId>& Runtime::AcquireActivationList() {
    // A deque keeps the outer levels' lists in place while a callback nests another level.
    if (activationDepth_ == activationLists_.size()) activationLists_.emplace_back();
    // Every acquire needs one release, innermost first, because the depth is the index of the list
    // in use. Clearing keeps the capacity for reuse.
    std::vector<ObjectId>& list = activationLists_[activationDepth_++];
    list.clear();
    return list;
}

void Runtime::ReleaseActivationList() {
    --activationDepth_;
}

void Runtime::RefreshComponentsOf(GameObject* go) {
    // Callbacks may add components, so the size is read on each pass.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get())) RefreshBehaviour(b);
    }
}

void Runtime::BroadcastApplicationPause(bool paused) {
    // SLOT_ENABLED is independent of the phase bits, so behaviours without any frame call, or not
    // yet started, hear this too.
    ForEachEnabled(SLOT_ENABLED, [&](Behaviour* b, size_t) { b->OnApplicationPause(paused); });
}

void Runtime::BroadcastApplicationQuit() {
    ForEachEnabled(SLOT_ENABLED, [&](Behaviour* b, size_t) { b->OnApplicationQuit(); });
}

// ---- Destroying ----

void Runtime::Destroy(Object* object) {
    // Asking twice is harmless: the first request sets the flag and later ones stop here.
    if (!object || object->pendingDestroy_ || object->destroying_) return;
    object->pendingDestroy_ = true;
    // An id is queued, not a pointer, because the object may be destroyed by other means before
    // the flush.
    destroyQueue_.push_back(object->instanceId());
}

void Runtime::FlushDestroys() {
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> batch;
        // Callbacks may queue more destroys. They land in the emptied queue, not in the batch
        // being walked, and the outer loop takes them in the same flush.
        batch.swap(destroyQueue_);
        for (ObjectId id : batch) {
            // A child queued along with its parent no longer resolves once the parent has gone,
            // and is skipped.
            if (Object* object = ObjectRegistry::Resolve(id)) DestroyImmediate(object);
        }
    }
}

void Runtime::DestroyImmediate(Object* object) {
    // Stops a second destruction started from the object's own OnDisable or OnDestroy.
    if (!object || object->destroying_) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObject(go);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyComponent(component);
    }
}

void Runtime::NotifyDisable(GameObject* go) {
    // Marked before any callback, so RefreshBehaviour refuses to enable anything on this object
    // again.
    go->destroying_ = true;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        c->destroying_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(c)) DisableNow(b);
    }
    for (size_t i = 0; i < go->children_.size(); ++i) NotifyDisable(go->children_[i].get());
}

void Runtime::NotifyDestroy(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get()); b && b->HearsDestroy())
            GuardedCall([b] { b->OnDestroy(); });
    }
    for (size_t i = 0; i < go->children_.size(); ++i) NotifyDestroy(go->children_[i].get());
}

void Runtime::DestroyGameObject(GameObject* go) {
    // The whole subtree hears OnDisable before any of it hears OnDestroy, and memory is released
    // only after both passes.
    NotifyDisable(go);
    NotifyDestroy(go);
    std::unique_ptr<GameObject> owned = go->Detach();
    owned.reset();
}

void Runtime::DestroyComponent(Component* component) {
    GameObject* go = component->gameObject();
    // A game object keeps its Transform for life, so the request is refused before anything is
    // marked or notified.
    if (go && go->transform() == component) {
        Log::Error("Can't destroy the Transform of [{0}]; destroy the game object instead\n", go->name());
        return;
    }
    component->destroying_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        DisableNow(b);
        if (b->HearsDestroy()) GuardedCall([b] { b->OnDestroy(); });
    }
    if (!go) return;
    auto& list = go->components_;
    // Looked up only now, because the callbacks above may have changed the list. Erasing frees the
    // component, and the caller's pointer is dead afterwards.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (it != list.end()) list.erase(it);
}

void Runtime::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    if (!go) return;
    if (go->parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects; [{0}] has a parent\n", go->name());
        return;
    }
    Scene& keep = dontDestroyOnLoadScene();
    // An object already there keeps its place among the roots.
    if (go->scene_ == &keep) return;
    std::unique_ptr<GameObject> owned = go->Detach();
    keep.roots_.push_back(std::move(owned));
    go->SetSceneRecursive(&keep);
}

// ---- Scenes ----

Scene& Runtime::dontDestroyOnLoadScene() {
    // Made on first request, so loadedScenes lists it only once something has asked for it.
    if (!keepAliveScene_) keepAliveScene_ = std::make_unique<Scene>("DontDestroyOnLoad");
    return *keepAliveScene_;
}

std::vector<Scene*> Runtime::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& scene : scenes_) out.push_back(scene.get());
    if (keepAliveScene_) out.push_back(keepAliveScene_.get());
    return out;
}

void Runtime::SetActiveScene(Scene* scene) {
    // Null and the keep-alive scene are ignored without a message.
    if (scene && scene != keepAliveScene_.get()) activeScene_ = scene;
}

bool Runtime::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!SceneManager::FindBuilder(name)) {
        Log::Error("Scene '{0}' couldn't be loaded because no builder is registered for it\n", name);
        return false;
    }
    // A single load destroys the current scenes, perhaps including the object whose code is
    // asking, so inside a frame it waits for EndFrame. True then means accepted, not finished.
    if (inFrame_) {
        pendingLoads_.push_back({name, mode, nullptr});
    } else {
        PerformLoad(name, mode);
    }
    return true;
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!SceneManager::FindBuilder(name)) {
        Log::Error("Scene '{0}' couldn't be loaded because no builder is registered for it\n", name);
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    // Queued even outside a frame, since only EndFrame advances it. The queue shares ownership, so
    // dropping the returned handle does not cancel the load.
    pendingLoads_.push_back({name, mode, operation});
    return operation;
}

void Runtime::AdvanceAsyncLoads() {
    // Synchronous loads queued this frame complete now; an asynchronous one advances a frame at a time.
    while (!pendingLoads_.empty()) {
        // Loads finish strictly in request order: an asynchronous one at the front holds back
        // everything behind it, synchronous loads included.
        PendingLoad& load = pendingLoads_.front();
        if (!load.operation) {
            PendingLoad done = std::move(load);
            pendingLoads_.pop_front();
            PerformLoad(done.name, done.mode);
            continue;
        }
        AsyncOperation& op = *load.operation;
        ++op.framesElapsed_;
        // At least one frame, which also avoids dividing by zero. With 4 frames, progress reads
        // 0.225, 0.45, 0.675 and 0.9, and the scene loads on the fourth.
        int frames = std::max(asyncLoadFrames, 1);
        op.progress_ =
            std::min(0.9f, 0.9f * static_cast<float>(op.framesElapsed_) / static_cast<float>(frames));
        // While activation is not allowed, progress rests at 0.9 and the load keeps its place at
        // the front.
        if (op.framesElapsed_ < frames || !op.allowSceneActivation) return;
        // Taken out of the queue before it runs, because callbacks during the load may queue
        // others.
        PendingLoad done = std::move(load);
        pendingLoads_.pop_front();
        PerformLoad(done.name, done.mode);
        done.operation->progress_ = 1.0f;
        // Set before the event, so handlers see a finished operation.
        done.operation->isDone_ = true;
        done.operation->completed.Raise(*done.operation);
        return;
    }
}

void Runtime::UnloadScene(Scene* scene) {
    // Systems hear of the unloading while the objects still exist. The loop below ends because
    // destroying a root detaches it from the list, and it also takes roots added meanwhile.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloading(*scene);
    while (!scene->roots_.empty()) DestroyGameObject(scene->roots_.back().get());
}

void Runtime::PerformLoad(const std::string& name, LoadSceneMode mode) {
    const SceneBuilder* builder = SceneManager::FindBuilder(name);
    // The builder may have been unregistered while the load was queued; the load is then dropped.
    if (!builder) return;
    SceneBuilder build = *builder;  // a builder may register scenes itself
    if (mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) {
            UnloadScene(scenes_.back().get());
            scenes_.pop_back();
        }
    }
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene* scene = scenes_.back().get();
    // An additive load hands the active role back after building; a single load keeps the new
    // scene active.
    Scene* previousActive = mode == LoadSceneMode::Single ? scene : activeScene_;
    activeScene_ = scene;  // objects the builder makes belong to the new scene
    // No Awake runs until the builder is done, so the first object to wake can already find the
    // others.
    SuspendActivation();
    // A builder that fails leaves the scene as far as it got.
    GuardedCall([&] { build(*scene); });
    ResumeActivation();
    activeScene_ = previousActive ? previousActive : scene;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneBuilt(*scene);
    if (!isActivationSuspended()) {
        // A root may move itself to the keep-alive scene while it wakes; walk a snapshot.
        std::vector<ObjectId> roots;
        // Ids, because waking one root may destroy another that is still to come.
        for (const auto& root : scene->roots_) roots.push_back(root->instanceId());
        for (ObjectId id : roots) {
            if (auto* root = dynamic_cast<GameObject*>(ObjectRegistry::Resolve(id)))
                root->RefreshActivation(true);
        }
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneLoaded(*scene);
    sceneLoaded.Raise(*scene);
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectId.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class GameObject;
class Object;

// One running world: its scenes, its clock, its systems and the frame loop. The newest live runtime is the
// current one; destroying it makes the previous one current again, in whatever order they end.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // Time, fixed steps, input, UI, Update, post-update systems, LateUpdate, render, end of frame.
    void Frame(float realDt);
    bool isInFrame() const { return inFrame_; }
    Clock& clock() { return clock_; }
    // Frames an asynchronous scene load takes before it activates.
    int asyncLoadFrames = 4;

    template <class T>
    T* GetSystem() const {
        for (const auto& system : systems_) {
            if (T* t = dynamic_cast<T*>(system.get())) return t;
        }
        return nullptr;
    }
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T& GetOrAddSystem() {
        if (T* t = GetSystem<T>()) return *t;
        return AddSystem<T>();
    }

    // Scenes.
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene);
    std::vector<Scene*> loadedScenes() const;  // in load order, the keep-alive scene last
    Scene& dontDestroyOnLoadScene();
    bool LoadScene(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    Event<Scene&> sceneLoaded;

    // Objects.
    void Destroy(Object* object);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(Object* object);
    void FlushDestroys();
    // Objects made while activation is suspended hear Awake/OnEnable only when it resumes.
    void SuspendActivation() { ++activationSuspended_; }
    void ResumeActivation() { --activationSuspended_; }
    bool isActivationSuspended() const { return activationSuspended_ > 0; }
    void RefreshBehaviour(Behaviour* behaviour);
    void RefreshComponentsOf(GameObject* gameObject);
    // Scratch lists for activation changes, one per nesting level, reused so toggling objects allocates
    // nothing once warmed up.
    std::vector<ObjectId>& AcquireActivationList();
    void ReleaseActivationList();
    // The enabled behaviours in enable order (holes are null); for systems that broadcast.
    const std::vector<Behaviour*>& enabledBehaviours() const { return behaviours_; }

    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

private:
    enum class Phase { FixedUpdate, Update, LateUpdate };
    // Bits of `wanted_`: the slot holds a behaviour, and which frame calls it still takes.
    static constexpr uint8_t SLOT_ENABLED = 8;
    static constexpr uint8_t ALL_PHASES = 7;
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
    };

    void AdvanceClock(float realDt);
    void RunFixedSteps();
    void RunPhase(Phase phase);
    template <class F>
    void ForEachEnabled(uint8_t wanted, F fn);
    static uint8_t BitOf(Phase phase);
    void CompactBehaviours();
    void EndFrame();
    void AdvanceAsyncLoads();
    void PerformLoad(const std::string& name, LoadSceneMode mode);
    void UnloadScene(Scene* scene);
    void DestroyGameObject(GameObject* gameObject);
    void DestroyComponent(class Component* component);
    void NotifyDisable(GameObject* gameObject);
    void NotifyDestroy(GameObject* gameObject);
    void DisableNow(Behaviour* behaviour);

    Clock clock_;
    std::vector<std::unique_ptr<RuntimeSystem>> systems_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> keepAliveScene_;
    Scene* activeScene_ = nullptr;
    std::vector<Behaviour*> behaviours_;
    // Beside each slot of `behaviours_`, so the walk passes over the many behaviours with nothing to do in a
    // phase without reaching into them.
    std::vector<uint8_t> wanted_;
    bool behavioursHaveHoles_ = false;
    int iterating_ = 0;
    int activationSuspended_ = 0;
    std::vector<ObjectId> destroyQueue_;
    std::deque<std::vector<ObjectId>> activationLists_;
    size_t activationDepth_ = 0;
    std::deque<PendingLoad> pendingLoads_;
    bool inFrame_ = false;
};

}  // namespace engine

#pragma once

// A bridge between two floors. Sections:
//   [SECTION] Nested types
//   [SECTION] Fields, in their authored order
//   [SECTION] Lifecycle and racers on board
//   [SECTION] Building
//   [SECTION] Geometry and queries
//   [SECTION] Faction walls

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/BezierPath.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "framework/ComponentBase.h"
#include "game/level/BridgeStep.h"
#include "game/level/ComponentPool.h"
#include "game/level/IPlayerTrigger.h"

namespace Stackfall {

class AIWayPoint;
class Brick;
class BridgeGate;
class Level;
class LevelFloor;
class PlayerCharacter;

// A ramp from its floor up to the next one, built by the racers one brick per step, straight or along a
// Bézier path. A racer walks only on its own faction's steps: one wall per faction stands at the start of
// the first step that faction may not walk onto.
class Bridge : public engine::Cloneable<Bridge, OrvexGameUtils::ComponentBase>, public IPlayerTrigger {
public:
    // [SECTION] Nested types
    enum class BuildResult : int32_t { None = 0, Build = 1, Protected = 2 };

    struct StepData {
        engine::Vector3 pos;
        engine::Vector3 startPos;
        engine::Vector3 endPos;
        engine::Quaternion rot = engine::Quaternion::identity();
        engine::Quaternion flatRot = engine::Quaternion::identity();
        engine::Vector3 scale = engine::Vector3::one();
        float localAngle = 0.0f;
    };

    struct FactionBlockState {
        int factionId = 0;
        engine::Ref<Bridge> bridge;
        engine::Ref<engine::BoxCollider> collider;
        int stepLimit = 0;
        int max = 0;
        bool disabled = false;

        // The wall stands at the start of step stepLimit, and only while that step exists.
        void MoveIntoPlace();
    };

    static constexpr float autoWaypointOffset = 1.0f;
    static constexpr int MIN_STEPS = 2;
    static constexpr int MAX_STEPS = 100;
    static constexpr int FACTION_COUNT = 8;
    // Racers on one bridge that BridgeUpdate handles in one step; more wait on the list untouched.
    static constexpr int MAX_UPDATED_PLAYERS = 16;

    // [SECTION] Fields, in their authored order
    engine::Ref<BridgeStep> stepPrefab;
    int maxSteps = 30;
    int originalMaxSteps = 0;
    float bridgeWidth = 2.0f;
    engine::Ref<engine::BezierPath> spline;
    float bridgeLen = 15.0f;
    float elevationEnd = 0.0f;
    bool constantUp = false;
    bool splineBanking = false;
    engine::Vector3 stepOffset{0.0f, 0.1f, 0.0f};
    float stepAngle = 0.0f;
    float stepVerticalScale = 1.0f;
    engine::Ref<engine::Transform> stepOrigin;
    ComponentPool<BridgeStep> steps{40};
    engine::Ref<BridgeGate> exitGate;
    engine::Ref<LevelFloor> levelFloor;
    engine::Ref<Level> level;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Collider> factionBlockColliderTemplate;
    int randomSeed = 0;
    float sideOffsetJitterMin = 0.0f;
    float sideOffsetJitterMax = 0.0f;
    engine::Vector3 angleJitter;
    std::vector<StepData> stepData;
    std::vector<engine::Ref<PlayerCharacter>> playersOnBoard;
    engine::Ref<AIWayPoint> entranceWayPoint;
    engine::Ref<AIWayPoint> exitWayPoint;
    std::vector<FactionBlockState> factionBlocks;
    float factionBlockHeight = 3.0f;
    uint32_t factionBlockLayer = 1;
    // How far the trigger volumes reach before step 0 (about a racer's length) and how high they stand.
    float triggerVolumeLead = 1.0f;
    float triggerVolumeHeight = 3.0f;

    Bridge();

    bool isCurved() const { return static_cast<bool>(spline); }
    int lockedFactionMask() const { return lockedFactionMask_; }
    int stepsFactionMask() const { return stepsFactionMask_; }
    int GetOriginalStepCount() const { return originalMaxSteps > 0 ? originalMaxSteps : maxSteps; }
    int builtStepCount() const { return const_cast<Bridge*>(this)->steps.Count(); }

    // [SECTION] Lifecycle and racers on board
    void OnLevelInit(Level* newLevel);
    void OnPlayersReady();
    void OnLevelReset();
    void BridgeUpdate();
    void FixedUpdate() override { BridgeUpdate(); }
    void OnPlayerTriggerEntry(PlayerCharacter* player) override;
    void OnPlayerTriggerExit(PlayerCharacter* player) override;
    void OnPlayerEntry(PlayerCharacter* chara);
    void OnPlayerExit(PlayerCharacter* chara);

    // [SECTION] Building
    BuildResult CanPutDownBrick(PlayerCharacter* player, int stepId);
    void PutDownBrick(PlayerCharacter* player, Brick* brick, int stepId);
    BridgeStep* GetStep(int stepId);
    void SetLockMask(int factionMask);
    void RefreshStepsFactionMask();
    void UpdateFactionBlocks();
    bool IsActivelyLockedForFaction(int factionId) const;
    bool IsValid() const { return true; }

    // [SECTION] Geometry and queries
    void RecalculateStepData();
    void ReadjustDifficulty(int recommendedStepCount, int shortestOriginalLen);
    void GetLocalStepTransform(int step, engine::Vector3& pos, engine::Quaternion& rot, engine::Vector3& scl,
                               bool forceConstantUp);
    void GetLocalBlockTransform(int step, engine::Vector3& pos, engine::Quaternion& rot);
    void ApplyStepPosition(BridgeStep* step, int stepId);
    engine::Vector3 GetStepWorldPos(int stepId);
    float GetStepWorldAngle(int step);
    float WorldPosToStepFraction(const engine::Vector3& worldPos) const;
    // -1 before the start (and for a position that is not finite), maxSteps beyond the end.
    int WorldPosToStep(const engine::Vector3& worldPos) const;
    std::shared_ptr<const engine::AudioClip> GetStepAudioClip(int stepId, float& pitch) const;
    int GetStepCount(int factionId, bool startingOnly, int startStep);
    int GetStepCountForMask(int factionMask, bool startingOnly);
    int GetFactionLastStep(int factionId, int startingStep);
    int GetEffectiveBrickRequirementForFaction(int factionId);
    engine::Vector3 GetEntranceWaypointPos() const;
    engine::Vector3 GetExitWaypointPos() const;
    engine::Vector3 GetStepSize() const;

    // Trigger boxes on the trigger-volume layer under a child "triggerVolumes": one along a straight
    // bridge, one per stretch of a curved one, starting triggerVolumeLead before step 0. Made again on
    // every call.
    void CreateTriggerVolumes();
    // Builds every step not yet built for one faction, with no racer: nothing opens and nobody is told.
    // For tools and tests that walk a finished bridge.
    void BuildAllSteps(int factionId, const engine::Color& c);

    // [SECTION] Faction walls
    void CreateFactionBlocks();
    void DestroyFactionBlocks();

protected:
    void OnInitComponent() override;

private:
    void SetUpStepPool();
    // Builds or takes over one step; the racer, when there is one, is told of a completed bridge.
    void LayStep(int stepId, int factionId, const engine::Color& c, PlayerCharacter* player);
    void SortPlayersOnBoard();
    void AddTriggerBox(engine::Transform* parent, const engine::Vector3& from, const engine::Vector3& to,
                       float extraBack);
    StepData StraightStep(int i, int n, const engine::Vector3& unit, bool hasTemplate) const;
    StepData CurvedStep(int i, int n, const engine::Vector3& unit, float pathLength) const;
    const StepData* LayoutEntry(int step);
    int LeadingRunLength(int& outFaction);
    PlayerCharacter* RearmostOfFaction(int factionId) const;
    bool IsStepTakenByOtherCarrier(const PlayerCharacter* player, int stepId) const;
    bool IsFactionProtectedByLock(const PlayerCharacter* player, int stepFaction) const;
    void SyncStepLock(BridgeStep* step, bool skipAnim);

    int lockedFactionMask_ = 0;
    int stepsFactionMask_ = 0;
};

}  // namespace Stackfall

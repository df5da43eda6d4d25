/*
 * Keeps a bridge as an unbroken run of built steps from 0 upwards, each owned by a faction, over a
 * layout in stepData with one entry for each possible step. CanPutDownBrick answers whether a
 * brick may go down; PutDownBrick then has LayStep add the next step or hand a built one to
 * another faction. Each such change, and each racer who comes or goes, also moves the walls, one
 * per faction, that stop racers where their way ends. OnLevelInit creates those walls, so it has
 * to run before OnPlayersReady matches them with the racers' colliders.
 */
#include "game/level/Bridge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "framework/math/MathUtils.h"
#include "game/data/GameConstants.h"
#include "game/level/AIWayPoint.h"
#include "game/level/Brick.h"
#include "game/level/BridgeGate.h"
#include "game/level/FactionMask.h"
#include "game/level/GameLayers.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
#include "game/level/RefLists.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {
namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr const char* STEP_ORIGIN_NAME = "stepOrigin";
constexpr const char* TRIGGER_VOLUMES_NAME = "triggerVolumes";
const Vector3 DEFAULT_STEP_SIZE{0.8f, 0.5f, 0.4f};
// Stretches of a curved bridge's trigger volumes: about this long, each overlapping the next a little.
constexpr float TRIGGER_STRETCH_LENGTH = 3.0f;
constexpr float TRIGGER_OVERLAP = 0.2f;
constexpr float TRIGGER_DEPTH_BELOW = 0.5f;
constexpr float TRIGGER_SIDE_MARGIN = 0.5f;

}  // namespace

void Bridge::FactionBlockState::MoveIntoPlace() {
    engine::BoxCollider* wall = collider.Get();
    Bridge* owner = bridge.Get();
    if (!wall || !owner) return;
    // stepLimit is the first step the faction may not enter. On a bridge of 10 steps, limit 4
    // stands the wall at the start of step 4, and limit 10 leaves nothing to block, so the wall
    // goes off.
    bool standing = stepLimit < owner->maxSteps;
    wall->SetEnabled(standing);
    if (!standing) return;
    Vector3 pos;
    Quaternion rot;
    owner->GetLocalBlockTransform(stepLimit, pos, rot);
    wall->transform()->SetLocalPosition(pos);
    wall->transform()->SetLocalRotation(rot);
}

Bridge::Bridge() {
    stepData.reserve(32);
    playersOnBoard.reserve(4);
    factionBlocks.reserve(FACTION_COUNT);
}

// [SECTION] Lifecycle and racers on board

void Bridge::OnInitComponent() {
    if (!levelFloor) levelFloor = GetComponentInParent<LevelFloor>(true);
    if (!level) level = GetComponentInParent<Level>(true);
    // Clamped before the step pool and the layout are sized from it.
    maxSteps = std::clamp(maxSteps, MIN_STEPS, MAX_STEPS);

    engine::Transform* origin = transform()->Find(STEP_ORIGIN_NAME);
    if (!origin) origin = engine::GameObject::Create(STEP_ORIGIN_NAME, transform())->transform();
    // The origin is put exactly on the bridge's own frame. Steps hang from the origin, walls and
    // flying bricks from the bridge, and this lets them share one layout.
    origin->SetParent(transform(), false);
    origin->SetLocalPosition(Vector3::zero());
    origin->SetLocalRotation(Quaternion::identity());
    origin->SetLocalScale(Vector3::one());
    stepOrigin = origin;

    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) {
        engine::AudioSource* added = gameObject()->AddComponent<engine::AudioSource>();
        added->playOnAwake = false;
        audioSource = added;
    }
    // With no prefab yet, the pool waits for OnLevelInit, which may take the prefab from the
    // level. The layout below uses the default step size until then.
    if (stepPrefab) SetUpStepPool();
    RecalculateStepData();
    if (!exitGate) exitGate = GetComponentInChildren<BridgeGate>(true);
    // CreateFactionBlocks builds its walls from scratch, so the template itself is kept out of the
    // way.
    if (factionBlockColliderTemplate) factionBlockColliderTemplate->gameObject()->SetActive(false);
}

void Bridge::SetUpStepPool() {
    steps.SetParent(stepOrigin.Get());
    steps.SetPrefab(stepPrefab.Get());
    steps.EnsureCapacity(maxSteps);
    steps.Clear();
}

void Bridge::OnLevelInit(Level* newLevel) {
    InitComponent();
    level = newLevel;
    if (!stepPrefab && newLevel && newLevel->bridgeStepPrefab) {
        stepPrefab = newLevel->bridgeStepPrefab.Get();
        SetUpStepPool();
        RecalculateStepData();
    }
    // The old walls go first, so a second init does not leave two for each faction.
    DestroyFactionBlocks();
    CreateFactionBlocks();
    UpdateFactionBlocks();
    RefreshStepsFactionMask();
}

void Bridge::OnPlayersReady() {
    if (Level* owningLevel = level.Get()) {
        for (FactionBlockState& block : factionBlocks) {
            for (const engine::Ref<PlayerCharacter>& chara : owningLevel->players) {
                if (!block.collider || !chara || !chara->charaCollider) continue;
                // A wall ignores racers of other factions: the wall of faction 2 lets a racer of
                // faction 1 through and stops one of faction 2.
                engine::Physics::IgnoreCollision(block.collider.Get(), chara->charaCollider.Get(),
                                                 chara->factionId != block.factionId);
            }
        }
    }
    UpdateFactionBlocks();
    RefreshStepsFactionMask();
}

void Bridge::OnLevelReset() {
    InitComponent();
    // Racers and steps are cleared before the walls are updated: with neither left, each wall goes
    // back to the start of the bridge.
    playersOnBoard.clear();
    steps.Clear();
    UpdateFactionBlocks();
    RefreshStepsFactionMask();
    if (exitGate) exitGate->Close();
    SetLockMask(0);
}

void Bridge::BridgeUpdate() {
    // Laying a brick re-sorts playersOnBoard, so the racers of this step are walked on a copy of the list:
    // each is updated exactly once.
    std::array<engine::Ref<PlayerCharacter>, MAX_UPDATED_PLAYERS> onBoard;
    // Racers beyond MAX_UPDATED_PLAYERS get no update in this call.
    size_t count = std::min(playersOnBoard.size(), onBoard.size());
    std::copy_n(playersOnBoard.begin(), count, onBoard.begin());
    bool moved = false;
    // Two passes, because UpdateBridge needs to know whether anyone on the bridge moved, and that
    // is settled only after the last PreUpdateBridge.
    for (size_t i = 0; i < count; ++i) {
        if (PlayerCharacter* chara = onBoard[i].Get()) {
            chara->PreUpdateBridge(this);
            moved = moved || chara->movedOnBridge();
        }
    }
    for (size_t i = 0; i < count; ++i) {
        if (PlayerCharacter* chara = onBoard[i].Get()) chara->UpdateBridge(this, moved);
    }
}

void Bridge::OnPlayerTriggerEntry(PlayerCharacter* player) {
    // The trigger only informs the racer; playersOnBoard changes in OnPlayerEntry and
    // OnPlayerExit.
    if (player) player->EnterBridgeTrigger(this);
}

void Bridge::OnPlayerTriggerExit(PlayerCharacter* player) {
    if (player) player->ExitBridgeTrigger(this);
}

void Bridge::OnPlayerEntry(PlayerCharacter* chara) {
    // A racer reported twice is listed once, so that one Remove is enough when it leaves.
    if (chara && !RefLists::Contains(playersOnBoard, chara)) playersOnBoard.emplace_back(chara);
    UpdateFactionBlocks();
}

void Bridge::OnPlayerExit(PlayerCharacter* chara) {
    if (chara) RefLists::Remove(playersOnBoard, chara);
    UpdateFactionBlocks();
}

// [SECTION] Building

Bridge::BuildResult Bridge::CanPutDownBrick(PlayerCharacter* player, int stepId) {
    Level* owningLevel = level.Get();
    if (owningLevel && !owningLevel->matchInProgress) return BuildResult::None;
    if (!player || stepId < 0 || player->bricksTotalCount() <= 0 || stepId >= maxSteps) return BuildResult::None;
    int built = builtStepCount();
    // The next open step has no owner, so no further test applies. With steps 0 to 3 built, step 4
    // returns Build here, step 2 goes on to the owner tests, and step 6 finds no step and gives
    // None.
    if (stepId == built) return BuildResult::Build;
    BridgeStep* step = GetStep(stepId);
    if (!step || step->factionId() == player->factionId) return BuildResult::None;
    if (playersOnBoard.size() > 1 && IsStepTakenByOtherCarrier(player, stepId)) return BuildResult::None;
    // Must return before the lock test, which walks the level's players without testing the level.
    if (!owningLevel) return BuildResult::Build;
    if (IsFactionProtectedByLock(player, step->factionId())) return BuildResult::Protected;
    return BuildResult::Build;
}

bool Bridge::IsStepTakenByOtherCarrier(const PlayerCharacter* player, int stepId) const {
    for (const engine::Ref<PlayerCharacter>& ref : playersOnBoard) {
        const PlayerCharacter* other = ref.Get();
        // A racer with no bricks left cannot hold a step against others.
        if (other && other != player && other->bricksTotalCount() > 0 && other->IsBridgeStepOccupied(stepId))
            return true;
    }
    return false;
}

bool Bridge::IsFactionProtectedByLock(const PlayerCharacter* player, int stepFaction) const {
    if (stepFaction == player->factionId || !FactionMask::Has(lockedFactionMask_, stepFaction)) return false;
    // The level's lock mask names the factions whose living racers hold the lock; one of them must still
    // be alive for the step to stay protected.
    Level* owningLevel = level.Get();
    for (const engine::Ref<PlayerCharacter>& ref : owningLevel->players) {
        const PlayerCharacter* other = ref.Get();
        if (other && other != player && !other->isDead && other->factionId == stepFaction) return true;
    }
    return false;
}

void Bridge::PutDownBrick(PlayerCharacter* player, Brick* brick, int stepId) {
    if (!player) return;
    // Faction and colour come from the racer; the brick itself is not looked at.
    LayStep(stepId, player->factionId, player->color, player);
}

void Bridge::BuildAllSteps(int factionId, const engine::Color& c) {
    for (int stepId = builtStepCount(); stepId < maxSteps; ++stepId) {
        // LayStep returns nothing, so an unchanged count is the sign that no step could be added,
        // and the loop stops there.
        int before = builtStepCount();
        LayStep(stepId, factionId, c, nullptr);
        if (builtStepCount() == before) return;
    }
}

void Bridge::LayStep(int stepId, int factionId, const engine::Color& c, PlayerCharacter* player) {
    int built = builtStepCount();
    // Only the next unbuilt step may be added: a gap would leave steps the walls and queries cannot see.
    if (stepId < 0 || stepId >= maxSteps || stepId > built) return;
    BridgeStep* step = nullptr;
    if (stepId < built) {
        step = steps[stepId];
        // A built step is kept and only changes hands; putting it on its layout pose again does
        // not alter the count.
        ApplyStepPosition(step, stepId);
        step->TakeOver(factionId, c);
    } else {
        // When the pool has no spare step and can make none, the bridge stays as it was, with no
        // step half added.
        if (steps.UnusedCount() == 0 && !steps.CanCreate()) return;
        step = steps.Add();
        step->InitStep(this, stepId);
        step->Activate(factionId, c);
        ApplyStepPosition(step, stepId);
    }
    // Mask and walls are both worked out from the owners of the steps, so they follow the change
    // above.
    RefreshStepsFactionMask();
    UpdateFactionBlocks();
    // SetLockMask reaches only the steps built at the time, so a step laid later is given the
    // current mask here.
    SyncStepLock(step, false);
    // Laying the last step completes the bridge, on a take-over as well as the first time.
    // BuildAllSteps passes no player, so it neither reports completion nor opens the gate.
    if (stepId + 1 == maxSteps && player) {
        player->OnBridgeCompleted(this);
        if (exitGate) exitGate->Open(player);
    }
}

void Bridge::SyncStepLock(BridgeStep* step, bool skipAnim) {
    if (step) step->SyncLockMask(lockedFactionMask_, skipAnim);
}

BridgeStep* Bridge::GetStep(int stepId) {
    if (stepId < 0 || stepId >= builtStepCount()) return nullptr;
    return steps[stepId];
}

void Bridge::SetLockMask(int factionMask) {
    lockedFactionMask_ = factionMask;
    for (BridgeStep* step : steps.GetList()) SyncStepLock(step, false);
}

void Bridge::RefreshStepsFactionMask() {
    // Built up from nothing each time, because a take-over may remove a faction's last step and
    // its bit must then go.
    int mask = 0;
    for (BridgeStep* step : steps.GetList()) mask |= FactionMask::Bit(step->factionId());
    stepsFactionMask_ = mask;
}

bool Bridge::IsActivelyLockedForFaction(int factionId) const {
    // A lock counts only when it belongs to another faction that owns a step here. With locks of
    // factions 1 and 2 and steps of 0 and 2, faction 0 is locked by 2, while faction 2 is free: 1
    // owns no step and its own lock is masked out.
    return (lockedFactionMask_ & ~FactionMask::Bit(factionId) & stepsFactionMask_) != 0;
}

// [SECTION] Faction walls

int Bridge::LeadingRunLength(int& outFaction) {
    // On an empty bridge -1 matches no wall, since their factions start at 0.
    outFaction = -1;
    int built = builtStepCount();
    if (built == 0) return 0;
    outFaction = steps[0]->factionId();
    int run = 0;
    while (run < built && steps[run]->factionId() == outFaction) ++run;
    return run;
}

void Bridge::SortPlayersOnBoard() { RefLists::StableSort(playersOnBoard, PlayerCharacter::CompareByBridgeStep); }

PlayerCharacter* Bridge::RearmostOfFaction(int factionId) const {
    // Searched from the end of the list, so the answer depends on SortPlayersOnBoard having run
    // since the last change.
    for (size_t i = playersOnBoard.size(); i-- > 0;) {
        PlayerCharacter* chara = playersOnBoard[i].Get();
        if (chara && chara->factionId == factionId) return chara;
    }
    return nullptr;
}

void Bridge::UpdateFactionBlocks() {
    int runFaction = -1;
    int run = LeadingRunLength(runFaction);
    // Must come before the loop, which relies on this order to find each faction's rearmost racer.
    SortPlayersOnBoard();
    int built = builtStepCount();
    for (FactionBlockState& block : factionBlocks) {
        if (PlayerCharacter* rearmost = RearmostOfFaction(block.factionId)) {
            int s = rearmost->bridgeStep;
            // The wall follows the rearmost racer's own run, but stays at least one step ahead of
            // it. On step 2 with its own steps up to 4, the limit is 5; on another faction's step
            // 2, GetFactionLastStep gives 2 and the limit becomes 3. It never passes the built
            // steps.
            block.stepLimit = std::clamp(std::max(s + 1, GetFactionLastStep(block.factionId, s)), 0, built);
        } else {
            // With none of its racers on board, a faction may walk the run it owns from step 0, or
            // nothing if another faction owns that step.
            block.stepLimit = runFaction == block.factionId ? run : 0;
        }
        block.MoveIntoPlace();
    }
}

void Bridge::CreateFactionBlocks() {
    // factionBlockLayer is a bit mask while SetLayer takes a number, so the position of the bit is
    // used: mask 256 gives layer 8.
    int layer = OrvexGameUtils::MathUtils::GetFirstBitSet(static_cast<int>(factionBlockLayer), 0);
    for (int i = 0; i < FACTION_COUNT; ++i) {
        engine::GameObject* wallObject = engine::GameObject::Create("Faction-block-" + std::to_string(i));
        wallObject->SetLayer(layer);
        auto* wall = wallObject->AddComponent<engine::BoxCollider>();
        wall->SetSize({bridgeWidth + 0.5f, factionBlockHeight, 0.1f});
        // Puts the wall's origin at its foot and near face: it rises from there and reaches 0.1
        // forward, so MoveIntoPlace can set it straight on the start of a step.
        wall->SetCenter({0.0f, factionBlockHeight * 0.5f, 0.05f});
        wallObject->transform()->SetParent(transform(), false);
        FactionBlockState block;
        block.factionId = i;
        block.bridge = this;
        block.collider = wall;
        factionBlocks.push_back(block);
    }
}

void Bridge::DestroyFactionBlocks() {
    for (FactionBlockState& block : factionBlocks) {
        if (block.collider) engine::Object::Destroy(block.collider->gameObject());
    }
    factionBlocks.clear();
}

// [SECTION] Geometry and queries

engine::Vector3 Bridge::GetStepSize() const {
    BridgeStep* prefab = stepPrefab.Get();
    if (!prefab) return DEFAULT_STEP_SIZE;
    Vector3 size = prefab->size;
    // A step without volume would divide the layout by zero.
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !(size.z > 0.0f)) return DEFAULT_STEP_SIZE;
    return size;
}

Bridge::StepData Bridge::StraightStep(int i, int n, const Vector3& unit, bool hasTemplate) const {
    StepData data;
    Quaternion q = Quaternion::Euler(stepAngle, 0.0f, 0.0f);
    // Drawn anew each time the layout is calculated. Steps, walls and flying bricks stay in line
    // because they read the stored entry rather than draw their own.
    float jitter = engine::Random::Range(sideOffsetJitterMin, sideOffsetJitterMax);
    Vector3 o = q * stepOffset;
    // Each step covers an equal share of length and climb. With length 8, elevation 2 and 4 steps,
    // step 1 runs from z 2, y 0.5 to z 4, y 1, before offset and jitter.
    float t0 = static_cast<float>(i) / static_cast<float>(n);
    float t1 = static_cast<float>(i + 1) / static_cast<float>(n);
    Vector3 start(o.x + jitter, o.y + t0 * elevationEnd, o.z + t0 * bridgeLen);
    Vector3 end(o.x + jitter, o.y + t1 * elevationEnd, o.z + t1 * bridgeLen);
    data.pos = start;
    data.startPos = start;
    data.endPos = end;
    if (hasTemplate) {
        // Wanted size divided by the prefab's size: a bridge 4 wide with a prefab 0.8 wide gives
        // 5. The depth is the step's share of the length, times the cosine of its pitch.
        data.scale = Vector3(bridgeWidth / unit.x, stepVerticalScale,
                             bridgeLen * std::fabs(engine::Mathf::Cos(stepAngle * engine::Mathf::Deg2Rad)) /
                                 static_cast<float>(n) / unit.z);
        // The pitch runs from half a step below the line at the first step to half above at the last.
        float u = n > 1 ? engine::Mathf::Lerp(-1.0f, 1.0f, static_cast<float>(i) / static_cast<float>(n - 1))
                        : 0.0f;
        float halfDepth = 0.5f * unit.z * data.scale.z;
        Vector3 raise = q * Vector3(0.0f, 0.5f * unit.y * stepVerticalScale * u, 0.0f);
        Vector3 forward = q * Vector3(0.0f, 0.0f, halfDepth);
        // With a template the pose is the middle of the step; without one it stays at the start of
        // the step's share.
        data.pos = start + raise + forward;
        // The step's own ends, where a wall that stops a racer before this step has to stand.
        data.startPos = data.pos - forward;
        data.endPos = data.pos + forward;
    }
    data.rot = q;
    // Walls stand upright: a tilted step must not lean its wall back over the floor.
    data.flatRot = Quaternion::identity();
    data.localAngle = 0.0f;
    return data;
}

Bridge::StepData Bridge::CurvedStep(int i, int n, const Vector3& unit, float pathLength) const {
    StepData data;
    float inv = 1.0f / static_cast<float>(n);
    float t0 = static_cast<float>(i) * inv;
    float t1 = t0 + inv;
    const engine::BezierPath* path = spline.Get();
    // The path gives world points, while the layout is kept in the bridge's local space.
    Vector3 p0 = transform()->InverseTransformPoint(path->GetPointAtParameter(t0));
    Vector3 p1 = transform()->InverseTransformPoint(path->GetPointAtParameter(t1));
    Vector3 d = p1 - p0;
    // A stretch with no length, or one that climbs straight up, keeps heading forward.
    Vector3 b = d.sqrMagnitude() > 1e-12f ? d.normalized() : Vector3::forward();
    Vector3 flat(d.x, 0.0f, d.z);
    Vector3 a = flat.sqrMagnitude() > 1e-12f ? flat.normalized() : Vector3::forward();
    data.localAngle = OrvexGameUtils::MathUtils::GetAngleFromDir2D(a.x, a.z);
    // With constantUp the step keeps only its compass heading and lies level; otherwise it pitches
    // along the path.
    Vector3 v = constantUp ? a : b;
    // The shortest turn from forward can roll a step sideways where the path bends and climbs at
    // once; LookRotation keeps it upright.
    data.rot = splineBanking ? Quaternion::FromToRotation(Vector3::forward(), v)
                             : Quaternion::LookRotation(v, Vector3::up());
    data.flatRot = Quaternion::FromToRotation(Vector3::forward(), a);
    Vector3 o = data.rot * stepOffset;
    data.pos = p0 + d * 0.5f + o;
    data.startPos = p0 + o;
    data.endPos = p1 + o;
    // The depth is the average path length per step, not the length of this stretch. A path of 12
    // with 10 steps and a prefab 0.4 deep gives 3.
    data.scale = Vector3(bridgeWidth / unit.x, stepVerticalScale, pathLength / static_cast<float>(n) / unit.z);
    return data;
}

void Bridge::RecalculateStepData() {
    int n = maxSteps;
    Vector3 unit = GetStepSize();
    stepData.reserve(static_cast<size_t>(std::max(n, 0)));
    stepData.clear();
    bool curved = isCurved();
    float pathLength = curved ? spline->length() : 0.0f;
    bool hasTemplate = static_cast<bool>(stepPrefab);
    for (int i = 0; i < n; ++i)
        stepData.push_back(curved ? CurvedStep(i, n, unit, pathLength) : StraightStep(i, n, unit, hasTemplate));
    auto& built = steps.GetList();
    // Steps that already stand move to the new layout too, not just those laid later.
    for (size_t i = 0; i < built.size(); ++i) ApplyStepPosition(built[i], static_cast<int>(i));
}

void Bridge::ReadjustDifficulty(int recommendedStepCount, int shortestOriginalLen) {
    // The authored count is stored once, so later calls scale from it and not from the result of
    // the call before.
    if (originalMaxSteps <= 0) originalMaxSteps = maxSteps;
    int rec = recommendedStepCount;
    if (shortestOriginalLen > 0) {
        float ratio = static_cast<float>(originalMaxSteps) / static_cast<float>(shortestOriginalLen);
        // Bridges keep their lengths relative to the shortest one. Authored at 30 where the
        // shortest has 20, with 10 recommended, this one gets 1.5 times 10, which is 15.
        rec = engine::Mathf::FloorToInt(ratio * static_cast<float>(rec));
    }
    // At least the shortest playable length, never beyond the authored count: a bridge authored shorter
    // than that keeps its own count.
    maxSteps = std::min(std::max(rec, GameConstants::minBridgeLen), originalMaxSteps);
    if (steps.CanCreate()) steps.EnsureCapacity(maxSteps);
    // Built steps are dropped before the new layout is made, and the walls are placed last because
    // they read it.
    steps.Clear();
    RecalculateStepData();
    UpdateFactionBlocks();
}

const Bridge::StepData* Bridge::LayoutEntry(int step) {
    // Catches a maxSteps changed since the last calculation. A step past the end then gets the
    // last entry, and a negative one gets null, for which callers use a neutral pose.
    if (static_cast<int>(stepData.size()) != maxSteps) RecalculateStepData();
    if (step < 0 || maxSteps <= 0 || stepData.empty()) return nullptr;
    return &stepData[static_cast<size_t>(std::min(step, maxSteps - 1))];
}

void Bridge::GetLocalStepTransform(int step, Vector3& pos, Quaternion& rot, Vector3& scl, bool forceConstantUp) {
    const StepData* entry = LayoutEntry(step);
    if (!entry) {
        pos = Vector3::zero();
        rot = Quaternion::identity();
        scl = Vector3::one();
        return;
    }
    pos = entry->pos;
    rot = forceConstantUp ? entry->flatRot : entry->rot;
    scl = entry->scale;
}

void Bridge::GetLocalBlockTransform(int step, Vector3& pos, Quaternion& rot) {
    const StepData* entry = LayoutEntry(step);
    // The start of the step rather than its middle, so the wall stops a racer before the step and
    // not halfway across it.
    pos = entry ? entry->startPos : Vector3::zero();
    rot = entry ? entry->flatRot : Quaternion::identity();
}

void Bridge::ApplyStepPosition(BridgeStep* step, int stepId) {
    if (!step) return;
    engine::Transform* tr = step->transform();
    // The pose below is local, so the step has to hang from the step origin before it is set.
    if (tr->parent() != stepOrigin.Get()) tr->SetParent(stepOrigin.Get(), true);
    Vector3 pos;
    Quaternion rot;
    Vector3 scl;
    GetLocalStepTransform(stepId, pos, rot, scl, false);
    tr->SetLocalPosition(pos);
    tr->SetLocalRotation(rot);
    tr->SetLocalScale(scl);
}

engine::Vector3 Bridge::GetStepWorldPos(int stepId) {
    // A racer still in front of the bridge has a negative step; it gets the position of step 0
    // here.
    const StepData* entry = LayoutEntry(std::max(stepId, 0));
    return transform()->TransformPoint(entry ? entry->pos : Vector3::zero());
}

float Bridge::GetStepWorldAngle(int step) {
    float heading = transform()->eulerAngles().y;
    const StepData* entry = LayoutEntry(step);
    // The sum is not wrapped: a bridge heading of 350 and a local angle of 30 give 380.
    return entry ? heading + entry->localAngle : heading;
}

float Bridge::WorldPosToStepFraction(const Vector3& worldPos) const {
    if (isCurved()) return spline->GetClosestParameter(worldPos) * static_cast<float>(maxSteps);
    // Only the way along the bridge counts, not height or side. At z 5 on a bridge 8 long with 4
    // steps the result is 2.5, so WorldPosToStep gives step 2.
    return transform()->InverseTransformPoint(worldPos).z / bridgeLen * static_cast<float>(maxSteps);
}

int Bridge::WorldPosToStep(const Vector3& worldPos) const {
    if (!worldPos.isFinite()) return -1;
    float fraction = WorldPosToStepFraction(worldPos);
    // The clamp below would let NaN through, and converting NaN to an int is undefined.
    if (std::isnan(fraction)) return -1;
    // Clamped before the conversion: a far point must not overflow the int.
    fraction = std::clamp(fraction, -1.0f, static_cast<float>(maxSteps));
    // -1 means in front of the bridge and maxSteps means past its end, so callers must expect both
    // besides the real steps.
    return std::clamp(engine::Mathf::FloorToInt(fraction), -1, maxSteps);
}

std::shared_ptr<const engine::AudioClip> Bridge::GetStepAudioClip(int stepId, float& pitch) const {
    pitch = 1.0f;
    const BridgeStep* prefab = stepPrefab.Get();
    if (!prefab || !prefab->stepActivationSound) return nullptr;
    // The pitch climbs evenly along the bridge: with 11 steps and a top scale of 2, step 5 plays
    // at 1.5. A single step keeps pitch 1.
    float u = maxSteps > 1 ? static_cast<float>(stepId) / static_cast<float>(maxSteps - 1) : 0.0f;
    pitch = engine::Mathf::Lerp(1.0f, prefab->stepSoundMaxPitchScale, engine::Mathf::Clamp01(u));
    return prefab->stepActivationSound;
}

int Bridge::GetStepCount(int factionId, bool startingOnly, int startStep) {
    // With owners 1, 1, 2, 1, faction 1 has 3 steps from step 0, but only 2 with startingOnly,
    // which stops at the first foreign step.
    int count = 0;
    int built = builtStepCount();
    for (int i = std::max(startStep, 0); i < built; ++i) {
        if (steps[i]->factionId() == factionId) {
            ++count;
        } else if (startingOnly) {
            break;
        }
    }
    return count;
}

int Bridge::GetStepCountForMask(int factionMask, bool startingOnly) {
    // Counts as GetStepCount does from step 0, but steps of several factions add to one run: with
    // owners 1, 2, 0 and a mask of 1 and 2, the starting run is 2.
    int count = 0;
    int built = builtStepCount();
    for (int i = 0; i < built; ++i) {
        if (FactionMask::Has(factionMask, steps[i]->factionId())) {
            ++count;
        } else if (startingOnly) {
            break;
        }
    }
    return count;
}

int Bridge::GetFactionLastStep(int factionId, int startingStep) {
    // The result is the first step after the faction's run, not the last one it owns. With owners
    // 1, 1, 2, faction 1 from step 0 gets 2, and faction 2 gets 0 because the run ends at once.
    int built = builtStepCount();
    // The upper bound first: with nothing built it is -1, and the lower bound then wins.
    int s = std::max(std::min(startingStep, built - 1), 0);
    for (int i = s; i < built; ++i) {
        if (steps[i]->factionId() != factionId) return i;
    }
    return built;
}

int Bridge::GetEffectiveBrickRequirementForFaction(int factionId) {
    int run = GetFactionLastStep(factionId, 0);
    // With nobody on board, the need is whatever lies beyond the faction's own run from step 0.
    int base = std::clamp(maxSteps - run, 0, maxSteps);
    if (playersOnBoard.empty()) return base;
    int reach = 0;
    for (const engine::Ref<PlayerCharacter>& ref : playersOnBoard) {
        PlayerCharacter* other = ref.Get();
        if (!other || other->factionId == factionId) continue;
        // How far a rival could get: the end of its run from where it stands, plus one step for
        // each brick it carries.
        reach = std::max(reach, other->bricksTotalCount() + GetFactionLastStep(other->factionId, other->bridgeStep));
    }
    int s = std::clamp(reach, 0, maxSteps);
    // Counts the steps from the rivals' reach onwards that the faction does not own yet. With 20
    // steps, a rival whose run ends at 8 and who carries 5 bricks reaches 13; if the faction owns
    // nothing beyond that, it needs 7.
    return std::clamp(maxSteps - s - GetStepCount(factionId, false, s), 0, maxSteps);
}

engine::Vector3 Bridge::GetEntranceWaypointPos() const {
    if (entranceWayPoint) return entranceWayPoint->transform()->position();
    // With no waypoint set, the racers aim half a unit above the floor and a little in front of
    // the first step.
    return transform()->TransformPoint({0.0f, 0.5f, -autoWaypointOffset});
}

engine::Vector3 Bridge::GetExitWaypointPos() const {
    // A waypoint that was set wins over the gate, and the gate over the bridge's calculated end.
    if (exitWayPoint) return exitWayPoint->transform()->position();
    if (exitGate) return exitGate->transform()->TransformPoint({0.0f, 0.5f, autoWaypointOffset});
    return transform()->TransformPoint({0.0f, elevationEnd + 0.5f, bridgeLen + autoWaypointOffset});
}

void Bridge::AddTriggerBox(engine::Transform* parent, const Vector3& from, const Vector3& to, float extraBack) {
    Vector3 along = to - from;
    float length = along.magnitude();
    // Two equal points give no direction to divide out, so no box is made; the test also turns
    // away NaN.
    if (!(length > 0.0f)) return;
    Vector3 dir = along / length;
    Vector3 start = from - dir * extraBack;
    float total = length + extraBack;
    engine::GameObject* box = engine::GameObject::Create("triggerVolume", parent);
    box->SetLayer(GameLayers::TRIGGER_VOLUME);
    engine::Transform* tr = box->transform();
    // The box grows backwards only. From z 0 to 8 with 1 extra, it is 9 long and centred at z 3.5,
    // so it still ends at 8.
    tr->SetLocalPosition(start + dir * (total * 0.5f));
    tr->SetLocalRotation(Quaternion::LookRotation(dir, Vector3::up()));
    auto* collider = box->AddComponent<engine::BoxCollider>();
    collider->SetIsTrigger(true);
    float height = triggerVolumeHeight + TRIGGER_DEPTH_BELOW;
    collider->SetSize({bridgeWidth + TRIGGER_SIDE_MARGIN, height, total});
    // The box reaches 0.5 below the path and triggerVolumeHeight above it: with a height of 3 it
    // is 3.5 tall and centred at 1.25.
    collider->SetCenter({0.0f, height * 0.5f - TRIGGER_DEPTH_BELOW, 0.0f});
}

void Bridge::CreateTriggerVolumes() {
    // Volumes from an earlier call are removed at once, so a repeated call replaces them instead
    // of adding a second set.
    if (engine::Transform* old = transform()->Find(TRIGGER_VOLUMES_NAME))
        engine::Object::DestroyImmediate(old->gameObject());
    engine::GameObject* root = engine::GameObject::Create(TRIGGER_VOLUMES_NAME, transform());
    root->SetLayer(GameLayers::TRIGGER_VOLUME);
    engine::Transform* parent = root->transform();
    if (!isCurved()) {
        AddTriggerBox(parent, Vector3::zero(), Vector3(0.0f, elevationEnd, bridgeLen), triggerVolumeLead);
        return;
    }
    const engine::BezierPath* path = spline.Get();
    // A path of 10 is cut into 4 stretches. There are at least 2, so that a short curve still
    // bends, and at most 32, so beyond a length of 96 the stretches grow longer than 3.
    int stretches = std::clamp(engine::Mathf::CeilToInt(path->length() / TRIGGER_STRETCH_LENGTH), 2, 32);
    for (int k = 0; k < stretches; ++k) {
        float t0 = static_cast<float>(k) / static_cast<float>(stretches);
        float t1 = static_cast<float>(k + 1) / static_cast<float>(stretches);
        Vector3 from = transform()->InverseTransformPoint(path->GetPointAtParameter(t0));
        Vector3 to = transform()->InverseTransformPoint(path->GetPointAtParameter(t1));
        // The first box reaches back over the floor by the lead. The others reach back into the
        // box before them, which keeps a racer inside the trigger while it crosses a joint.
        AddTriggerBox(parent, from, to, k == 0 ? triggerVolumeLead : TRIGGER_OVERLAP);
    }
}

}  // namespace Stackfall

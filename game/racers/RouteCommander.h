#pragma once

#include <functional>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPath.h"
#include "game/data/LevelDefinition.h"
#include "game/racers/PlayerCommanderBase.h"

namespace Stackfall {

class Brick;
class Bridge;
class Level;
class LevelFloor;

// The autopilot: steers the human's racer through a whole match without judgement, so a match runs to a
// win with nobody at the stick. On each floor it takes the bridge that needs the fewest of its bricks, collects that many of the bricks
// nearest along the navigation mesh (or all there are), runs to the bridge's entrance, climbs to its exit
// laying them, and on the final floor runs to the finish. Out of bricks on the way up it walks back down
// for more. It plans again after a knock-down, a respawn, a change of the bridge locks, or when it has
// made no headway for a while, and it stands still while no match runs.
class RouteCommander : public engine::Cloneable<RouteCommander, PlayerCommanderBase> {
public:
    enum class Phase { Idle, Collecting, ToEntrance, Climbing, Descending, Exiting, ToFinish, Waiting, Down };

    static constexpr float STALL_TIMEOUT = 3.0f;
    // Bricks nearest in plan view whose paths are measured before choosing; the rest are too far to win.
    static constexpr int BRICK_CANDIDATES = 6;
    // How far along the bridge ahead of the racer it aims while climbing or descending, in steps.
    static constexpr int STEP_LOOKAHEAD = 3;
    // How far off the middle of a bridge the side lanes run.
    static constexpr float LANE_OFFSET = 0.5f;

    float cornerThreshold = 0.3f;
    float goalThreshold = 0.2f;
    // Headway below this much nearer to the goal does not count against the stall clock.
    float progressDistance = 0.25f;
    float waitingReplanInterval = 0.5f;

    RouteCommander();
    // A copy starts with no plan, as a new commander would.
    RouteCommander(const RouteCommander& other);

    // The human steered along the route: the racer's own commander of this kind (added when there is none),
    // enabled and linked; the racer stays the human.
    static RouteCommander* SteerAsAutopilot(PlayerCharacter& chara);
    // The human on the autopilot and the computer racers on their own commander with their level settings:
    // the gameplay mode's commander factory when the human is not at the stick.
    static PlayerCommanderBase* AutopilotCommander(PlayerCharacter* chara,
                                                   const LevelDefinition::PlayerDefinition* def);

    Phase phase() const { return phase_; }
    Bridge* targetBridge() const;
    int bricksWanted() const { return bricksWanted_; }
    // Times it planned again because it made no headway.
    int stallCount() const { return stallCount_; }

    void OnLinkToChara(PlayerCharacter* chara) override;
    void OnLevelReset() override;
    void OnStartGameplay() override;
    void OnLevelEnd(bool victory) override;
    void OnPlayerRespawned() override;
    void OnKnockedDownBySomebody(PlayerCharacter* otherGuy) override;
    void OnGotUpFromKnockDown() override;
    void OnBridgeLockChanged(int mask) override;
    void OnBridgeExited(Bridge* bridge) override;
    void OnLevelFloorEneterd(LevelFloor* floor) override;
    void OnBrickPickedUp(Brick* brick) override;
    void OnFixedUpdateControl() override;

    // Works out the phase afresh from where the racer stands and what it carries.
    void Replan();

private:
    // Every change of phase starts with no arrival and no path.
    void SetPhase(Phase next);
    bool MatchRuns(const PlayerCharacter& chara) const;
    void EnterIdle(PlayerCharacter& chara);
    void PlanOnBridge(PlayerCharacter& chara, Bridge& onBridge);
    void PlanOnFloor(PlayerCharacter& chara, LevelFloor& floor);
    Bridge* ChooseBridge(const PlayerCharacter& chara, const LevelFloor& floor) const;
    // Other racers heading for or standing on the bridge.
    int CrowdOn(const PlayerCharacter& chara, const Bridge& candidate) const;
    Brick* ChooseBrick(PlayerCharacter& chara);
    float PathCost(const engine::Vector3& from, const engine::Vector3& to);

    void Collect(PlayerCharacter& chara);
    void Climb(PlayerCharacter& chara, Bridge& onBridge);
    void Descend(PlayerCharacter& chara, Bridge& onBridge);
    void Exit(PlayerCharacter& chara, Bridge& onBridge);
    void RunToFinish(PlayerCharacter& chara);

    // Path following on the navigation mesh, corner by corner; straight at the goal without a mesh.
    void FollowPath(PlayerCharacter& chara, const engine::Vector3& goal, float threshold);
    void RunStraight(PlayerCharacter& chara, const engine::Vector3& goal, float threshold);
    void SetGoal(const engine::Vector3& goal);
    // A point of the bridge's course at a step, moved sideways onto the racer's lane.
    engine::Vector3 OnLane(Bridge& onBridge, int step) const;
    void OnStalled(PlayerCharacter& chara);
    void WatchProgress(PlayerCharacter& chara);

    Phase phase_ = Phase::Idle;
    engine::Ref<Bridge> bridge_;
    engine::Ref<Brick> brick_;
    engine::Ref<Brick> skippedBrick_;
    // A bridge the racer got stuck on, taken again only when it is the only one left; forgotten on a new
    // floor.
    engine::Ref<Bridge> avoidedBridge_;
    // Across the bridge: 0 in the middle, then one side and the other, to get round racers in the way.
    int lane_ = 0;
    int bricksWanted_ = 0;
    bool arrived_ = false;
    int stallCount_ = 0;
    // The goal the stall clock measures headway towards.
    engine::Vector3 goal_;
    bool hasGoal_ = false;
    float bestDistance_ = 0.0f;
    float stallTime_ = 0.0f;
    float waitTime_ = 0.0f;
    int lastBrickCount_ = -1;
    // The path being followed and the goal it was made for.
    engine::NavMeshPath path_;
    engine::NavMeshPath scratchPath_;
    engine::Vector3 pathGoal_;
    bool hasPath_ = false;
    int corner_ = 0;
    // Made once, so that handing them to the racer every step costs no allocation.
    std::function<void()> onCorner_;
    std::function<void()> onGoal_;
};

}  // namespace Stackfall

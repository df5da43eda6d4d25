#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPath.h"
#include "game/racers/PlayerInputCommander.h"

namespace Stackfall {

class Brick;
class Bridge;
class LevelFloor;
class PlayerCharacter;

// A scripted stand-in for a person at the stick, for balance runs: it moves the stick (through the human's
// own input commander, so touch steering and the snap to bridges are exercised) the way a plain player
// would. It collects bricks until it carries `bricksWanted` or none are left, takes the reachable bridge
// that needs the fewest bricks, walks up it, comes back down when it runs out, and runs to the finish zone
// once its floor has one. Like a person it looks again only now and then: every `reaimInterval` seconds it
// picks its goal afresh and aims at the next corner of the path there.
class HumanProxyCommander : public engine::Cloneable<HumanProxyCommander, PlayerInputCommander> {
public:
    static constexpr int BRICK_CANDIDATES = 4;
    static constexpr int STEP_LOOKAHEAD = 3;

    int bricksWanted = 10;
    float reaimInterval = 0.25f;

    HumanProxyCommander();
    // A copy starts with no aim, as a new one would.
    HumanProxyCommander(const HumanProxyCommander& other);

    void OnLevelReset() override;
    void OnUpdateControl() override;

    // The stick reading that runs the racer towards a world direction in plan view, for this camera.
    static engine::Vector2 StickTowards(const engine::Vector3& direction);

    const engine::Vector3& aim() const { return aim_; }
    bool hasAim() const { return hasAim_; }

private:
    void Reaim(PlayerCharacter& chara);
    bool AimOnBridge(PlayerCharacter& chara, Bridge& onBridge);
    void AimOnFloor(PlayerCharacter& chara, LevelFloor& floor);
    Bridge* ChooseBridge(PlayerCharacter& chara, LevelFloor& floor);
    Brick* ChooseBrick(PlayerCharacter& chara, LevelFloor& floor);
    // The first corner of the way to the goal, or the goal itself when it is the next; false without a
    // complete way there.
    bool AimAlongPath(const engine::Vector3& from, const engine::Vector3& goal);
    float PathLength(const engine::Vector3& from, const engine::Vector3& goal);

    engine::NavMeshPath path_;
    engine::Vector3 aim_;
    bool hasAim_ = false;
    float sinceReaim_ = 0.0f;
};

}  // namespace Stackfall

/*
 * Checks one level from two sides: the numbers in its layout, and the scene built from them with
 * its navigation mesh. Run hands the caller's list to the separate checks through a member that
 * Problem writes to, and each check adds its findings without stopping the others. OnMesh and
 * CompletePath query the current navigation mesh, so the scene must be built before Run. The two
 * static counting methods supply the summary text; ReadjustedCounts alters the scene's bridges, so
 * it belongs after Run.
 */
#include "content/level/LevelContentCheck.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "content/level/BridgeCourse.h"
#include "content/templates/FloorTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/physics/BoxCollider.h"
#include "game/data/GameConstants.h"
#include "game/level/Bridge.h"
#include "game/level/FinishArea.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
#include "game/level/Podium.h"
#include "game/level/PodiumPlace.h"

namespace Stackfall {
namespace {

using engine::Vector3;

constexpr float RAD_TO_DEG = 57.29578f;
// How far a bridge's end may lie from its target floor's edge and top and still count as on it.
constexpr float END_TOLERANCE = 0.35f;

// Prints one decimal for each coordinate, so a point reads like (1.5, 0.0, -3.0) in a problem
// line.
std::string Point(const Vector3& p) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(1);
    text << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return text.str();
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Whether a world point lies inside an enabled box collider.
bool InsideBox(const engine::BoxCollider& box, const Vector3& world) {
    // The test runs in the box's own space, so a turned or scaled box needs no special case. A
    // point exactly on a face counts as inside.
    const Vector3 local = box.transform()->InverseTransformPoint(world) - box.center();
    const Vector3 half = box.size() * 0.5f;
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z;
}

// Places a course point in the world: turned by the bridge's heading, then moved to the bridge's
// start on its floor. The start is a ground position, so its y becomes world z. With the floor at
// (10, 0, 0), start (0, 5) and heading 0, the local point (0, 0, 4) lands at (10, 0, 9).
Vector3 BridgeToWorld(const LevelLayout::Floor& floor, const LevelLayout::Bridge& bridge, const Vector3& local) {
    const Vector3 start = floor.position + Vector3(bridge.start.x, 0.0f, bridge.start.y);
    return start + engine::Quaternion::Euler(0.0f, bridge.heading, 0.0f) * local;
}

// The margin widens the floor's outline only; the height test uses END_TOLERANCE whatever the
// margin. A floor 10 wide centred on x = 0 with a margin of 0.35 accepts x up to 5.35.
bool OnFloorTop(const LevelLayout::Floor& floor, const Vector3& p, float margin) {
    return std::fabs(p.x - floor.position.x) <= floor.size.x * 0.5f + margin &&
           std::fabs(p.z - floor.position.z) <= floor.size.z * 0.5f + margin &&
           std::fabs(p.y - floor.position.y) <= END_TOLERANCE;
}

}  // namespace

LevelContentCheck::LevelContentCheck(const LevelLayout& layout, int racerCount)
    : layout_(layout), racerCount_(racerCount) {}

bool LevelContentCheck::Run(Level* level, std::vector<std::string>& problems) {
    const size_t before = problems.size();
    // Problem writes through this pointer, so the checks below can report only while Run is
    // active; it is cleared again because the list belongs to the caller.
    problems_ = &problems;
    CheckSpawnPoints(level);
    CheckBrickPoints();
    CheckFloorVolumes();
    CheckBridges(level);
    CheckFinish(level);
    CheckPodium(level);
    CheckFallZone();
    CheckTransporters();
    problems_ = nullptr;
    return problems.size() == before;
}

// Applies the difficulty adjustment to the bridges of each floor and records their step counts
// before and after. The target length comes from the bricks available per racer, scaled between
// the easy and the hard multiplier, and the floor's shortest bridge is passed along as the
// reference. The scene's bridges keep the adjusted lengths afterwards.
std::vector<LevelContentCheck::BridgeCount> LevelContentCheck::ReadjustedCounts(Level* level, int racerCount,
                                                                              float difficulty) {
    std::vector<BridgeCount> counts;
    // The racer count is a divisor below, so zero must not get through.
    if (!level || racerCount <= 0) return counts;
    const float d = std::clamp(difficulty, 0.0f, 1.0f);
    for (const engine::Ref<LevelFloor>& floorRef : level->levelFloors) {
        LevelFloor* floor = floorRef.Get();
        if (!floor) continue;
        // Zero means that no bridge with steps has been found yet; bridges without steps are
        // ignored. Counts of 0, 12 and 9 give 9.
        int shortest = 0;
        for (const engine::Ref<Bridge>& b : floor->bridges) {
            const int original = b ? b->GetOriginalStepCount() : 0;
            if (original > 0 && (shortest == 0 || original < shortest)) shortest = original;
        }
        if (shortest == 0) continue;
        // Whole bricks only: 60 points for 8 racers give 7 each. A floor with fewer points than
        // racers still counts as one each.
        const int perRacer = std::max(1, floor->brickSpawnPointCount() / racerCount);
        const float multiplier = GameConstants::bridgeLenMultiplierOnEasy +
                                 (GameConstants::bridgeLenMultiplierOnHard - GameConstants::bridgeLenMultiplierOnEasy) * d;
        const int recommended = static_cast<int>(std::floor(multiplier * static_cast<float>(perRacer)));
        for (const engine::Ref<Bridge>& b : floor->bridges) {
            if (!b) continue;
            BridgeCount count{b->gameObject()->name(), b->GetOriginalStepCount(), 0};
            // A recommendation below the minimum bridge length is raised to it. The authored count
            // was taken just above, and maxSteps is read after the call to get the adjusted one.
            b->ReadjustDifficulty(std::max(recommended, GameConstants::minBridgeLen), shortest);
            count.readjusted = b->maxSteps;
            counts.push_back(count);
        }
    }
    return counts;
}

// First gathers the bridges' trigger volumes from the scene, then tests each spawn point of the
// layout against them and the navigation mesh, and finally looks for racer ids that no spawn point
// covers.
void LevelContentCheck::CheckSpawnPoints(Level* level) {
    std::set<int> ids;
    std::vector<engine::BoxCollider*> volumes;
    // Without a level the loop runs over an empty list, so the checks that need only the layout
    // still take place.
    for (const engine::Ref<Bridge>& bridge : level ? level->bridges : std::vector<engine::Ref<Bridge>>{}) {
        if (!bridge) continue;
        for (engine::BoxCollider* box : bridge->GetComponentsInChildren<engine::BoxCollider>(false)) {
            // A volume is recognised by its trigger flag and by a direct parent named
            // "triggerVolumes"; renaming that object would leave the list empty and the check
            // below without effect.
            if (box->isTrigger() && box->gameObject() != bridge->gameObject() &&
                box->transform()->parent() && box->transform()->parent()->gameObject()->name() == "triggerVolumes") {
                volumes.push_back(box);
            }
        }
    }
    std::string startField;
    for (const LevelLayout::Floor& floor : layout_.floors) {
        if (floor.name == layout_.startingFloor) startField = floor.field;
        for (const LevelLayout::RacerSpawn& spawn : floor.spawnPoints) {
            // Inserting into a set fails for an id that is already there, which reveals the second
            // user of a playerId.
            if (!ids.insert(spawn.playerId).second)
                Problem(spawn.field + ".playerId", std::to_string(spawn.playerId) + " is used by another spawn point");
            // The volume test uses a point 0.9 above the floor, while the walkable test further
            // down uses the floor point itself.
            const Vector3 at = FloorPoint(floor, spawn.position) + Vector3(0.0f, 0.9f, 0.0f);
            for (engine::BoxCollider* box : volumes) {
                if (InsideBox(*box, at)) {
                    Problem(spawn.field, "lies inside the trigger volume of " +
                                             Quoted(box->transform()->parent()->parent()->gameObject()->name()));
                    // One report per spawn point is enough, even where volumes overlap.
                    break;
                }
            }
            if (!OnMesh(FloorPoint(floor, spawn.position), 0.3f)) Problem(spawn.field, "is not on walkable ground");
        }
    }
    // Ids have to cover 0 up to the racer count without gaps, so 8 racers need 0 to 7; higher ids
    // are not reported. A missing id is blamed on the starting floor, or on the floors in general
    // when no floor has the starting name.
    for (int id = 0; id < racerCount_; ++id) {
        if (!ids.count(id)) {
            Problem((startField.empty() ? std::string("floors") : startField + ".spawnPoints"),
                    "no racer spawn point has playerId " + std::to_string(id) + " (the level has " +
                        std::to_string(racerCount_) + " racers)");
        }
    }
}

void LevelContentCheck::CheckBrickPoints() {
    const int needed = MIN_BRICKS_PER_RACER * racerCount_;
    for (const LevelLayout::Floor& floor : layout_.floors) {
        const std::vector<engine::Vector2> points = floor.BrickPositions();
        // Floors that no bridge leaves are exempt from the minimum, but their points still go
        // through the position test below.
        if (!floor.bridges.empty() && static_cast<int>(points.size()) < needed) {
            Problem(floor.field, "has " + std::to_string(points.size()) + " brick spawn points; a floor a bridge leaves needs " +
                                     std::to_string(MIN_BRICKS_PER_RACER) + " per racer, " + std::to_string(needed));
        }
        for (size_t i = 0; i < points.size(); ++i) {
            const Vector3 at = FloorPoint(floor, points[i]);
            // Points are relative to the floor's centre, with y standing for world z. The outline
            // is tested as well as the mesh because a point past the edge could still find
            // walkable ground belonging to something else, such as a bridge ramp.
            const bool onTop = std::fabs(points[i].x) <= floor.size.x * 0.5f && std::fabs(points[i].y) <= floor.size.z * 0.5f;
            if (!onTop || !OnMesh(at, 0.25f)) {
                Problem(floor.field, "brick spawn point " + std::to_string(i) + " at " + Point(at) +
                                         " is not on walkable ground");
            }
        }
    }
}

void LevelContentCheck::CheckFloorVolumes() {
    for (size_t i = 0; i < layout_.floors.size(); ++i) {
        const LevelLayout::Floor& a = layout_.floors[i];
        // Stopping before i compares each pair once and no floor with itself; the later floor of
        // the pair gets the report.
        for (size_t j = 0; j < i; ++j) {
            const LevelLayout::Floor& b = layout_.floors[j];
            // Two volumes are apart as soon as one axis separates them, and touching counts as
            // apart. Floors 10 and 6 wide need 8 between their centres on x. Vertically the fixed
            // volume height is used instead of the floors' own thickness.
            const bool apart = std::fabs(a.position.x - b.position.x) >= 0.5f * (a.size.x + b.size.x) ||
                               std::fabs(a.position.z - b.position.z) >= 0.5f * (a.size.z + b.size.z) ||
                               std::fabs(a.position.y - b.position.y) >= FloorTemplate::VOLUME_HEIGHT;
            if (!apart) Problem(a.field, "its volume overlaps that of floor " + Quoted(b.name));
        }
    }
}

// Judges the layout's bridges by geometry first, then the built bridges by whether a racer can get
// from entrance to exit on the navigation mesh.
void LevelContentCheck::CheckBridges(Level* level) {
    for (const LevelLayout::Floor& floor : layout_.floors) {
        for (const LevelLayout::Bridge& b : floor.bridges) {
            const LevelLayout::Floor* target = layout_.FindFloor(b.target);
            if (!target) continue;
            // A bridge has to lead to a lower tier number; a target on the same tier is rejected
            // too.
            if (target->tier >= floor.tier) {
                Problem(b.field + ".target", Quoted(b.target) + " is on tier " + std::to_string(target->tier) +
                                                 ", not below its own floor's tier " + std::to_string(floor.tier));
            }
            const BridgeCourse course(b);
            const Vector3 start = BridgeToWorld(floor, b, course.start());
            const Vector3 end = BridgeToWorld(floor, b, course.end());
            // The start gets just 0.01 of sideways slack, while the far end may miss its floor's
            // outline by up to END_TOLERANCE.
            if (!OnFloorTop(floor, start, 0.01f)) Problem(b.field + ".start", "does not lie on its floor's top");
            if (!OnFloorTop(*target, end, END_TOLERANCE)) {
                Problem(b.field, "ends at " + Point(end) + " in mid-air, not on floor " + Quoted(b.target));
            }
            const std::vector<Vector3>& p = course.points();
            for (size_t i = 1; i < p.size(); ++i) {
                const Vector3 d = p[i] - p[i - 1];
                const float run = std::sqrt(d.x * d.x + d.z * d.z);
                // Slope is judged leg by leg, so one steep stretch of a curve is found even if the
                // average is gentle. The absolute height makes descents count like climbs: 3 up
                // over 4 along is about 37 degrees. A vertical leg has a run of 0, which atan2
                // turns into 90 degrees.
                if (std::atan2(std::fabs(d.y), run) * RAD_TO_DEG > MAX_WALK_SLOPE) {
                    Problem(b.field, "is steeper than " + std::to_string(static_cast<int>(MAX_WALK_SLOPE)) +
                                         " degrees, too steep to walk");
                    break;
                }
            }
        }
    }
    if (!level) return;
    for (const engine::Ref<Bridge>& ref : level->bridges) {
        Bridge* bridge = ref.Get();
        if (!bridge) continue;
        const std::string field = "bridge " + Quoted(bridge->gameObject()->name());
        const Vector3 entrance = bridge->GetEntranceWaypointPos();
        const Vector3 exit = bridge->GetExitWaypointPos();
        const bool entranceOn = OnMesh(entrance, 0.5f);
        const bool exitOn = OnMesh(exit, 0.5f);
        if (!entranceOn) Problem(field, "its entrance waypoint " + Point(entrance) + " is off the navigation mesh");
        if (!exitOn) Problem(field, "its exit waypoint " + Point(exit) + " is off the navigation mesh");
        // A path is sought only between two waypoints that lie on the mesh, so a stray waypoint is
        // not reported a second time as a missing path.
        if (entranceOn && exitOn && !CompletePath(entrance, exit))
            Problem(field, "no complete path leads from its entrance to its exit");
    }
}

void LevelContentCheck::CheckFinish(Level* level) {
    const LevelLayout::Floor* floor = nullptr;
    // FinishZone also hands back the floor that holds the zone, which is needed because the zone's
    // position is relative to that floor.
    const LevelLayout::Zone* finish = layout_.FinishZone(&floor);
    if (!finish) return;  // the layout's own rules said so
    int finishes = 0;
    // Without a level the count stays 0 and is reported like a missing finish.
    if (level) finishes = static_cast<int>(level->GetComponentsInChildren<FinishArea>(true).size());
    if (finishes != 1) Problem("finish", "the level has " + std::to_string(finishes) + " finish zones; it needs one");
    // The zone's own height is left out, so the goal lies on the floor's top where a path can end.
    const Vector3 goal = floor->position + Vector3(finish->position.x, 0.0f, finish->position.z);
    for (const LevelLayout::Floor& start : layout_.floors) {
        for (const LevelLayout::RacerSpawn& spawn : start.spawnPoints) {
            // Spawn points on all floors are tried, not just those of the starting floor, so a
            // single cut-off one is named.
            if (!CompletePath(FloorPoint(start, spawn.position), goal)) {
                Problem("finish", "no complete path reaches it from racer spawn point " + std::to_string(spawn.playerId) +
                                      " (" + spawn.field + ")");
            }
        }
    }
}

void LevelContentCheck::CheckPodium(Level* level) {
    if (!layout_.podium.present) {
        Problem("podium", "is missing: the racers need a podium to jump to when the match ends");
        return;
    }
    const Podium* podium = level ? level->GetComponentInChildren<Podium>(true) : nullptr;
    if (!podium || !podium->podiumCam) {
        Problem("podium", "the scene holds no podium with a camera");
        return;
    }
    const int places = static_cast<int>(podium->GetComponentsInChildren<PodiumPlace>(true).size());
    // Only too few places are a problem; a podium with more than three passes.
    if (places < 3) Problem("podium.places", "the scene's podium has " + std::to_string(places) + " places; it needs three");
}

// Whatever leaves the floors must die somewhere: one drop zone spans the whole level below its floors.
void LevelContentCheck::CheckFallZone() {
    // The bounds below start from the first floor, so there has to be one.
    if (layout_.floors.empty()) return;
    Vector3 low = layout_.floors[0].position;
    Vector3 high = low;
    for (const LevelLayout::Floor& f : layout_.floors) {
        // Grows a box around all floors. The lower bound includes half of each floor's thickness:
        // a floor at height 0 and 1 thick brings low.y to -0.5.
        low = Vector3::Min(low, f.position - f.size * 0.5f);
        high = Vector3::Max(high, f.position + f.size * 0.5f);
    }
    for (const LevelLayout::Zone& zone : layout_.zones) {
        // Looks at the level-wide zones, not those listed under a floor, and skips finishes and
        // other kill methods.
        if (zone.isFinish() || zone.killMethod != 2) continue;
        // The extents are compared along the world axes, which fits only an unturned zone, so one
        // with a heading does not count. The zone must reach at least to the floors' outer edges
        // on all four sides.
        const bool spans = std::fabs(zone.heading) < 0.01f && zone.position.x - zone.size.x * 0.5f <= low.x &&
                           zone.position.x + zone.size.x * 0.5f >= high.x &&
                           zone.position.z - zone.size.z * 0.5f <= low.z &&
                           zone.position.z + zone.size.z * 0.5f >= high.z;
        // A zone's position is taken as its bottom, so its top is position plus size. With low.y
        // at -0.5, a zone at -10 that is 4 high tops out at -6 and passes; one qualifying zone
        // settles the check.
        if (spans && zone.position.y + zone.size.y < low.y) return;
    }
    Problem("zones", "no Fall death zone (killMethod 2) lies under the whole level, below its lowest floor");
}

// Tallies the layout's items floor by floor and words them as one summary phrase, with singular
// forms where a count is 1. Level-wide zones are not included.
std::string LevelContentCheck::ItemCounts(const LevelLayout& layout) {
    int bombs = 0, slowDowns = 0, water = 0, fire = 0;
    int tokens[4] = {0, 0, 0, 0};
    size_t trampolines = 0;
    size_t slides = 0;
    for (const LevelLayout::Floor& floor : layout.floors) {
        trampolines += floor.trampolines.size();
        slides += floor.slides.size();
        // Any kind other than "bomb" is counted as a slow-down.
        for (const LevelLayout::Obstacle& o : floor.obstacles) (o.kind == "bomb" ? bombs : slowDowns) += 1;
        // The mask keeps the index within the four counters, so a type of 5 would be counted under
        // 1.
        for (const LevelLayout::Pickable& p : floor.pickables) tokens[p.powerUpType & 3] += 1;
        for (const LevelLayout::Zone& z : floor.zones) {
            if (z.isFinish()) continue;
            // Kill method 1 is counted as water and 8 as fire; zones with other methods appear in
            // neither figure.
            if (z.killMethod == 1) ++water;
            if (z.killMethod == 8) ++fire;
        }
    }
    std::ostringstream text;
    text << bombs << (bombs == 1 ? " bomb, " : " bombs, ") << slowDowns
         << (slowDowns == 1 ? " slow-down, " : " slow-downs, ") << (tokens[0] + tokens[1] + tokens[2] + tokens[3])
         << ((tokens[0] + tokens[1] + tokens[2] + tokens[3]) == 1 ? " token (power " : " tokens (power ") << tokens[0] << ", speed " << tokens[1] << ", magnet " << tokens[2] << ", lock "
         << tokens[3] << "), " << water << " water, " << fire << " fire, " << trampolines
         << (trampolines == 1 ? " trampoline, " : " trampolines, ") << slides << (slides == 1 ? " slide" : " slides");
    return text.str();
}

// Tests where trampolines and slides put a racer down. A trampoline's target is relative to the
// floor it points at, whereas a slide's course is relative to the slide, which is itself placed
// relative to its own floor.
void LevelContentCheck::CheckTransporters() {
    for (const LevelLayout::Floor& floor : layout_.floors) {
        for (const LevelLayout::Trampoline& t : floor.trampolines) {
            const LevelLayout::Floor* target = layout_.FindFloor(t.targetFloor);
            // With no such floor there is no landing point to work out, so the trampoline is
            // passed over here.
            if (!target) continue;
            const Vector3 landing = FloorPoint(*target, t.target);
            if (!OnMesh(landing, 0.3f))
                Problem(t.field + ".target", "its landing point " + Point(landing) + " is not on walkable ground");
        }
        for (const LevelLayout::Slide& s : floor.slides) {
            // The end of a slide is its last course point; back() relies on the slide having at
            // least one.
            const Vector3 end = floor.position + s.position + s.points.back();
            if (!OnMesh(end, 0.3f))
                Problem(s.field + ".points", "the course ends at " + Point(end) + ", not on walkable ground");
        }
    }
}

bool LevelContentCheck::OnMesh(const Vector3& position, float tolerance) const {
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(position, hit, 1.0f)) return false;
    const float dx = hit.position.x - position.x;
    const float dz = hit.position.z - position.z;
    return std::sqrt(dx * dx + dz * dz) <= tolerance && std::fabs(hit.position.y - position.y) <= 0.6f;
}

// The status is tested too, because a path calculation can succeed with a partial path that stops
// short of its goal.
bool LevelContentCheck::CompletePath(const Vector3& from, const Vector3& to) const {
    engine::NavMeshPath path;
    return engine::NavMesh::CalculatePath(from, to, path) &&
           path.status() == engine::NavMeshPathStatus::PathComplete;
}

// Floors are placed without rotation, so a ground position is simply added to the floor's
// position, its y going to world z. The result lies at the height of the floor's top.
Vector3 LevelContentCheck::FloorPoint(const LevelLayout::Floor& floor, const engine::Vector2& p) const {
    return floor.position + Vector3(p.x, 0.0f, p.y);
}

// Gives all findings the same shape, layout file, field and text, and may be called only while Run
// has set the list.
void LevelContentCheck::Problem(const std::string& field, const std::string& what) {
    problems_->push_back(layout_.file + ": " + field + ": " + what);
}

}  // namespace Stackfall

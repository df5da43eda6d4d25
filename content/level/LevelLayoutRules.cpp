/*
 * Checks a layout that has been read in against rules that span several items, removes the items
 * that break one and adds a line to the error list. Finish zones are settled first; the remaining
 * zones then become world-space boxes in deathBoxes_, which the later checks query point by point.
 * Those boxes point into the layout's own zone lists, so no step after the collecting may change
 * these lists.
 */
#include "content/level/LevelLayoutRules.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/math/Quaternion.h"

namespace Stackfall {
namespace {

using engine::Vector3;

// Points are tested a little above the surface they stand on, where a racer's feet are.
constexpr float PROBE_HEIGHT = 0.1f;

// Takes a point relative to the floor's position and lifts it by the probe height. Flat 2D
// positions come in as (x, 0, y), since their second coordinate runs along z.
Vector3 OnFloor(const LevelLayout::Floor& floor, float x, float y, float z) {
    return floor.position + Vector3(x, y + PROBE_HEIGHT, z);
}

// The predicates count and report as they go, so their state must live in variables captured by
// reference: remove_if may copy the predicate itself.
template <class T, class Drop>
void EraseIf(std::vector<T>& list, Drop drop) {
    list.erase(std::remove_if(list.begin(), list.end(), drop), list.end());
}

}  // namespace

// Both references are kept, so the layout and the list must outlive this object, and removals
// happen in the caller's layout.
LevelLayoutRules::LevelLayoutRules(LevelLayout& layout, std::vector<std::string>& errors)
    : layout_(layout), errors_(errors) {}

void LevelLayoutRules::Apply() {
    CheckFinishZones();
    CollectDeathBoxes();
    CheckSpawnPoints();
    CheckRespawnPoints();
    CheckItems();
    CheckTrampolines();
    CheckSlides();
    CheckPodium();
}

bool LevelLayoutRules::Inside(const LevelLayout::Zone& zone, const Vector3& zoneOrigin, const Vector3& world) {
    // Turning the offset back by the heading allows a plain test along the zone's own axes,
    // borders included. With size x 4, z 6 and a quarter-turn heading, a point 2.5 away along
    // world x becomes 2.5 along local z, which is within 3; unturned, it would exceed the half
    // width of 2.
    const Vector3 local = engine::Quaternion::Euler(0.0f, -zone.heading, 0.0f) * (world - zoneOrigin);
    return std::fabs(local.x) <= zone.size.x * 0.5f && std::fabs(local.z) <= zone.size.z * 0.5f && local.y >= 0.0f &&
           local.y <= zone.size.y;
}

void LevelLayoutRules::CheckFinishZones() {
    if (layout_.floors.empty()) return;
    bool anyFinal = false;
    for (LevelLayout::Floor& floor : layout_.floors) {
        const bool final = floor.tier == 0;
        anyFinal = anyFinal || final;
        int finishes = 0;
        EraseIf(floor.zones, [&](const LevelLayout::Zone& zone) {
            if (!zone.isFinish()) return false;
            if (!final) {
                Error(zone.field + ".kind", "a finish zone belongs on the final floor (tier 0); \"" + floor.name +
                                                "\" is on tier " + std::to_string(floor.tier));
                return true;
            }
            // The first finish zone in the list stays and later ones on the same floor are
            // dropped.
            if (++finishes == 1) return false;
            Error(zone.field, "the final floor \"" + floor.name + "\" has a finish zone already; it needs one");
            return true;
        });
        if (final && finishes == 0) Error(floor.field + ".zones", "the final floor has no finish zone; it needs one");
    }
    if (!anyFinal) Error("floors", "no floor is on tier 0: the level has no final floor");
}

// Each zone that isn't a finish counts as a death zone. Level zones already hold world positions,
// while a floor's zones are relative to it, so their origin is worked out once here.
void LevelLayoutRules::CollectDeathBoxes() {
    for (const LevelLayout::Zone& zone : layout_.zones) {
        if (!zone.isFinish()) deathBoxes_.push_back({&zone, zone.position});
    }
    for (const LevelLayout::Floor& floor : layout_.floors) {
        for (const LevelLayout::Zone& zone : floor.zones) {
            if (!zone.isFinish()) deathBoxes_.push_back({&zone, floor.position + zone.position});
        }
    }
}

void LevelLayoutRules::CheckSpawnPoints() {
    // Shared by all floors and holding only points that passed, so a rejected point can't push out
    // another. With points at x 0, 1 and 2 in a row, the second goes, and the third stays because
    // it is 2 from the first.
    std::vector<Vector3> kept;
    for (LevelLayout::Floor& floor : layout_.floors) {
        EraseIf(floor.spawnPoints, [&](const LevelLayout::RacerSpawn& spawn) {
            const Vector3 at = OnFloor(floor, spawn.position.x, 0.0f, spawn.position.y);
            if (!KeepOutOfDeath(spawn.field, at)) return true;
            for (const Vector3& other : kept) {
                const float distance = Vector3::Distance(at, other);
                if (distance < MIN_SPAWN_DISTANCE) {
                    // Below 1.5 there is one digit before the decimal point, so four characters
                    // give two decimals, cut and not rounded: 1.499 reads 1.49.
                    Error(spawn.field + ".position", "lies " + std::to_string(distance).substr(0, 4) +
                                                         " from another racer spawn point; they must be " +
                                                         "at least 1.5 apart");
                    return true;
                }
            }
            kept.push_back(at);
            return false;
        });
    }
}

void LevelLayoutRules::CheckRespawnPoints() {
    for (LevelLayout::Floor& floor : layout_.floors) {
        EraseIf(floor.wanderingPoints, [&](const LevelLayout::WanderingPoint& point) {
            // A point without canRespawnHere stays even inside a death zone.
            return point.canRespawnHere &&
                   !KeepOutOfDeath(point.field, OnFloor(floor, point.position.x, 0.0f, point.position.y));
        });
    }
}

void LevelLayoutRules::CheckItems() {
    for (LevelLayout::Floor& floor : layout_.floors) {
        EraseIf(floor.obstacles, [&](const LevelLayout::Obstacle& o) {
            return !KeepOutOfDeath(o.field, OnFloor(floor, o.position.x, o.position.y, o.position.z));
        });
        EraseIf(floor.pickables, [&](const LevelLayout::Pickable& p) {
            return !KeepOutOfDeath(p.field, OnFloor(floor, p.position.x, p.position.y, p.position.z));
        });
    }
}

void LevelLayoutRules::CheckTrampolines() {
    for (LevelLayout::Floor& floor : layout_.floors) {
        EraseIf(floor.trampolines, [&](const LevelLayout::Trampoline& t) {
            if (!KeepOutOfDeath(t.field, OnFloor(floor, t.position.x, t.position.y, t.position.z))) return true;
            const LevelLayout::Floor* target = layout_.FindFloor(t.targetFloor);
            if (!target) return false;  // the loader has reported it
            // A target floor 20 wide allows x from -9 to 9. On one narrower than 2 the limit is
            // negative, so no landing passes.
            const float halfX = target->size.x * 0.5f - LANDING_EDGE_MARGIN;
            const float halfZ = target->size.z * 0.5f - LANDING_EDGE_MARGIN;
            if (std::fabs(t.target.x) > halfX || std::fabs(t.target.y) > halfZ) {
                Error(t.field + ".target", "lies off the walkable top of \"" + target->name +
                                               "\"; keep it 1 inside its edges");
                return true;
            }
            const Vector3 landing = OnFloor(*target, t.target.x, 0.0f, t.target.y);
            std::string zone = DeathZoneAt(landing);
            if (!zone.empty()) {
                Error(t.field + ".target", "lies inside the death zone " + zone);
                return true;
            }
            zone = JumpCrossesDeath(OnFloor(floor, t.position.x, t.position.y, t.position.z), landing);
            if (zone.empty()) return false;
            Error(t.field + ".target", "the jump crosses the death zone " + zone);
            return true;
        });
    }
}

// The arc rises above the straight line from pad to landing, so a line clear of every zone is a safe jump.
std::string LevelLayoutRules::JumpCrossesDeath(const Vector3& from, const Vector3& to) const {
    constexpr int SAMPLES = 32;
    for (int i = 1; i < SAMPLES; ++i) {
        const std::string zone = DeathZoneAt(Vector3::Lerp(from, to, static_cast<float>(i) / SAMPLES));
        if (!zone.empty()) return zone;
    }
    return {};
}

bool LevelLayoutRules::OnTop(const LevelLayout::Floor& floor, const Vector3& world) const {
    const Vector3 local = world - floor.position;
    // The height may differ from the floor's position by up to 0.5 either way, so a course need
    // not end exactly on the surface.
    return std::fabs(local.x) <= floor.size.x * 0.5f - LANDING_EDGE_MARGIN &&
           std::fabs(local.z) <= floor.size.z * 0.5f - LANDING_EDGE_MARGIN && std::fabs(local.y) <= 0.5f;
}

void LevelLayoutRules::CheckSlides() {
    constexpr int SAMPLES_PER_CURVE = 24;
    for (LevelLayout::Floor& floor : layout_.floors) {
        EraseIf(floor.slides, [&](const LevelLayout::Slide& s) {
            const Vector3 origin = floor.position + s.position;
            // Neighbouring curves share an end point, so the index moves by three: 7 points make
            // curves 0 to 3 and 3 to 6. Adding to c, not subtracting from size(), avoids unsigned
            // wrap-around on a short list.
            for (size_t c = 0; c + 3 < s.points.size(); c += 3) {
                for (int i = 0; i <= SAMPLES_PER_CURVE; ++i) {
                    const float t = static_cast<float>(i) / SAMPLES_PER_CURVE;
                    const float u = 1.0f - t;
                    // Cubic Bézier weights, which always add up to 1; at t = 0.5 they are 1/8,
                    // 3/8, 3/8 and 1/8.
                    const Vector3 at = origin + s.points[c] * (u * u * u) + s.points[c + 1] * (3.0f * u * u * t) +
                                       s.points[c + 2] * (3.0f * u * t * t) + s.points[c + 3] * (t * t * t);
                    const std::string zone = DeathZoneAt(at + Vector3(0.0f, PROBE_HEIGHT, 0.0f));
                    if (zone.empty()) continue;
                    Error(s.field + ".points", "the course crosses the death zone " + zone);
                    return true;
                }
            }
            const LevelLayout::Floor* target = layout_.FindFloor(s.targetFloor);
            // An unknown target floor skips only this test. back() requires a list that isn't
            // empty.
            if (target && !OnTop(*target, origin + s.points.back())) {
                Error(s.field + ".points", "the course ends off the walkable top of \"" + target->name +
                                               "\"; end it on its top, 1 inside its edges");
                return true;
            }
            return false;
        });
    }
}

void LevelLayoutRules::CheckPodium() {
    LevelLayout::Podium& podium = layout_.podium;
    if (!podium.present) return;
    const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, podium.heading, 0.0f);
    std::set<int> numbers;
    EraseIf(podium.places, [&](const LevelLayout::PodiumPlace& place) {
        if (!numbers.insert(place.placeNum).second) {
            Error(place.field + ".placeNum", std::to_string(place.placeNum) + " is used by another place");
            return true;
        }
        const Vector3 at = podium.position + turn * place.position + Vector3(0.0f, PROBE_HEIGHT, 0.0f);
        if (KeepOutOfDeath(place.field, at)) return false;
        // Frees the number again, so a later place with the same number can still take it.
        numbers.erase(place.placeNum);
        return true;
    });
    // Counted after the removals, so dropped places don't help to reach the minimum; the podium
    // itself stays.
    if (static_cast<int>(podium.places.size()) < MIN_PODIUM_PLACES) {
        Error("podium.places", "has " + std::to_string(podium.places.size()) + " sound places; a podium needs at least " +
                                   std::to_string(MIN_PODIUM_PLACES));
    }
}

// Level zones were collected before floor zones, so a point in two overlapping zones is reported
// under the first one collected.
std::string LevelLayoutRules::DeathZoneAt(const Vector3& world) const {
    for (const DeathBox& box : deathBoxes_) {
        if (Inside(*box.zone, box.origin, world)) return box.zone->field;
    }
    return {};
}

bool LevelLayoutRules::KeepOutOfDeath(const std::string& field, const Vector3& world) {
    const std::string zone = DeathZoneAt(world);
    if (zone.empty()) return true;
    Error(field + ".position", "lies inside the death zone " + zone);
    return false;
}

void LevelLayoutRules::Error(const std::string& field, const std::string& what) {
    errors_.push_back(layout_.file + ": " + field + ": " + what);
}

}  // namespace Stackfall

/*
 * Bakes a walkable mesh from the scene's objects and answers path and nearest-point queries on it,
 * with armed obstacles cut out. Queries go through EnsureReady, which bakes when dirty_ is set and
 * works off pending cuts first. FindPolygon then snaps a point to a polygon and leaves the area
 * mask in filter_ for the search that follows. Cut and Uncut only queue changes in the tile cache;
 * FlushObstacles rebuilds the tiles. The queries share filter_ and the scratch buffers, so two
 * must not run at the same time.
 */
#include "engine/navigation/NavMeshSystem.h"

#include <algorithm>
#include <new>
#include <type_traits>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/RecastAlloc.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSource.h"

namespace engine {
namespace {

// The header declares references as unsigned int and their addresses go straight to Detour, so a
// build with 64-bit references must stop here.
static_assert(std::is_same_v<dtPolyRef, unsigned int>, "polygon references are 32 bits");

constexpr int MAX_SEARCH_NODES = 4096;
// One tile cache update rebuilds at most one tile, so a flush can take many rounds; this bounds
// the loop.
constexpr int MAX_FLUSH_ROUNDS = 4096;

void* NavAlloc(size_t size, dtAllocHint) {
    return ::operator new(size, std::nothrow);
}
void* NavAllocRecast(size_t size, rcAllocHint) {
    return ::operator new(size, std::nothrow);
}
void NavFree(void* p) {
    ::operator delete(p);
}

// The libraries allocate through operator new, so that every heap allocation they make is counted with
// the engine's own. Set before their first allocation.
void RouteLibraryAllocations() {
    static const bool routed = [] {
        dtAllocSetCustom(&NavAlloc, &NavFree);
        rcAllocSetCustom(&NavAllocRecast, &NavFree);
        return true;
    }();
    (void)routed;
}

// Detour's polygon flags have 16 bits: a mask of -1 becomes 0xffff and matches any flag, while
// 0x10001 becomes 1.
unsigned short FlagsOfMask(int areaMask) {
    return static_cast<unsigned short>(areaMask & 0xffff);
}

const float* Ptr(const Vector3& v) {
    return &v.x;
}

}  // namespace

NavMeshSystem::NavMeshSystem()
    : filter_(std::make_unique<dtQueryFilter>()),
      polygons_(MAX_PATH_POLYGONS),
      corners_(MAX_CORNERS * 3),
      cornerFlags_(MAX_CORNERS),
      cornerPolygons_(MAX_CORNERS) {
    RouteLibraryAllocations();
    query_ = dtAllocNavMeshQuery();
}

NavMeshSystem::~NavMeshSystem() {
    // The query points into the mesh that data_ owns, so it is freed first.
    dtFreeNavMeshQuery(query_);
    data_.reset();
}

bool NavMeshSystem::Rebuild() {
    NavMeshBuilder builder(settings);
    std::vector<GameObject*> objects;
    GameObject::CollectAll(objects, false);
    for (GameObject* go : objects) {
        for (const auto& component : go->components()) {
            if (auto* source = dynamic_cast<const NavMeshSource*>(component.get()))
                builder.AddSource(*source);
        }
    }
    // Cleared even when the build finds nothing, or each query on a scene without walkable ground
    // would bake again.
    dirty_ = false;
    data_ = builder.Build();
    // The query still points at the mesh just replaced, so it is bound to the new one before any
    // use.
    if (data_ && dtStatusFailed(query_->init(data_->navMesh(), MAX_SEARCH_NODES))) {
        Log::Error("Navigation queries could not start on the baked mesh\n");
        data_.reset();
    }
    // The old refs belong to the replaced tile cache, so they are dropped, not removed. Carves are
    // computed again because settings may have changed; an obstacle that no longer resolves keeps
    // its last carve.
    for (Armed& armed : obstacles_) {
        armed.ref = 0;
        if (NavMeshObstacle* obstacle = armed.obstacle.Get()) armed.carve = CarveOf(*obstacle);
        Cut(armed);
    }
    return data_ != nullptr;
}

bool NavMeshSystem::hasMesh() {
    return EnsureReady();
}

int NavMeshSystem::polygonCount() {
    return EnsureReady() ? data_->polygonCount() : 0;
}

bool NavMeshSystem::EnsureReady() {
    if (dirty_) Rebuild();
    if (!data_) return false;
    FlushObstacles();
    return true;
}

bool NavMeshSystem::FindPolygon(const Vector3& position, const Vector3& extents, int areaMask,
                                unsigned int& polygon, Vector3& nearest) {
    filter_->setIncludeFlags(FlagsOfMask(areaMask));
    polygon = 0;
    float point[3];
    if (dtStatusFailed(
            query_->findNearestPoly(Ptr(position), Ptr(extents), filter_.get(), &polygon, point))) {
        return false;
    }
    // Detour reports success for a search box without a matching polygon, and gives reference 0.
    if (polygon == 0) return false;
    nearest = Vector3(point[0], point[1], point[2]);
    return true;
}

bool NavMeshSystem::FindNearest(const Vector3& position, const Vector3& extents, int areaMask,
                                Vector3& nearest) {
    unsigned int polygon = 0;
    return EnsureReady() && FindPolygon(position, extents, areaMask, polygon, nearest);
}

bool NavMeshSystem::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path, int areaMask) {
    path.ClearCorners();
    if (!EnsureReady()) return false;
    unsigned int startPoly = 0, endPoly = 0;
    Vector3 start, end;
    if (!FindPolygon(from, QUERY_EXTENTS, areaMask, startPoly, start) ||
        !FindPolygon(to, QUERY_EXTENTS, areaMask, endPoly, end)) {
        return false;
    }
    int polygonCount = 0;
    const dtStatus found = query_->findPath(startPoly, endPoly, Ptr(start), Ptr(end), filter_.get(),
                                            polygons_.data(), &polygonCount, MAX_PATH_POLYGONS);
    if (dtStatusFailed(found) || polygonCount == 0) return false;
    // findPath also succeeds when the goal is out of reach, so the last polygon tells a complete
    // path from a partial one.
    const unsigned int last = polygons_[static_cast<size_t>(polygonCount - 1)];
    const bool complete = last == endPoly;
    // A partial path ends at the point of its last polygon nearest the goal.
    if (!complete) query_->closestPointOnPoly(last, Ptr(to), &end.x, nullptr);
    int cornerCount = 0;
    const int room = std::min(path.capacity(), MAX_CORNERS);
    // Pulls the corridor of polygons tight, keeping the points where the path turns: three
    // polygons in an open line give two corners, the start and the end.
    query_->findStraightPath(Ptr(start), Ptr(end), polygons_.data(), polygonCount, corners_.data(),
                             cornerFlags_.data(), cornerPolygons_.data(), &cornerCount, room, 0);
    if (cornerCount == 0) return false;
    std::span<Vector3> out = path.writableBuffer();
    for (int i = 0; i < cornerCount; ++i) {
        const float* c = &corners_[static_cast<size_t>(i) * 3];
        out[static_cast<size_t>(i)] = Vector3(c[0], c[1], c[2]);
    }
    path.SetResult(cornerCount, complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial);
    return true;
}

bool NavMeshSystem::SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance,
                                   int areaMask) {
    hit = NavMeshHit{};
    hit.position = hit.normal = Vector3(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity);
    hit.distance = Mathf::Infinity;
    unsigned int polygon = 0;
    Vector3 nearest;
    const Vector3 extents(maxDistance, maxDistance, maxDistance);
    if (!EnsureReady() || !FindPolygon(position, extents, areaMask, polygon, nearest)) return false;
    const float distance = Vector3::Distance(position, nearest);
    // The search volume is a box whose corners lie beyond maxDistance: with 1, a point offset by
    // (0.9, 0, 0.9) is found, but is about 1.27 away and refused.
    if (distance > maxDistance) return false;
    unsigned short flags = 0;
    data_->navMesh()->getPolyFlags(polygon, &flags);
    hit.position = nearest;
    hit.normal = Vector3::up();
    hit.distance = distance;
    hit.mask = flags;
    hit.hit = true;
    return true;
}

// ---- Obstacles ----

NavMeshObstacle::Carve NavMeshSystem::CarveOf(const NavMeshObstacle& obstacle) const {
    return obstacle.ComputeCarve(settings.agentRadius, settings.agentClimb);
}

void NavMeshSystem::Arm(NavMeshObstacle* obstacle) {
    Armed armed;
    armed.obstacle = obstacle;
    armed.carve = CarveOf(*obstacle);
    Cut(armed);
    obstacles_.push_back(armed);
}

void NavMeshSystem::Disarm(NavMeshObstacle* obstacle) {
    auto it = std::find_if(obstacles_.begin(), obstacles_.end(),
                           [&](const Armed& a) { return a.obstacle.id() == obstacle->instanceId(); });
    if (it == obstacles_.end()) return;
    Uncut(*it);
    obstacles_.erase(it);
}

// Without a mesh the entry just waits with ref 0, and the next bake that yields a mesh cuts it.
void NavMeshSystem::Cut(Armed& armed) {
    if (!data_) return;
    dtTileCache* cache = data_->tileCache();
    const NavMeshObstacle::Carve& c = armed.carve;
    auto add = [&] {
        if (c.box) return cache->addBoxObstacle(Ptr(c.center), Ptr(c.halfExtents), c.yawRadians, &armed.ref);
        // Detour places a cylinder by its base: a centre at y 5 with height 2 gives a base at y 4.
        const Vector3 base(c.center.x, c.center.y - c.height * 0.5f, c.center.z);
        return cache->addObstacle(Ptr(base), c.radius, c.height, &armed.ref);
    };
    dtStatus status = add();
    // The cache's request queue is full; a flush works it off to make room for a second try.
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        FlushObstacles();
        status = add();
    }
    if (dtStatusFailed(status)) {
        armed.ref = 0;
        Log::Error("Navigation obstacle [{0}] could not be armed: more than {1} obstacles\n",
                   armed.obstacle ? armed.obstacle->gameObject()->name() : std::string("?"),
                   settings.maxObstacles);
        return;
    }
    obstaclesPending_ = true;
}

void NavMeshSystem::Uncut(Armed& armed) {
    if (!data_ || armed.ref == 0) return;
    dtTileCache* cache = data_->tileCache();
    dtStatus status = cache->removeObstacle(armed.ref);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        FlushObstacles();
        cache->removeObstacle(armed.ref);
    }
    armed.ref = 0;
    obstaclesPending_ = true;
}

void NavMeshSystem::FlushObstacles() {
    if (!data_ || !obstaclesPending_) return;
    bool upToDate = false;
    for (int round = 0; round < MAX_FLUSH_ROUNDS && !upToDate; ++round) {
        if (dtStatusFailed(data_->tileCache()->update(0.0f, data_->navMesh(), &upToDate))) break;
    }
    obstaclesPending_ = false;
}

void NavMeshSystem::RecutMovedObstacles() {
    for (Armed& armed : obstacles_) {
        NavMeshObstacle* obstacle = armed.obstacle.Get();
        if (!obstacle) continue;
        const NavMeshObstacle::Carve now = CarveOf(*obstacle);
        // Compared with the carve last cut, not with last frame's, so slow drift adds up until it
        // passes the threshold.
        if (!now.Differs(armed.carve, obstacle->carvingMoveThreshold)) continue;
        Uncut(armed);
        armed.carve = now;
        Cut(armed);
    }
}

// ---- Runtime hooks ----

void NavMeshSystem::OnSceneBuilt(Scene&) {
    Rebuild();
}

// Marks the mesh stale and leaves the cost to the next query or scene build, so several unloads in
// a row cost one bake.
void NavMeshSystem::OnSceneUnloading(Scene&) {
    dirty_ = true;
}

void NavMeshSystem::OnEndFrame() {
    // Recutting comes first, so that this frame's moves are in the queue when the flush rebuilds
    // the tiles.
    RecutMovedObstacles();
    FlushObstacles();
}

}  // namespace engine

/*
 * Checks the static mesh queries against small baked levels. Most tests build a floor and walls
 * from box sources, bake them with Rebuild, then ask for a path from south to north and look at
 * its status, its corners and where it crosses the wall line. Sources take effect at a bake,
 * whereas obstacles cut an already baked mesh and need no new Rebuild. Changes to an armed
 * obstacle's scale are picked up when a frame is stepped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationFixture.h"
#include "support/AllocationCounter.h"

namespace {

using engine::NavMesh;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

class NavMeshTest : public stackfall_test::NavigationFixture {
protected:
    // The x at which each stretch of the path crosses the wall line z = 0.
    static std::vector<float> WallCrossings(const NavMeshPath& path) {
        std::vector<float> xs;
        auto c = path.corners();
        for (size_t i = 1; i < c.size(); ++i) {
            // A stretch with both ends on the same side does not cross. A corner exactly at z = 0
            // counts as north, so the two z values differ below and the division is never by zero.
            if ((c[i - 1].z < 0) == (c[i].z < 0)) continue;
            // Share of the stretch that lies before the wall line. From (0, 0, -6) to (4, 0, 2) it
            // is 6 / 8 = 0.75, which gives a crossing at x = 3.
            const float t = -c[i - 1].z / (c[i].z - c[i - 1].z);
            xs.push_back(c[i - 1].x + (c[i].x - c[i - 1].x) * t);
        }
        return xs;
    }
    // The object stays inactive until position, heading and size are set, so the obstacle is
    // enabled once with its final shape and not first with its defaults.
    engine::NavMeshObstacle* ObstacleAt(const Vector3& position, const Vector3& size, float yaw = 0) {
        engine::GameObject* go = Make("obstacle");
        go->SetActive(false);  // armed once set up
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles({0, yaw, 0});
        auto* obstacle = go->AddComponent<engine::NavMeshObstacle>();
        obstacle->size = size;
        go->SetActive(true);
        return obstacle;
    }
    const Vector3 south{0, 0, -6};
    const Vector3 north{0, 0, 6};
};

TEST_F(NavMeshTest, APathAroundAWallGoesThroughItsGap) {
    Floor();
    WallWithGap(3, 5);
    ASSERT_TRUE(nav().Rebuild());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(south, north, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // The straight line at x = 0 runs into the wall, so there has to be at least one bend between
    // start and end.
    ASSERT_GE(path.cornerCount(), 3);
    EXPECT_NEAR(path.corners().front().x, south.x, 0.01f);
    EXPECT_NEAR(path.corners().back().z, north.z, 0.01f);
    const std::vector<float> crossings = WallCrossings(path);
    ASSERT_EQ(crossings.size(), 1u);
    EXPECT_GT(crossings[0], 3.0f);
    EXPECT_LT(crossings[0], 5.0f);
}

// An obstacle armed in the gap: with a second gap the next path takes it, without one the path is partial
// and stops on the near side; disarming it opens the first gap again.
TEST_F(NavMeshTest, AnArmedObstacleInTheGapDivertsOrCutsTheNextPath) {
    struct Case {
        bool secondGap;
        NavMeshPathStatus expected;
    } cases[] = {{true, NavMeshPathStatus::PathComplete}, {false, NavMeshPathStatus::PathPartial}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondGap ? "second gap" : "single gap");
        // The old runtime is destroyed before the next one is made, so each case starts without
        // the sources and obstacle of the previous one. nav() looks the system up again on each
        // call and so follows the change.
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        Floor();
        if (c.secondGap) {
            // Three segments leave two openings, x = -8 to -5 and x = 3 to 5.
            Wall(-10, -8);
            Wall(-5, 3);
            Wall(5, 10);
        } else {
            WallWithGap(3, 5);
        }
        ASSERT_TRUE(nav().Rebuild());
        // Spans x = 2.75 to 5.25 and so closes the whole gap from 3 to 5. It is added after the
        // bake, and the query below has to take it into account without another one.
        engine::NavMeshObstacle* obstacle = ObstacleAt({4, 0.5f, 0}, {2.5f, 1, 1});
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(south, north, path));
        EXPECT_EQ(path.status(), c.expected);
        const std::vector<float> crossings = WallCrossings(path);
        if (c.secondGap) {
            ASSERT_EQ(crossings.size(), 1u);
            // Left of -5 means the far opening, as the near one is blocked.
            EXPECT_LT(crossings[0], -5.0f);
        } else {
            EXPECT_TRUE(crossings.empty());
            EXPECT_LT(path.corners().back().z, 0.0f);
        }
        obstacle->SetEnabled(false);
        ASSERT_TRUE(NavMesh::CalculatePath(south, north, path));
        EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
        ASSERT_EQ(WallCrossings(path).size(), 1u);
        // Both openings may be free now, but the one at 3 to 5 is nearer to the straight line, so
        // the path returns to it.
        EXPECT_GT(WallCrossings(path)[0], 3.0f);
    }
}

TEST_F(NavMeshTest, AnObstacleResizedAfterArmingIsCutAgainAtTheEndOfTheFrame) {
    Floor();
    WallWithGap(2, 6);
    ASSERT_TRUE(nav().Rebuild());
    // At full scale it covers x = 1.5 to 6.5, more than the gap from 2 to 6. At zero scale it
    // covers nothing, so the path's status shows which size was last cut.
    engine::NavMeshObstacle* obstacle = ObstacleAt({4, 0.5f, 0}, {5, 1, 1});
    obstacle->transform()->SetLocalScale(Vector3::zero());  // as when it scales in after being armed
    Step();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(south, north, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    obstacle->transform()->SetLocalScale(Vector3::one());
    Step();
    ASSERT_TRUE(NavMesh::CalculatePath(south, north, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
}

TEST_F(NavMeshTest, ABoxObstacleTurnsWithItsObjectsHeading) {
    Floor();
    ASSERT_TRUE(nav().Rebuild());
    ObstacleAt({0, 0.5f, 0}, {8, 1, 0.5f}, 45);  // its local x runs along (1, 0, -1)
    engine::NavMeshHit hit;
    // Both points are about 2.83 from the centre. This one lies along the box's long side, within
    // its half length of 4; the other lies across it, far beyond the half thickness of 0.25.
    EXPECT_FALSE(NavMesh::SamplePosition({2, 0, -2}, hit, 0.2f));
    EXPECT_TRUE(NavMesh::SamplePosition({2, 0, 2}, hit, 0.2f));
}

TEST_F(NavMeshTest, APathQueryAllocatesNothing) {
    Floor();
    WallWithGap(3, 5);
    ObstacleAt({-6, 0.5f, 3}, {1, 1, 1});
    ASSERT_TRUE(nav().Rebuild());
    NavMeshPath path(100);
    ASSERT_TRUE(NavMesh::CalculatePath(south, north, path));  // settles the obstacle first
    engine::NavMeshHit hit;
    // Counting starts here, after the path has its storage and the first query has run, so neither
    // is included.
    stackfall_test::AllocationCounter counter;
    for (int i = 0; i < 10; ++i) {
        NavMesh::CalculatePath(south + Vector3(i * 0.5f, 0, 0), north, path);
        NavMesh::SamplePosition(north, hit, 1.0f);
    }
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshTest, CornersBeyondThePathsCapacityAreDropped) {
    Floor();
    WallWithGap(3, 5);
    ASSERT_TRUE(nav().Rebuild());
    NavMeshPath full;
    ASSERT_TRUE(NavMesh::CalculatePath(south, north, full));
    NavMeshPath two(2);
    ASSERT_TRUE(NavMesh::CalculatePath(south, north, two));
    ASSERT_EQ(two.cornerCount(), 2);
    // The second corner is the first bend, not the goal: a short path keeps the leading corners
    // and does not save room for the end.
    EXPECT_EQ(two.corners()[1], full.corners()[1]);
    Vector3 buffer[1];
    EXPECT_EQ(full.GetCornersNonAlloc(buffer), 1);
    EXPECT_EQ(buffer[0], full.corners()[0]);
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestSurfaceOfItsArea) {
    Floor();
    Box("deck", {6, 2.9f, 6}, {6, 0.2f, 6});     // a second storey over the floor's corner, top at y = 3
    // Mud covers z = -17 to -11 and the floor ends at z = -10. The sample at z = -14 is thus 4
    // away from the floor, out of reach of the 1.0 search, so masking out area 2 leaves nothing to
    // find.
    Box("mud", {-6, -0.5f, -14}, {6, 1, 6}, 2);  // area 2, next to the floor
    Box("pit", {-6, -0.5f, 14}, {6, 1, 6}, NavMesh::NOT_WALKABLE_AREA);
    ASSERT_TRUE(nav().Rebuild());
    struct Case {
        const char* what;
        Vector3 position;
        int mask;
        bool found;
        float height;
    } cases[] = {
        {"on the floor", {0, 0.3f, 0}, NavMesh::ALL_AREAS, true, 0},
        {"on the deck", {6, 3.3f, 6}, NavMesh::ALL_AREAS, true, 3},
        {"under the deck", {6, 0.3f, 6}, NavMesh::ALL_AREAS, true, 0},
        {"far above", {0, 8, 0}, NavMesh::ALL_AREAS, false, 0},
        {"mud with every area", {-6, 0.3f, -14}, NavMesh::ALL_AREAS, true, 0},
        {"mud with area 2", {-6, 0.3f, -14}, 1 << 2, true, 0},
        {"mud without area 2", {-6, 0.3f, -14}, 1 << 0, false, 0},
        {"not walkable", {-6, 0.3f, 14}, NavMesh::ALL_AREAS, false, 0},
    };
    for (const Case& c : cases) {
        engine::NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.position, hit, 1.0f, c.mask), c.found) << c.what;
        // The flag in the hit has to follow the return value on a miss as well. The position and
        // distance are checked only after a find.
        EXPECT_EQ(hit.hit, c.found) << c.what;
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.y, c.height, 0.2f) << c.what;
        EXPECT_LE(hit.distance, 1.0f) << c.what;
    }
}

TEST_F(NavMeshTest, NothingWalkableMeansNoMeshAndInvalidPaths) {
    Box("wall", {0, 1, 0}, {0.2f, 2, 0.2f});  // too narrow for the agent once eroded
    EXPECT_FALSE(nav().Rebuild());
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath(south, north, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_EQ(path.cornerCount(), 0);
}

TEST_F(NavMeshTest, AnAgentTooWideForATileIsReported) {
    Floor();
    // A 20 wide floor would vanish under this radius anyway, so the false result alone proves
    // little; the logged error is what sets this case apart from a level with nothing walkable.
    nav().settings.agentRadius = 20.0f;  // 134 cells of erosion leave no room in a tile
    EXPECT_FALSE(nav().Rebuild());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "agent radius 20 is 134 cells, too wide for a tile"));
}

TEST_F(NavMeshTest, BadSourcesAreReportedByName) {
    Floor();
    struct Case {
        std::vector<int> indices;
        int area;
        const char* message;
    } cases[] = {
        {{0, 1}, 0, "Navigation source [bad] has 2 indices, not a multiple of 3"},
        {{0, 1, 7}, 0, "Navigation source [bad] index 2 is 7, outside 0..2"},
        {{0, 1, 2}, 40, "Navigation source [bad] has area 40, outside 0..15"},
    };
    for (const Case& c : cases) {
        // Without this, a message left by an earlier case could satisfy the check.
        log.Clear();
        engine::NavMeshSource* bad = Box("bad", {0, 0, 0}, {1, 1, 1}, c.area);
        bad->shape = engine::NavMeshSourceShape::Triangles;
        // Three vertices allow the indices 0 to 2. The last case uses a valid triangle, so that
        // its area is the only thing wrong with it.
        bad->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
        bad->indices = c.indices;
        EXPECT_TRUE(nav().Rebuild());  // the rest of the level still bakes
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message)) << c.message;
        // Removed at once, so that the next bake holds a single bad source again.
        engine::Object::DestroyImmediate(bad->gameObject());
    }
}

}  // namespace

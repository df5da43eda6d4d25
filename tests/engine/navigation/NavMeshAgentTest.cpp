/*
 * Checks how an agent gets onto a baked mesh, leaves it and plans paths over it. Sources such as
 * the floor are baked by Rebuild or by a scene load, and an agent looks for the mesh at the moment
 * it is enabled. The order of the two therefore matters: an agent enabled after the bake is placed
 * by itself, while one enabled before it is put there with Warp.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationFixture.h"

namespace {

using engine::NavMeshAgent;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

class NavMeshAgentTest : public stackfall_test::NavigationFixture {
protected:
    // The position is set before the component is added, because adding it to an active object
    // enables the agent at once, and it is placed from where the object stands then. The warning
    // test expects this object name in its message.
    NavMeshAgent* Agent(const Vector3& at) {
        engine::GameObject* go = Make("racer");
        go->transform()->SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
};

TEST_F(NavMeshAgentTest, AnEnabledAgentIsPlacedOnTheMeshAndWarpsWithoutMovingItsObjectWhenAsked) {
    Floor();
    nav().Rebuild();
    NavMeshAgent* agent = Agent({1, 0, 1});
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->nextPosition().x, 1, 0.01f);
    EXPECT_EQ(agent->transform()->position(), Vector3(1, 0, 1));  // placing does not move the object
    agent->updatePosition = false;
    EXPECT_TRUE(agent->Warp({-4, 0.5f, 3}));
    EXPECT_NEAR(agent->nextPosition().x, -4, 0.01f);
    EXPECT_NEAR(agent->nextPosition().y, 0, 0.2f);
    EXPECT_EQ(agent->transform()->position(), Vector3(1, 0, 1));
    // x = 40 is far beyond the floor's edge at 10. A failed warp also takes the agent off the
    // mesh, which is why the path query below is invalid.
    EXPECT_FALSE(agent->Warp({40, 0, 0}));
    EXPECT_FALSE(agent->isOnNavMesh());
    NavMeshPath path;
    EXPECT_FALSE(agent->CalculatePath({0, 0, 5}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    agent->updatePosition = true;
    EXPECT_TRUE(agent->Warp({2, 0.5f, 2}));
    EXPECT_NEAR(agent->transform()->position().z, 2, 0.01f);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, AnAgentPathsFromWhereItStandsAndReportsUnreachableIslandsAsPartial) {
    Floor();
    // The island spans z = 13 to 19 and the floor ends at z = 10, so no walkable surface joins
    // them.
    Box("island", {0, -0.5f, 16}, {6, 1, 6});
    nav().Rebuild();
    NavMeshAgent* agent = Agent({0, 0, -5});
    NavMeshPath path;
    ASSERT_TRUE(agent->CalculatePath({5, 0, 5}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(path.corners().front().z, -5, 0.01f);
    // A partial path still counts as success; only the status tells that the goal was not reached.
    ASSERT_TRUE(agent->CalculatePath({0, 0, 16}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners().back().z, 10.0f);
}

TEST_F(NavMeshAgentTest, AnAgentFarFromAnExistingMeshIsReportedWhenEnabled) {
    Agent({0, 0, 0});  // no mesh at all: nothing to say
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    Floor();
    nav().Rebuild();
    NavMeshAgent* far = Agent({0, 10, 0});
    EXPECT_FALSE(far->isOnNavMesh());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Navigation agent [racer] is not close enough to the navigation mesh"));
}

// The mesh is baked after a scene is built and before its objects wake, from active sources only;
// agents of that scene are on it when they are enabled, and the next scene brings its own mesh.
TEST_F(NavMeshAgentTest, LoadingASceneBakesItsActiveSourcesBeforeItsAgentsAreEnabled) {
    NavMeshAgent* agent = nullptr;
    engine::SceneManager::RegisterScene("NavLevel", [&](engine::Scene&) {
        Floor();
        engine::GameObject* hidden = Box("unbuilt", {0, -0.5f, 16}, {6, 1, 6})->gameObject();
        // Only this box would cover z = 13 to 19, so finding nothing at z = 16 below proves that
        // the inactive source was left out.
        hidden->SetActive(false);
        agent = Agent({2, 0, 2});
    });
    engine::SceneManager::RegisterScene("NavEmpty", [](engine::Scene&) {});
    runtime->GetOrAddSystem<engine::NavMeshSystem>();
    ASSERT_TRUE(engine::SceneManager::LoadScene("NavLevel"));
    EXPECT_TRUE(agent->isOnNavMesh());
    engine::NavMeshHit hit;
    EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 0, 16}, hit, 0.5f));
    ASSERT_TRUE(engine::SceneManager::LoadScene("NavEmpty"));
    EXPECT_FALSE(nav().hasMesh());
    // The NavLevel builder holds a reference to the local agent pointer, so it must not stay
    // registered once this body ends.
    engine::SceneManager::UnregisterScene("NavLevel");
    engine::SceneManager::UnregisterScene("NavEmpty");
}

TEST_F(NavMeshAgentTest, InstantiatedSourcesAndAgentsKeepTheirSettings) {
    engine::GameObject* templ = Make("template");
    // Kept inactive so that the template adds nothing to the bake; the surface found below can
    // then only come from the copy.
    templ->SetActive(false);
    auto* source = templ->AddComponent<engine::NavMeshSource>();
    source->size = {20, 1, 20};
    source->area = 3;
    auto* agent = templ->AddComponent<NavMeshAgent>();
    agent->updatePosition = false;
    agent->radius = 0.5f;
    engine::GameObject* copy = engine::Object::Instantiate(templ);
    copy->transform()->SetPosition({0, -0.5f, 0});
    copy->SetActive(true);
    ASSERT_TRUE(nav().Rebuild());
    engine::NavMeshHit hit;
    ASSERT_TRUE(engine::NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f));
    EXPECT_EQ(hit.mask, 1 << 3);
    auto* agentCopy = copy->GetComponent<NavMeshAgent>();
    EXPECT_FALSE(agentCopy->updatePosition);
    EXPECT_FLOAT_EQ(agentCopy->radius, 0.5f);
    EXPECT_TRUE(agentCopy->Warp({0, 0, 0}));
}

}  // namespace

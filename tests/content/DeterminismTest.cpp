// Seeded runs repeat exactly: the same world, built twice in fresh runtimes and run alike, hashes the same
// bit for bit. Matches and the simulator extend this with their own scripted runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Runtime.h"
#include "scenes/MenuTestFixture.h"
#include "support/PhysicsLevel.h"
#include "support/WorldHash.h"

namespace {

using stackfall_test::WorldHash;

class DeterminismTest : public stackfall_test::MenuTestFixture {
protected:
    // Runs the script in a fresh, seeded runtime and returns the hash of the world after each of its steps,
    // folded into one; a run that parts from another at any step hashes differently.
    uint64_t Run(const std::function<void(const std::function<void()>&)>& script) {
        runtime.reset();
        engine::Application::ResetLifecycle();
        engine::Random::InitState(SEED);
        runtime = std::make_unique<engine::Runtime>();
        WorldHash trail;
        script([&] { trail.Add(WorldHash::Of(*runtime)); });
        return trail.value();
    }

    // The physics level of the benchmarks: racers casting, overlapping and running through bricks.
    uint64_t RunPhysicsLevel(int steps) {
        return Run([&](const std::function<void()>& check) {
            stackfall_test::PhysicsLevel::Build();
            for (int i = 0; i < steps; ++i) {
                runtime->Frame(stackfall_test::PhysicsLevel::STEP);
                if (i % 25 == 24 || i == steps - 1) check();
            }
        });
    }

    // The real menu, each run on a data folder of its own, through a few screens and back.
    uint64_t RunMenu() {
        return Run([&](const std::function<void()>& check) {
            stackfall_test::TempDir data;
            engine::Application::SetPersistentDataPath(data.path());
            Start();
            driver.Type(NAME_FIELD, "Ann");
            for (const char* button : {PLAY, TO_MAP_LIST, MAP_LIST_BACK, TO_RANKING, RANKING_BACK, MAP_BACK}) {
                EXPECT_TRUE(driver.Press(button)) << button;
                check();
                driver.Seconds(0.5f);
                check();
            }
            runtime.reset();
            engine::Application::SetPersistentDataPath(dir.path());
        });
    }
};

TEST_F(DeterminismTest, ThePhysicsLevelRepeatsBitForBit) {
    const uint64_t first = RunPhysicsLevel(150);
    EXPECT_EQ(RunPhysicsLevel(150), first);
    EXPECT_NE(RunPhysicsLevel(149), first) << "the hash sees the racers move";
}

TEST_F(DeterminismTest, AScriptedMenuRunRepeatsBitForBit) {
    const uint64_t first = RunMenu();
    EXPECT_EQ(RunMenu(), first);
}

// Any change of a single bit of a pose, or of the order of objects, shows in the hash.
TEST_F(DeterminismTest, TheHashSeesEveryBitOfAPoseAndTheOrderOfObjects) {
    engine::GameObject* a = Make("A");
    engine::GameObject* b = Make("B");
    const uint64_t before = WorldHash::Of(*runtime);
    a->transform()->SetLocalScale(engine::Vector3(1.0f, std::nextafter(1.0f, 2.0f), 1.0f));
    const uint64_t scaled = WorldHash::Of(*runtime);
    EXPECT_NE(scaled, before);
    a->transform()->SetLocalScale(engine::Vector3::one());
    EXPECT_EQ(WorldHash::Of(*runtime), before);
    b->transform()->SetAsFirstSibling();
    EXPECT_NE(WorldHash::Of(*runtime), before);
}

}  // namespace

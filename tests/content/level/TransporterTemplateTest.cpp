/*
 * Builds a trampoline and a slide onto a bare floor object and checks the parts and sounds that
 * come with them. The trampoline is returned by its builder and inspected through its children,
 * while the slide's drivers are found again by searching the floor. Neither test steps the
 * runtime.
 */
#include <gtest/gtest.h>

#include "content/templates/SlideTemplate.h"
#include "content/templates/TrampolineTemplate.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/AIWayPoint.h"
#include "game/level/GameLayers.h"
#include "game/level/SlideDriver.h"
#include "game/level/Trampoline.h"
#include "support/RuntimeFixture.h"

namespace stackfall_test {
namespace {

using engine::Vector3;

class TransporterTemplateTest : public RuntimeFixture {};

// The pad: a solid mat a racer can come down on, a launch volume wider than it (so a running racer is
// thrown before the mat stops it), the boing for the racer and a rattle from the pad itself.
TEST_F(TransporterTemplateTest, ThePadIsSolidInsideItsLaunchVolumeAndRattlesOnLaunch) {
    engine::GameObject* floor = Make("Floor");
    auto* target = Make("Target")->AddComponent<Stackfall::AIWayPoint>();
    Stackfall::Trampoline* tramp = Stackfall::TrampolineTemplate::Build(floor, Vector3(1.0f, 0.0f, 2.0f), target, 14.0f);
    ASSERT_NE(tramp->jumpSound, nullptr);

    const engine::BoxCollider* solid = nullptr;
    // Only a non-trigger box on the ground layer counts as the mat. If several match, the last one
    // found is measured.
    for (const engine::BoxCollider* box : tramp->GetComponentsInChildren<engine::BoxCollider>(true)) {
        if (!box->isTrigger() && box->gameObject()->layer() == Stackfall::GameLayers::GROUND) solid = box;
    }
    ASSERT_NE(solid, nullptr);
    // The cast gives null when the launch trigger is not a box, and the assertion then stops the
    // test before its size is read.
    auto* launch = dynamic_cast<const engine::BoxCollider*>(tramp->launchTrigger.Get());
    ASSERT_NE(launch, nullptr);
    EXPECT_LT(solid->size().x, launch->size().x);
    EXPECT_LT(solid->size().z, launch->size().z);

    engine::AudioSource* speaker = tramp->GetComponentInChildren<engine::AudioSource>(true);
    ASSERT_NE(speaker, nullptr);
    EXPECT_FALSE(speaker->isPlaying());
    // Raising the event by hand replaces a real launch. The speaker was checked as silent just
    // before, so playing now must come from this event.
    tramp->onLaunch.Raise();
    EXPECT_TRUE(speaker->isPlaying());
}

TEST_F(TransporterTemplateTest, EverySledWhooshesAlongAndLandsWithASound) {
    engine::GameObject* floor = Make("Floor");
    Stackfall::LevelLayout::Slide layout;
    // A straight descent, dropping 1 for every 4 travelled along negative z, from the origin to y
    // -3 at z -12.
    layout.points = {Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, -1.0f, -4.0f), Vector3(0.0f, -2.0f, -8.0f),
                     Vector3(0.0f, -3.0f, -12.0f)};
    layout.drivers = 2;
    Stackfall::SlideTemplate::Build(layout, floor);
    const auto drivers = floor->GetComponentsInChildren<Stackfall::SlideDriver>(true);
    // The count is asserted first because the loop below would pass without checking anything if
    // no driver were found.
    ASSERT_EQ(drivers.size(), 2u);
    for (const Stackfall::SlideDriver* driver : drivers) {
        EXPECT_NE(driver->slideSound, nullptr);
        EXPECT_NE(driver->slideEndSound, nullptr);
        EXPECT_TRUE(driver->soundSource);
    }
}

}  // namespace
}  // namespace stackfall_test

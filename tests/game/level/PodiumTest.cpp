/*
 * Checks that a podium finds and switches off a camera in its inactive children, and that podium
 * places sort by active state and then by number. Compare() returns -1, 0 or 1, with -1 meaning
 * that the first place comes earlier.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/render/Camera.h"
#include "game/level/Podium.h"
#include "game/level/PodiumPlace.h"
#include "support/RuntimeFixture.h"

namespace stackfall_test {
namespace {

using namespace Stackfall;

class PodiumTest : public RuntimeFixture {
protected:
    PodiumPlace* Place(int num, bool active) {
        engine::GameObject* go = Make("Place");
        PodiumPlace* place = go->AddComponent<PodiumPlace>();
        place->placeNum = num;
        go->SetActive(active);
        return place;
    }
};

TEST_F(PodiumTest, ThePodiumFindsItsHiddenCameraAndKeepsItFromRendering) {
    engine::GameObject* root = Make("Podium");
    // Kept inactive until the camera child exists and the podium is added, so nothing initialises
    // on a half-built tree.
    root->SetActive(false);
    engine::GameObject* camObject = Make("cam", root);
    camObject->SetActive(false);
    auto* cam = camObject->AddComponent<engine::Camera>();
    auto* podium = root->AddComponent<Podium>();
    root->SetActive(true);
    podium->InitComponent();
    EXPECT_EQ(podium->podiumCam.Get(), cam);
    EXPECT_FALSE(cam->enabled());
}

TEST_F(PodiumTest, PlacesSortActiveFirstThenByNumberWithoutOverflow) {
    struct Case {
        int a;
        bool aActive;
        int b;
        bool bActive;
        int expected;
    };
    // Activity outweighs the number: active 5 comes before inactive 0. The INT_MIN and INT_MAX
    // rows rule out comparing by subtraction, where INT_MIN - INT_MAX overflows and would
    // typically wrap to 1 instead of giving a negative result.
    const Case cases[] = {
        {0, true, 1, true, -1},       {2, true, 1, true, 1},          {1, true, 1, true, 0},
        {5, true, 0, false, -1},      {0, false, 5, true, 1},         {3, false, 1, false, 1},
        {INT_MIN, true, INT_MAX, true, -1}, {INT_MAX, true, INT_MIN, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        EXPECT_EQ(PodiumPlace::Compare(Place(c.a, c.aActive), Place(c.b, c.bActive)), c.expected);
    }
}

}  // namespace
}  // namespace stackfall_test

/*
 * Tests the map picture without the application scene. The first test copies a built template,
 * hands it a map definition through InitMap and checks how markers are matched to levels. The
 * second needs no scene objects and checks the positions the template computes.
 */
#include <gtest/gtest.h>

#include "content/templates/MapPictureTemplate.h"
#include "engine/core/GameObject.h"
#include "game/app/MapLevelMarker.h"
#include "game/app/MapUI.h"
#include "game/data/MapDefinition.h"
#include "support/RuntimeFixture.h"

namespace {

using Stackfall::MapDefinition;
using Stackfall::MapPictureTemplate;
using Stackfall::UI::MapLevelMarker;
using Stackfall::UI::MapUI;

class MapPictureTest : public stackfall_test::RuntimeFixture {};

TEST_F(MapPictureTest, MarkersBeyondTheMapsLevelsAreLoggedAndHidden) {
    MapDefinition map;
    map.displayName = "Small";
    map.levels.resize(5);
    map.Init(10);
    // Seven markers for five levels leave ids 5 and 6 without a level.
    engine::GameObject* copy = engine::Object::Instantiate(MapPictureTemplate::Build("Small", 7, 0));
    copy->SetActive(true);
    MapUI* ui = copy->GetComponent<MapUI>();
    ui->InitMap(nullptr, &map);

    ASSERT_EQ(ui->levelMarkers.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        MapLevelMarker* marker = ui->levelMarkers[i].Get();
        EXPECT_EQ(marker->mapLevelId, i);
        // Ids count from 0 and names from 1, so "Level-6" has id 5 and is the first one hidden.
        EXPECT_EQ(marker->gameObject()->activeSelf(), i < 5) << i;
        if (i < 5) {
            EXPECT_EQ(marker->globalLevelId, 10 + i);
        }
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Marker [Level-6] id:5 is not found in map definition's level list!!"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Marker [Level-7] id:6"));
    // A marker without a level ignores presses.
    ui->levelMarkers[6]->OnButtonClick();
}

TEST_F(MapPictureTest, ThePathWindsUpwardsWithoutMarkersOverlapping) {
    for (int count : {1, 5, 12}) {
        for (int i = 0; i < count; ++i) {
            const engine::Vector2 p = MapPictureTemplate::MarkerPosition(i, count);
            // Positions are measured from the picture's centre. 75 is half the distance required
            // between markers below, so a marker 150 across stays inside the edge.
            EXPECT_LT(std::abs(p.x) + 75.0f, MapPictureTemplate::SIZE.x * 0.5f) << count << " " << i;
            EXPECT_LT(std::abs(p.y) + 75.0f, MapPictureTemplate::SIZE.y * 0.5f) << count << " " << i;
            // Looking back at earlier markers covers each pair once; a count of 1 has no pairs.
            for (int j = 0; j < i; ++j) {
                const engine::Vector2 q = MapPictureTemplate::MarkerPosition(j, count);
                EXPECT_GT((p - q).magnitude(), 150.0f) << count << ": " << i << " and " << j;
            }
        }
    }
}

}  // namespace

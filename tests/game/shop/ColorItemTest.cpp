/*
 * Tests choosing a player colour on the wardrobe page: the choice must reach the stored profile,
 * the mark on the buttons and the preview figure alike.
 */
#include "game/shop/ColorItem.h"

#include <gtest/gtest.h>

#include "SkinListScreenFixture.h"

namespace {

using stackfall_test::SkinListScreenFixture;

class ColorItemTest : public SkinListScreenFixture {
protected:
    // Returns -1 when no colour is marked, and fails the test when more than one is.
    int MarkedColor() const {
        int marked = -1;
        for (const Stackfall::ColorItem* item : colors) {
            if (item->selectionOverlay->activeSelf()) {
                EXPECT_EQ(marked, -1) << "two colours marked";
                marked = item->colorId;
            }
        }
        return marked;
    }
};

TEST_F(ColorItemTest, ChoosingAColourRecoloursThePreviewStoresItAndMovesTheMark) {
    OpenWardrobe();
    EXPECT_EQ(MarkedColor(), 0);
    Press(colors[5]->bgButton.Get());
    EXPECT_EQ(user().playerFactionId, 5);
    EXPECT_EQ(MarkedColor(), 5);
    EXPECT_EQ(LastSystemClip(), okSound.get());
    ASSERT_NE(preview(), nullptr);
    // This is the tween's target, so the check need not wait for the colour to arrive.
    EXPECT_EQ(preview()->colorTweener->endVal, database->GetFactionColor(5));
}

TEST_F(ColorItemTest, ColoursOutsideTheFactionsAreClampedToTheNearestOne) {
    OpenWardrobe();
    const struct {
        int asked;
        int stored;
    } cases[] = {{12, 7}, {8, 7}, {-3, 0}, {7, 7}, {0, 0}};
    for (const auto& c : cases) {
        // Calls the page directly, since no button carries an id such as 12 or -3.
        page->OnColorSelected(c.asked);
        EXPECT_EQ(user().playerFactionId, c.stored) << c.asked;
        EXPECT_EQ(MarkedColor(), c.stored) << c.asked;
        EXPECT_EQ(preview()->colorTweener->endVal, database->GetFactionColor(c.stored)) << c.asked;
    }
}

}  // namespace

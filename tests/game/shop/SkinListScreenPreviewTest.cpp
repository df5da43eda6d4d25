/*
 * Checks which skin the list page previews, when its copy appears, on which layer it stands and
 * when the preview camera is on. The tests set the profile, layer mask or template registry first,
 * since opening the page reads them. They then open it as shop or wardrobe, press cards and let
 * time pass with Seconds. Results are read from the page itself: the loaded path, the preview
 * object and the camera's active flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "SkinListScreenFixture.h"
#include "engine/core/Time.h"
#include "engine/services/Resources.h"

namespace {

using stackfall_test::SkinListScreenFixture;

class SkinListScreenPreviewTest : public SkinListScreenFixture {
protected:
    bool CameraOn() const { return page->skinPreviewCam->gameObject()->activeSelf(); }
    std::string Previewed() const { return preview() ? preview()->gameObject()->name() : "none"; }
};

TEST_F(SkinListScreenPreviewTest, OpeningShowsTheWornSkinAtOnceOnThePreviewLayerInThePlayersColour) {
    user().SetPlayerSkin("skin_magenta");
    user().SetPlayerColor(3);
    OpenWardrobe();  // magenta is not owned: the page still previews the skin the profile names
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(page->loadedSkinPath, "Skins/Magenta");
    EXPECT_TRUE(CameraOn());
    EXPECT_EQ(preview()->transform()->parent(), page->skinPreviewRoot.Get());
    // The copy's root and its first child are both checked, so moving just the root to the preview
    // layer would fail here.
    for (engine::Transform* t : {preview()->transform(), preview()->transform()->GetChild(0)})
        EXPECT_EQ(t->gameObject()->layer(), PREVIEW_LAYER);
    EXPECT_EQ(preview()->colorTweener->endVal, database->GetFactionColor(3));
}

TEST_F(SkinListScreenPreviewTest, WithoutAMatchingWornSkinTheFirstSkinIsPreviewed) {
    // Written straight into the field, so that the profile names a skin the database does not
    // hold.
    user().playerSkinName = "skin_gone";
    OpenShop();
    EXPECT_EQ(page->curSkinDef, &database->skins.front());
    EXPECT_EQ(page->loadedSkinPath, database->skins.front().assetPath);
}

TEST_F(SkinListScreenPreviewTest, BrowsingLoadsOnlyTheSkinTheSelectionRestsOn) {
    OpenShop();
    Press(Card("skin_green")->bgButton.Get());
    EXPECT_EQ(preview(), nullptr);  // nothing while the player browses
    EXPECT_FALSE(CameraOn());
    Seconds(0.5f);
    // This press starts the wait again. The check after the next 0.8 s comes 1.3 s after the green
    // press and still finds nothing; 1.2 s after the orange press the skin is there.
    Press(Card("skin_orange")->bgButton.Get());
    Seconds(0.8f);
    EXPECT_EQ(preview(), nullptr);
    Seconds(0.4f);
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(page->loadedSkinPath, "Skins/Orange");
    EXPECT_TRUE(CameraOn());
}

TEST_F(SkinListScreenPreviewTest, PreviewTurnsAndPopsInOverAPausedMatch) {
    // With a time scale of 0, scaled time stands still, so the turn and the pop-in must run on
    // real time to pass.
    engine::Time::SetTimeScale(0.0f);
    OpenShop();
    ASSERT_NE(preview(), nullptr);
    const engine::Quaternion before = page->skinPreviewRoot->localRotation();
    Seconds(1.0f);
    EXPECT_GT(engine::Quaternion::Angle(before, page->skinPreviewRoot->localRotation()), 20.0f);
    EXPECT_NEAR(page->skinPreviewRoot->localScale().x, 1.0f, 1e-4f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SkinListScreenPreviewTest, ASkinWhoseTemplateDoesNotLoadShowsNoPreviewAndIsRetried) {
    // The skin keeps its database entry and its card; just the template behind its path can no
    // longer be found.
    engine::Resources::Unregister("Skins/Green");
    OpenShop();
    Press(Card("skin_green")->bgButton.Get());
    Seconds(1.1f);
    EXPECT_EQ(preview(), nullptr);
    EXPECT_FALSE(CameraOn());
    EXPECT_TRUE(log.Contains("Can't load skin [skin_green] for preview! [Skins/Green]"));
    // The number of error lines so far. A further wait without any press must raise it, which
    // shows that the page tries again by itself.
    const size_t errors = LoggedLines("Can't load skin [skin_green]");
    Seconds(1.1f);
    EXPECT_GT(LoggedLines("Can't load skin [skin_green]"), errors);
    // The page goes on working.
    Press(Card("skin_orange")->bgButton.Get());
    Seconds(1.1f);
    EXPECT_EQ(page->loadedSkinPath, "Skins/Orange");
}

TEST_F(SkinListScreenPreviewTest, AnEmptyPreviewLayerMaskKeepsTheCopyOnTheScenesPreviewLayer) {
    // A mask of 0 names no layer, so the page has to take the layer from somewhere else. Root and
    // child are both checked again.
    page->skinPreviewLayer = 0;
    OpenShop();
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(preview()->gameObject()->layer(), PREVIEW_LAYER);
    EXPECT_EQ(preview()->transform()->GetChild(0)->gameObject()->layer(), PREVIEW_LAYER);
}

TEST_F(SkinListScreenPreviewTest, LeavingThePageTakesThePreviewAwayAndComingBackShowsItAgain) {
    OpenShop();
    ASSERT_NE(preview(), nullptr);
    shop->EndState();
    Step(1);
    EXPECT_EQ(preview(), nullptr);
    EXPECT_FALSE(CameraOn());
    OpenShop();
    EXPECT_NE(preview(), nullptr);
    EXPECT_TRUE(CameraOn());
}

}  // namespace

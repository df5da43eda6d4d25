/*
 * Tests the shop's tab bar and the coin number format. The fixture builds a bar with four tabs;
 * the tests switch its mode or the lit page and then read back which tabs are active, where they
 * stand and whether they can be pressed. The coin test needs no scene.
 */
#include "game/shop/ShopPageBar.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shop/CoinBar.h"
#include "game/shop/ShopPageBarBox.h"
#include "support/RuntimeFixture.h"

namespace Stackfall::UI {
namespace {

using Mode = ShopPageBar::PageBarMode;
using PageId = ShopPageBar::PageId;

class ShopPageBarTest : public stackfall_test::RuntimeFixture {
protected:
    ShopPageBarTest() {
        engine::GameObject* go = Make("PageBar");
        go->AddComponent<engine::RectTransform>();
        bar = go->AddComponent<ShopPageBar>();
        bar->skinListBox = Tab("SkinTab");
        bar->editBox = Tab("EditTab");
        bar->skinPackBox = Tab("PackTab");
        bar->itemsBox = Tab("ItemTab");
    }
    ShopPageBarBox* Tab(const char* name) {
        // Tabs are made as children of the bar, so bar must be assigned before the first call.
        engine::GameObject* go = Make(name, bar->gameObject());
        go->AddComponent<engine::RectTransform>();
        auto* box = go->AddComponent<ShopPageBarBox>();
        box->button = go->AddComponent<engine::Button>();
        auto* text = go->AddComponent<engine::Text>();
        box->text = go->AddComponent<OrvexGameUtils::UniversalText>();
        box->text->plainText = text;
        return box;
    }
    // The shown tabs in order, e.g. "SkinTab PackTab ItemTab".
    std::string Shown() const {
        std::string names;
        for (PageId id : {PageId::Skin, PageId::Edit, PageId::Pack, PageId::Item}) {
            // Used without a null check, so Shown() needs all four boxes to be set.
            ShopPageBarBox* box = bar->GetBox(id);
            if (!box->gameObject()->activeSelf()) continue;
            names += (names.empty() ? "" : " ") + box->gameObject()->name();
        }
        return names;
    }
    float X(PageId id) const { return bar->GetBox(id)->GetComponent<engine::RectTransform>()->anchoredPosition().x; }

    ShopPageBar* bar = nullptr;
};

TEST_F(ShopPageBarTest, TheShopOffersItemsTheWardrobeTheColoursAndShownTabsLineUpWithoutGaps) {
    bar->tabPitch = 300.0f;
    bar->SetMode(Mode::Shop);
    EXPECT_EQ(Shown(), "SkinTab PackTab ItemTab");
    // Three tabs at a pitch of 300 are centred on zero: -300, 0 and 300. In edit mode below, the
    // colour tab takes the middle place and the pack tab moves from 0 to 300.
    EXPECT_FLOAT_EQ(X(PageId::Skin), -300.0f);
    EXPECT_FLOAT_EQ(X(PageId::Pack), 0.0f);
    EXPECT_FLOAT_EQ(X(PageId::Item), 300.0f);
    bar->SetMode(Mode::SkinEdit);
    EXPECT_EQ(Shown(), "SkinTab EditTab PackTab");
    EXPECT_FLOAT_EQ(X(PageId::Edit), 0.0f);
    EXPECT_FLOAT_EQ(X(PageId::Pack), 300.0f);
    bar->ShowAllTabs(false);
    EXPECT_EQ(Shown(), "");
}

TEST_F(ShopPageBarTest, TheLitTabCannotBePressedAndTakesTheActiveColour) {
    bar->HighlightPage(PageId::Pack);
    for (PageId id : {PageId::Skin, PageId::Edit, PageId::Pack, PageId::Item}) {
        ShopPageBarBox* box = bar->GetBox(id);
        const bool lit = id == PageId::Pack;
        SCOPED_TRACE(box->gameObject()->name());
        EXPECT_EQ(box->isHighlighted(), lit);
        EXPECT_EQ(box->button->interactable(), !lit);
        EXPECT_EQ(box->text->GetColor(), lit ? box->activeColor : box->inactiveColor);
    }
    // A bar without some of its boxes lights the others all the same.
    bar->editBox = nullptr;
    // The page to light has no box now, yet the pack tab lit by the earlier call must still go
    // dark and become pressable again.
    bar->HighlightPage(PageId::Edit);
    EXPECT_FALSE(bar->GetBox(PageId::Pack)->isHighlighted());
    EXPECT_TRUE(bar->GetBox(PageId::Pack)->button->interactable());
}

TEST(CoinBarFormatTest, GroupsThousandsWithCommas) {
    struct Case {
        long long coins;
        const char* text;
    };
    // 999 and 1000 are the two sides of the first comma. The last case is the smallest long long,
    // whose positive counterpart does not fit the type, so a formatter that simply negates it
    // would overflow. It is written as a subtraction because the literal itself would not fit
    // either.
    for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{12500, "12,500"},
                          Case{1599, "1,599"}, Case{2147483647, "2,147,483,647"}, Case{-1000, "-1,000"},
                          Case{-9223372036854775807LL - 1, "-9,223,372,036,854,775,808"}}) {
        EXPECT_EQ(CoinBar::FormatCoins(c.coins), c.text) << c.coins;
    }
}

}  // namespace
}  // namespace Stackfall::UI

/*
 * Decides which tabs show, lines them up and marks the current page. GetBox maps a page to its tab
 * and may return null for a missing one, which the callers skip. Visibility is set before
 * ArrangeTabs runs, because that method places only the active tabs.
 */
#include "game/shop/ShopPageBar.h"

#include <vector>

#include "engine/ui/RectTransform.h"

namespace Stackfall::UI {
namespace {

void Show(ShopPageBarBox* box, bool shown) {
    if (box && box->gameObject()->activeSelf() != shown) box->gameObject()->SetActive(shown);
}

}  // namespace

void ShopPageBar::SetMode(PageBarMode mode) {
    Show(skinListBox.Get(), true);
    Show(skinPackBox.Get(), true);
    Show(editBox.Get(), mode == PageBarMode::SkinEdit);
    Show(itemsBox.Get(), mode == PageBarMode::Shop);
    ArrangeTabs();
}

void ShopPageBar::ArrangeTabs() {
    if (tabPitch <= 0.0f) return;
    std::vector<engine::RectTransform*> shown;
    // The order of this list is the order in which the tabs are placed along the bar.
    for (PageId each : {PageId::Skin, PageId::Edit, PageId::Pack, PageId::Item}) {
        ShopPageBarBox* box = GetBox(each);
        if (!box || !box->gameObject()->activeSelf()) continue;
        if (auto* rect = box->GetComponent<engine::RectTransform>()) shown.push_back(rect);
    }
    // Three tabs at a pitch of 200 start at -200, then 0 and 200. The empty case is split off
    // because size() is unsigned and 0 - 1 would wrap round.
    const float first = -0.5f * tabPitch * static_cast<float>(shown.empty() ? 0 : shown.size() - 1);
    for (size_t i = 0; i < shown.size(); ++i) {
        const engine::Vector2 at = shown[i]->anchoredPosition();
        shown[i]->SetAnchoredPosition({first + tabPitch * static_cast<float>(i), at.y});
    }
}

void ShopPageBar::HighlightPage(PageId id) {
    for (PageId each : {PageId::Skin, PageId::Edit, PageId::Pack, PageId::Item}) {
        if (ShopPageBarBox* box = GetBox(each)) box->Highlight(each == id);
    }
}

void ShopPageBar::ShowAllTabs(bool shown) {
    for (PageId each : {PageId::Skin, PageId::Edit, PageId::Pack, PageId::Item}) Show(GetBox(each), shown);
    ArrangeTabs();
}

ShopPageBarBox* ShopPageBar::GetBox(PageId id) const {
    switch (id) {
        case PageId::Skin: return skinListBox.Get();
        case PageId::Edit: return editBox.Get();
        case PageId::Pack: return skinPackBox.Get();
        case PageId::Item: return itemsBox.Get();
    }
    return nullptr;
}

}  // namespace Stackfall::UI

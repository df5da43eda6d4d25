#include "game/shop/ShopPageBar.h"

#include "framework/GameObjectUtils.h"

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
}

void ShopPageBar::HighlightPage(PageId id) {
    for (PageId each : {PageId::Skin, PageId::Edit, PageId::Pack, PageId::Item}) {
        if (ShopPageBarBox* box = GetBox(each)) box->Highlight(each == id);
    }
}

void ShopPageBar::ShowAllTabs(bool shown) {
    for (PageId each : {PageId::Skin, PageId::Edit, PageId::Pack, PageId::Item}) Show(GetBox(each), shown);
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

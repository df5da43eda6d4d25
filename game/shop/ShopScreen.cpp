/*
 * Runs the shop as a container state whose pages start as its sub-states. An opener calls one of
 * the start methods, which stores the return action and the mode, starts the shop and then enters
 * a page. Pages come back through the Enter methods to switch to one another. An Enter method
 * whose page reference is empty does nothing.
 */
#include "game/shop/ShopScreen.h"

#include <utility>

#include "game/shop/PowerUpShopScreen.h"
#include "game/shop/SkinListScreen.h"
#include "game/shop/SkinPackListScreen.h"

namespace Stackfall {
namespace {

// Skips a missing page and one that is already inactive, so SetActive runs only on a real change.
void Deactivate(OrvexGameUtils::AppState* page) {
    if (page && page->gameObject()->activeSelf()) page->gameObject()->SetActive(false);
}

}  // namespace

void ShopScreen::StartInShopMode(OrvexGameUtils::AppState* parentState, Page startPage, Action returnAction) {
    CustomStart(parentState, PageBarMode::Shop, startPage, std::move(returnAction));
}

// Ends in EnterSkinEditScreen rather than EnterPage, because Page has no value for the edit
// section: Page::Skins would open the skin list section even in SkinEdit mode.
void ShopScreen::StartInEditMode(OrvexGameUtils::AppState* parentState, Action returnAction) {
    onReturn = std::move(returnAction);
    mode_ = PageBarMode::SkinEdit;
    OrvexGameUtils::AppState::StartAsSubOrStandalone(this, parentState);
    EnterSkinEditScreen();
}

void ShopScreen::CustomStart(OrvexGameUtils::AppState* parentState, PageBarMode pageMode, Page startPage,
                             Action returnAction) {
    onReturn = std::move(returnAction);
    // Must be set before a page starts: SkinListScreen reads mode() while it builds its cards, so
    // a late change would list the wrong skins.
    mode_ = pageMode;
    OrvexGameUtils::AppState::StartAsSubOrStandalone(this, parentState);
    EnterPage(startPage);
}

void ShopScreen::EnterPage(Page page, Action, bool) {
    switch (page) {
        case Page::Skins: EnterSkinScreen(); break;
        case Page::SkinPacks: EnterSkinPackScreen(nullptr); break;
        case Page::Items: EnterItemShopScreen(); break;
    }
}

void ShopScreen::EnterSkinScreen() {
    if (SkinListScreen* page = skinListScreen.Get()) page->StartSkinList(this);
}

void ShopScreen::EnterSkinEditScreen() {
    if (SkinListScreen* page = skinListScreen.Get()) page->StartSkinEdit(this);
}

void ShopScreen::EnterSkinPackScreen(SkinPackDefinition* packDef) {
    if (SkinPackListScreen* page = skinPackListScreen.Get()) page->StartInListSection(this, packDef);
}

// The back text and action belong to the caller; SkinListScreen, for one, passes an action that
// returns to the skin page.
void ShopScreen::EnterSkinPackContentsScreen(SkinPackDefinition* packDef, const std::string& backText,
                                             Action onBack) {
    if (SkinPackListScreen* page = skinPackListScreen.Get())
        page->StartInContentSection(this, packDef, backText, std::move(onBack));
}

void ShopScreen::EnterItemShopScreen() {
    if (PowerUpShopScreen* page = itemShopScreen.Get()) page->CustomStart(this, {}, false);
}

// Runs a copy of onReturn, so the action may restart this shop with another action without
// replacing the function that is still running.
void ShopScreen::OnReturnPressed() {
    // The opener decides what follows, ending this shop included.
    if (Action action = onReturn) {
        action();
        return;
    }
    EndState();
}

void ShopScreen::OnInitComponent() {
    GameAppState::OnInitComponent();
    Deactivate(skinListScreen.Get());
    Deactivate(skinPackListScreen.Get());
    Deactivate(itemShopScreen.Get());
}

void ShopScreen::OnStartState(OrvexGameUtils::AppState* parentState) {
    GameAppState::OnStartState(parentState);
    gameObject()->SetActive(true);
}

void ShopScreen::OnExitState() {
    GameAppState::OnExitState();
    gameObject()->SetActive(false);
}

}  // namespace Stackfall

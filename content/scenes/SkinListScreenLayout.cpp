/*
 * Builds the skin page and the small 3D stage that feeds its preview. Build creates the inactive
 * page and its screen component, and the helpers then add one part each and store the objects the
 * screen needs in its fields. One render texture links the two halves: the stage's camera draws
 * into it and an image in the preview area shows it. The card list and the colour buttons fill the
 * same rectangle, with the colours hidden at first. The stage lives outside the page, so it
 * neither slides nor hides with it.
 */
#include "content/scenes/SkinListScreenLayout.h"

#include <memory>
#include <string>

#include "content/scenes/ButtonWiring.h"
#include "content/scenes/ShopCardLayout.h"
#include "content/scenes/ShopScreenLayout.h"
#include "content/templates/MenuSounds.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/ScaleTweener.h"
#include "framework/tweening/UniversalText.h"
#include "game/data/GameDatabase.h"
#include "game/shop/CoinBar.h"
#include "game/shop/ColorItem.h"
#include "game/shop/ShopCardGrid.h"
#include "game/shop/ShopPageBar.h"
#include "game/shop/ShopPageBarBox.h"
#include "game/shop/SkinItem.h"
#include "game/shop/SkinListScreen.h"

namespace Stackfall {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Palette = UiKit::Palette;

constexpr float POP_SECONDS = 0.45f;
// The preview area, from the tab bar down, and the section below it, on the 1080 x 1920 canvas.
// Clear of the tab bar's rail, which reaches a little below the header.
constexpr float PREVIEW_TOP = ShopScreenLayout::HEADER_HEIGHT + 70.0f;
constexpr Vector2 PREVIEW_SIZE = {1000.0f, 620.0f};
// The preview runs from 470 to 1090, so the section starts at 1110 and is 790 high, which leaves
// 20 units free at the canvas's lower edge. A taller preview shortens the section by the same
// amount.
constexpr float SECTION_TOP = PREVIEW_TOP + PREVIEW_SIZE.y + 20.0f;
constexpr Vector2 SECTION_SIZE = {1040.0f, 1920.0f - SECTION_TOP - 20.0f};
constexpr float SWATCH = 170.0f;
constexpr engine::Color PREVIEW_BACK = {0.88f, 0.92f, 1.0f, 1.0f};
constexpr engine::Color PREVIEW_FLOOR = {0.72f, 0.78f, 0.96f, 1.0f};
// Far below any level, so no level camera ever has the turning racer in view.
constexpr Vector3 STAGE_AT = {0.0f, -1000.0f, 0.0f};

// Builds the header from the shared pieces and connects it to the screen. All four tabs get a
// handler, SKIN and EDIT included, because the card list and the colour buttons are both sections
// of this one page.
void WireHeader(GameObject* page, SkinListScreen* screen) {
    ButtonWiring::OnClick(ShopScreenLayout::BuildBackButton(page), screen, &SkinListScreen::OnBackButtonPressed);
    ButtonWiring::OnClick(ShopScreenLayout::BuildCoinBar(page).button, screen, &SkinListScreen::OnCoinBarPressed);
    UI::ShopPageBar* bar = ShopScreenLayout::BuildPageBar(page);
    screen->pageBar = bar;
    ButtonWiring::OnClick(bar->skinListBox->button.Get(), screen, &SkinListScreen::OnSkinPagePressed);
    ButtonWiring::OnClick(bar->editBox->button.Get(), screen, &SkinListScreen::OnEditPagePressed);
    ButtonWiring::OnClick(bar->skinPackBox->button.Get(), screen, &SkinListScreen::OnSkinPacksPagePressed);
    ButtonWiring::OnClick(bar->itemsBox->button.Get(), screen, &SkinListScreen::OnItemShopPressed);
}

// The backdrop, the camera's picture over it, then the texts over the picture's lower edge.
void BuildPreviewArea(GameObject* page, SkinListScreen* screen, const std::shared_ptr<engine::RenderTexture>& texture) {
    GameObject* area = ShopScreenLayout::BuildPreviewCard(page, PREVIEW_TOP, PREVIEW_SIZE, PREVIEW_BACK);
    // Lies under the camera's picture and shows through wherever that is transparent, so it looks
    // like ground beneath the racer.
    GameObject* floor = UiKit::Element("Floor", area, {0.0f, -120.0f}, {400.0f, 90.0f});
    UiKit::Circle(floor, PREVIEW_FLOOR)->raycastTarget = false;
    GameObject* flat = UiKit::Element("FlatImage", area, {0.0f, 60.0f}, {300.0f, 300.0f});
    screen->skinPreviewImage = flat->AddComponent<engine::Image>();
    // Stays hidden until it is switched on. It comes before the view, so the camera's picture
    // draws over it.
    flat->SetActive(false);

    auto* view = UiKit::Fill("View", area)->AddComponent<engine::RawImage>();
    view->texture = texture;
    view->fitTextureToRect = true;
    view->raycastTarget = false;

    // Puts the name's centre at -190, which is 120 above the card's lower edge, with the
    // description strip between the two.
    const auto texts = ShopScreenLayout::BuildPreviewTexts(area, PREVIEW_SIZE, -PREVIEW_SIZE.y * 0.5f + 120.0f, 64.0f);
    screen->skinNameLabel = texts.nameLabel;
    screen->descBox = texts.descBox;
    screen->descLabel = texts.descLabel;
}

SkinItem* BuildCardTemplate(GameObject* content) {
    const ShopCardLayout::Parts parts = ShopCardLayout::Build({.name = "SkinItemTemplate", .parent = content});
    // The template waits hidden; the page copies it for each skin.
    parts.root->SetActive(false);
    auto* item = parts.root->AddComponent<SkinItem>();
    ShopCardLayout::GiveCommonParts(item, parts);
    // The names cross over here: the item's packageButton takes parts.packButton, while its
    // packButton takes parts.packButtonPress.
    item->packageButton = parts.packButton;
    item->packButton = parts.packButtonPress;
    return item;
}

void BuildListSection(GameObject* page, SkinListScreen* screen) {
    GameObject* section = ShopScreenLayout::TopAnchored("ListSection", page, SECTION_TOP, SECTION_SIZE);
    screen->skinListSection = section;
    GameObject* view = UiKit::Fill("ScrollView", section);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    // Starts with no height and is anchored by its top edge, so it extends downward as the grid
    // makes room for cards. The scroll view needs this same rectangle as its content.
    GameObject* content = UiKit::Anchored("Content", view, {0.5f, 1.0f}, {0.0f, 0.0f}, {SECTION_SIZE.x, 0.0f});
    auto* grid = content->AddComponent<UI::ShopCardGrid>();
    grid->cellWidth = ShopCardLayout::WIDTH;
    grid->cellHeight = ShopCardLayout::HEIGHT;
    scroll->content = UiKit::RectOf(content);
    screen->scrollRect = scroll;
    screen->listRoot = content->transform();
    screen->itemTemplate = BuildCardTemplate(content);
}

// Stacks ring, shade and swatch in that order. The button is 200 across and the swatch 170, so a
// selected colour shows a gold rim 15 units wide.
void BuildColorButton(GameObject* colors, int colorId, Vector2 position) {
    GameObject* go = UiKit::Element("Color" + std::to_string(colorId), colors, position, {SWATCH + 30.0f, SWATCH + 30.0f});
    auto* item = go->AddComponent<ColorItem>();
    item->colorId = colorId;
    // The ring comes first so the swatch covers all but its rim.
    GameObject* ring = UiKit::Fill("Selected", go);
    UiKit::Circle(ring, Palette::GOLD)->raycastTarget = false;
    UiKit::Icon(UiKit::Anchored("Check", ring, {1.0f, 1.0f}, {-26.0f, -26.0f}, {60.0f, 60.0f}), "check",
                Palette::GOLD_LIP);
    ring->SetActive(false);
    item->selectionOverlay = ring;
    // As large as the swatch but 8 units lower, so only a thin dark crescent shows beneath it.
    GameObject* shade = UiKit::Element("Edge", go, {0.0f, -8.0f}, {SWATCH, SWATCH});
    UiKit::Circle(shade, {0.0f, 0.0f, 0.0f, 0.25f})->raycastTarget = false;
    GameObject* swatch = UiKit::Element("Swatch", go, {0.0f, 0.0f}, {SWATCH, SWATCH});
    item->swatch = UiKit::Circle(swatch, Palette::WHITE);
    auto* button = go->AddComponent<engine::Button>();
    // The Button sits on the outer object, but the swatch is its graphic. Ring and shade ignore
    // raycasts, so presses land on the swatch.
    button->targetGraphic = item->swatch.Get();
    item->bgButton = button;
}

void BuildEditSection(GameObject* page, SkinListScreen* screen) {
    GameObject* section = ShopScreenLayout::TopAnchored("EditSection", page, SECTION_TOP, SECTION_SIZE);
    screen->skinEditSection = section;
    GameObject* card = UiKit::Anchored("Card", section, {0.5f, 1.0f}, {0.0f, -20.0f}, {1000.0f, 600.0f});
    UiKit::Card(card, Palette::CARD, Palette::CARD_SHADE, 56.0f)->raycastTarget = false;
    UiKit::Label("Title", card, "RACER COLOR", 60, Palette::INK, {0.0f, 230.0f}, {900.0f, 90.0f});
    GameObject* colors = UiKit::Element("Colors", card, {0.0f, -40.0f}, {960.0f, 460.0f});
    screen->skinColorItemRoot = colors->transform();
    // Two rows of half the colours each. With eight colours a row holds four, and x runs from -345
    // for k = 0 to 345 for k = 3; k = 4 starts the second row at -345 again. The count has to be
    // even: with nine, k = 8 would land on top of k = 4.
    constexpr int PER_ROW = GameDatabase::FACTION_COUNT / 2;
    for (int k = 0; k < GameDatabase::FACTION_COUNT; ++k) {
        const float x = (static_cast<float>(k % PER_ROW) - (PER_ROW - 1) * 0.5f) * 230.0f;
        BuildColorButton(colors, k, {x, k < PER_ROW ? 105.0f : -115.0f});
    }
    // It covers the same area as the card list, which stays active, so the page starts out with
    // the list.
    section->SetActive(false);
}

// Beside the canvas, in world units: the canvas measures in pixels, a racer in metres.
GameObject* StageHolder(GameObject* parent) {
    // Null comes back both when no canvas is found above `parent` and when the canvas has no
    // parent of its own; the stage is then created without a parent.
    const engine::Canvas* canvas = parent->GetComponentInParent<engine::Canvas>(true);
    engine::Transform* canvasParent = canvas ? canvas->transform()->parent() : nullptr;
    return canvasParent ? canvasParent->gameObject() : nullptr;
}

void BuildPreviewStage(GameObject* parent, SkinListScreen* screen,
                       const std::shared_ptr<engine::RenderTexture>& texture) {
    GameObject* holder = StageHolder(parent);
    GameObject* stage = GameObject::Create("SkinPreviewStage", holder ? holder->transform() : nullptr);
    // Set before the camera is aimed, because LookAt below takes the stage's world position.
    stage->transform()->SetLocalPosition(STAGE_AT);
    stage->SetLayer(SkinListScreenLayout::PREVIEW_LAYER);

    GameObject* root = GameObject::Create("Root", stage->transform());
    // The camera draws this layer alone, so anything placed under the root has to be on it to
    // appear in the preview.
    root->SetLayer(SkinListScreenLayout::PREVIEW_LAYER);
    auto* pop = root->AddComponent<OrvexGameUtils::ScaleTweener>();
    pop->tr = root->transform();
    // The shop also opens over a paused match.
    pop->fixedUpdate = false;
    pop->useUnscaledDeltaTime = true;
    pop->duration = POP_SECONDS;
    pop->mode = OrvexGameUtils::Tweening::TweeningMode::Bouncy;
    screen->skinPreviewRoot = root->transform();
    screen->skinPreviewScaleTweener = pop;

    GameObject* cameraObject = GameObject::Create("Camera", stage->transform());
    cameraObject->transform()->SetLocalPosition({0.0f, 1.7f, -6.4f});
    // Aims 0.75 above the stage's origin. From a height of 1.7 and a distance of 6.4 that tilts
    // the camera down by about 8 degrees.
    cameraObject->transform()->LookAt(stage->transform()->position() + Vector3(0.0f, 0.75f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->targetTexture = texture;
    camera->cullingMask = 1u << SkinListScreenLayout::PREVIEW_LAYER;
    camera->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};  // see-through: the page shows around the racer
    camera->fieldOfView = 30.0f;
    // Lit from the front above, also in the menus, where no level brings its sun; it lives and dies with
    // the camera, so it never lights a level while the preview is not shown.
    GameObject* key = GameObject::Create("Key Light", cameraObject->transform());
    // These angles are relative to the camera, so its own downward tilt adds to them.
    key->transform()->SetLocalEulerAngles({35.0f, 20.0f, 0.0f});
    key->AddComponent<engine::Light>()->color = {1.0f, 0.97f, 0.92f, 1.0f};
    // Nothing is rendered into the texture until the screen switches this object on.
    cameraObject->SetActive(false);
    screen->skinPreviewCam = camera;
    // A bit mask like the camera's cullingMask, not the layer's index.
    screen->skinPreviewLayer = 1u << SkinListScreenLayout::PREVIEW_LAYER;
}

}  // namespace

SkinListScreen* SkinListScreenLayout::Build(GameObject* parent) {
    GameObject* page = UiKit::Fill("SkinListScreen", parent);
    // Goes inactive before the component is added, so the fields can be filled in before the page
    // is first shown.
    page->SetActive(false);
    auto* screen = page->AddComponent<SkinListScreen>();
    screen->panelTweener = ShopScreenLayout::AddPageSlide(page);
    screen->selectionSound = MenuSounds::Confirm();

    // Shared by the camera that draws it and the image that shows it; the image fits it to its rectangle.
    auto texture = std::make_shared<engine::RenderTexture>(512, 512, "Skin preview");
    BuildPreviewArea(page, screen, texture);
    BuildListSection(page, screen);
    BuildEditSection(page, screen);
    WireHeader(page, screen);
    // Gets `parent` rather than the page, since the stage belongs beside the canvas and only the
    // canvas is looked up from here.
    BuildPreviewStage(parent, screen, texture);
    return screen;
}

}  // namespace Stackfall

/*
 * Builds and updates the advert canvas by polling the service. Sync is the way in: it builds the
 * objects the first time an advert or banner is up, then on each call copies the service's state
 * onto them. The panel and the banner are made once and afterwards only switched on and off, so
 * Sync has no changes to track.
 */
#include "engine/services/AdvertScreen.h"

#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/services/AdvertService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr Vector2 REFERENCE = {1080.0f, 1920.0f};
constexpr float BANNER_HEIGHT = 150.0f;

// With no size delta and no offset, the rectangle is exactly the area between the two anchors;
// corners 0,0 and 1,1 fill the parent.
RectTransform* Stretch(GameObject* go, Vector2 anchorMin, Vector2 anchorMax) {
    RectTransform* rect = RectTransform::Ensure(go);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

Text* Caption(GameObject* parent, const std::string& name, const std::string& text, int size,
              Vector2 anchor) {
    GameObject* go = GameObject::Create(name, parent->transform());
    RectTransform* rect = RectTransform::Ensure(go);
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    // The box grows with the font: size 72 gives a height of 115.2.
    rect->SetSizeDelta({900.0f, static_cast<float>(size) * 1.6f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = size;
    label->bold = true;
    label->alignment = TextAnchor::MiddleCenter;
    // The caption takes no taps itself, leaving them to the image behind it.
    label->raycastTarget = false;
    return label;
}

// The strip along the top or bottom edge, or across the middle. Only its anchors and position change, so
// that its caption, placed against its rectangle, stays with it.
void PlaceBanner(RectTransform* rect, BannerPosition position) {
    // Anchors run from 0 at the bottom left to 1 at the top right, so the bottom positions keep y
    // = 0.
    float y = 0.0f;
    if (position == BannerPosition::TopLeft || position == BannerPosition::TopCenter ||
        position == BannerPosition::TopRight) {
        y = 1.0f;
    } else if (position == BannerPosition::Center) {
        y = 0.5f;
    }
    float x = 0.5f;
    if (position == BannerPosition::TopLeft || position == BannerPosition::BottomLeft) x = 0.0f;
    if (position == BannerPosition::TopRight || position == BannerPosition::BottomRight) x = 1.0f;
    rect->SetAnchorMin({x, y});
    rect->SetAnchorMax({x, y});
    const Vector2 size = rect->sizeDelta();
    // Moves the strip inward by half its size from the edge it is anchored to. For TopLeft (x 0, y
    // 1) and a size of 864 x 150 the offset is (432, -75); on a centred axis it is 0.
    rect->SetAnchoredPosition({(0.5f - x) * size.x, (0.5f - y) * size.y});
}

}  // namespace

void AdvertScreen::Build() {
    GameObject* root = GameObject::Create("AdvertScreen");
    RectTransform::Ensure(root)->SetSizeDelta(REFERENCE);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->referenceResolution = REFERENCE;
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = SORTING_ORDER;
    // The service outlives a scene, so its canvas has to survive scene loads too.
    Object::DontDestroyOnLoad(root);
    root_ = root;

    GameObject* panel = GameObject::Create("Advert", root->transform());
    Stretch(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    panel->AddComponent<Image>()->SetColor({0.05f, 0.05f, 0.08f, 0.96f});
    Caption(panel, "Title", "ADVERTISEMENT", 72, {0.5f, 0.6f})->SetColor({1.0f, 1.0f, 1.0f, 0.9f});
    countdown_ = Caption(panel, "Countdown", "", 220, {0.5f, 0.45f});
    Caption(panel, "Note", "simulated advert", 40, {0.5f, 0.33f})->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    panel_ = panel;

    GameObject* banner = GameObject::Create("Banner", root->transform());
    RectTransform::Ensure(banner)->SetSizeDelta({REFERENCE.x * 0.8f, BANNER_HEIGHT});
    banner->AddComponent<Image>()->SetColor({0.97f, 0.97f, 0.92f, 1.0f});
    Caption(banner, "Label", "Banner advert", 48, {0.5f, 0.5f})->SetColor({0.3f, 0.3f, 0.3f, 1.0f});
    banner_ = banner;
}

void AdvertScreen::Sync(const AdvertService& service) {
    const bool advert = !service.showingPlacement().empty();
    const bool banner = service.bannerVisible();
    if (!root_) {
        // Nothing is created until there is something to show; past this block the panel,
        // countdown and banner exist.
        if (!advert && !banner) return;
        Build();
    }
    panel_->SetActive(advert);
    // Rounded up, so 1.2 seconds left reads 2 and 0.3 reads 1.
    if (advert) countdown_->SetText(std::to_string(static_cast<int>(std::ceil(service.showSecondsLeft()))));
    // A playing advert hides the strip without changing the service's bannerVisible, so the strip
    // comes back when the advert ends.
    banner_->SetActive(banner && !advert);
    // Placed again on every call, so a new position takes effect while the banner is showing.
    if (banner) PlaceBanner(RectTransform::Ensure(banner_.Get()), service.bannerPosition());
}

}  // namespace engine

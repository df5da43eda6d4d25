/*
 * Builds the advert screens in code and hands their parts to the components that run them. Each
 * screen starts as an inactive root with its component, then gets a veil, and then the content
 * that lies over it, since later siblings draw on top. The overlay's three cards share one group
 * whose fade follows the veil. The card builders only create and wire; switching between cards is
 * left to AdOverlay.
 */
#include "content/scenes/AdOverlayLayout.h"

#include <cmath>
#include <string>

#include "content/scenes/ButtonWiring.h"
#include "content/templates/UiKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tweening/GraphicColorTweener.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/FadeWithGraphic.h"
#include "game/ads/LoadingSpinner.h"
#include "game/ads/VideoAdLoader.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::GameObject;
using Palette = UiKit::Palette;

// Fully opaque by itself; the see-through share comes from VEIL_OPACITY on the group around it.
constexpr Color VEIL = {0.04f, 0.03f, 0.15f, 1.0f};
// How dark the veil gets once faded in: the screen below still shows through a little.
constexpr float VEIL_OPACITY = 0.86f;
constexpr float VEIL_FADE_SECONDS = 0.25f;
constexpr engine::Vector2 CARD_SIZE = {820.0f, 640.0f};

// The clip is synthesised on the first call and shared by later ones.
std::shared_ptr<const engine::AudioClip> RewardChime() {
    static auto clip = engine::AudioClip::Sweep("AdReward", 523.0f, 1568.0f, 0.35f, 0.35f);
    return clip;
}

// A full-screen veil that catches every press, so nothing below it reacts while an advert is under way,
// with the tweener that fades it in and out on real time.
OrvexGameUtils::GraphicColorTweener* BuildVeil(GameObject* parent) {
    GameObject* group = UiKit::Fill("VeilGroup", parent);
    // The opacity sits on a parent because the tweener works on the image's own colour. The two
    // multiply: an image faded halfway shows at 0.5 * 0.86 = 0.43, and a fully faded-in one at
    // 0.86.
    group->AddComponent<engine::CanvasGroup>()->SetAlpha(VEIL_OPACITY);
    GameObject* veil = UiKit::Fill("Veil", group);
    engine::Image* image = UiKit::Paint(veil, VEIL, 0.0f);
    image->raycastTarget = true;
    auto* tweener = veil->AddComponent<OrvexGameUtils::GraphicColorTweener>();
    tweener->targetGraphic = image;
    tweener->duration = VEIL_FADE_SECONDS;
    tweener->mode = OrvexGameUtils::Tweening::TweeningMode::Smooth;
    tweener->fixedUpdate = false;
    // With scaled time the fade would stand still whenever the game's time is stopped.
    tweener->useUnscaledDeltaTime = true;
    return tweener;
}

// The cards share one place and size and all start hidden, so changing from one to another only
// takes switching objects on and off.
GameObject* BuildCard(const std::string& name, GameObject* parent) {
    GameObject* card = UiKit::Element(name, parent, {0.0f, 40.0f}, CARD_SIZE);
    // The card itself takes no presses; they fall through to the veil behind it, which catches
    // them.
    UiKit::Card(card, Palette::CARD, Palette::CARD_SHADE, 64.0f, 18.0f)->raycastTarget = false;
    card->SetActive(false);
    return card;
}

// A coloured badge at the top of a card, half outside it; returns its face for the symbol.
GameObject* BuildBadge(GameObject* card, const Color& face, const Color& edge) {
    GameObject* badge = UiKit::Element("Badge", card, {0.0f, CARD_SIZE.y * 0.5f}, {200.0f, 200.0f});
    // Made before the face and 10 units lower, so the face covers all but a rim along the bottom.
    UiKit::Circle(UiKit::Element("Edge", badge, {0.0f, -10.0f}, {200.0f, 200.0f}), edge)->raycastTarget =
        false;
    GameObject* faceObject = UiKit::Element("Face", badge, {0.0f, 0.0f}, {200.0f, 200.0f});
    UiKit::Circle(faceObject, face)->raycastTarget = false;
    return faceObject;
}

UI::LoadingSpinner* BuildSpinner(GameObject* parent, engine::Vector2 position) {
    constexpr int DOTS = 10;
    constexpr float RADIUS = 95.0f;
    constexpr float PI = 3.14159265f;
    constexpr float DOT_SIZE = 40.0f;
    // Dot centres lie 95 out and dots are 40 wide, so the circle measures 230 across and fits the
    // 240 square with 5 to spare on each side.
    GameObject* ring =
        UiKit::Element("Spinner", parent, position, {2.0f * RADIUS + 50.0f, 2.0f * RADIUS + 50.0f});
    auto* spinner = ring->AddComponent<UI::LoadingSpinner>();
    for (int i = 0; i < DOTS; ++i) {
        // Clockwise from the top, as a clock's hand turns.
        const float angle = 2.0f * PI * static_cast<float>(i) / DOTS;
        // Sine for x and cosine for y start the circle at the top: dot 0 is at (0, 95), dot 1, 36
        // degrees on, at about (56, 77), and dot 5 at the bottom. The spinner's list keeps this
        // clockwise order.
        GameObject* dot =
            UiKit::Element("Dot" + std::to_string(i), ring,
                           {RADIUS * std::sin(angle), RADIUS * std::cos(angle)}, {DOT_SIZE, DOT_SIZE});
        engine::Image* image = UiKit::Circle(dot, Palette::BLUE);
        image->raycastTarget = false;
        spinner->dots.emplace_back(image);
    }
    return spinner;
}

GameObject* BuildLoadingCard(GameObject* parent) {
    GameObject* card = BuildCard("LoadingPanel", parent);
    UiKit::Label("Title", card, "LOADING VIDEO", 68, Palette::INK, {0.0f, 210.0f}, {740.0f, 90.0f});
    BuildSpinner(card, {0.0f, -10.0f});
    UiKit::Label("Hint", card, "Just a moment...", 46, Palette::INK_SOFT, {0.0f, -230.0f}, {740.0f, 70.0f},
                 engine::TextAnchor::MiddleCenter, false);
    return card;
}

GameObject* BuildSuccessCard(GameObject* parent) {
    GameObject* card = BuildCard("SuccessPanel", parent);
    GameObject* badge = BuildBadge(card, Palette::GREEN, Palette::GREEN_LIP);
    UiKit::Icon(UiKit::Element("Icon", badge, {0.0f, 0.0f}, {110.0f, 110.0f}), "check");
    UiKit::Label("Title", card, "THANK YOU!", 92, Palette::GREEN_LIP, {0.0f, 20.0f}, {740.0f, 120.0f});
    UiKit::Label("Hint", card, "Your reward is on its way.", 50, Palette::INK_SOFT, {0.0f, -120.0f},
                 {740.0f, 80.0f}, engine::TextAnchor::MiddleCenter, false);
    return card;
}

GameObject* BuildFailureCard(GameObject* parent, AdOverlay* overlay) {
    GameObject* card = BuildCard("FailurePanel", parent);
    GameObject* badge = BuildBadge(card, Palette::PINK, Palette::PINK_LIP);
    UiKit::Label("Mark", badge, "!", 140, Palette::WHITE, {0.0f, 4.0f}, {200.0f, 200.0f});
    UiKit::Label("Title", card, "OOPS!", 96, Palette::PINK_LIP, {0.0f, 130.0f}, {740.0f, 120.0f});
    // The text is read from the overlay as the card is built, so the overlay component must
    // already exist. The label is kept there so that the overlay can reach it afterwards.
    overlay->failureLabel =
        UiKit::Label("FailureLabel", card, overlay->failureMessage, 54, Palette::INK, {0.0f, 10.0f},
                     {740.0f, 110.0f}, engine::TextAnchor::MiddleCenter, false);
    engine::Button* close = UiKit::PillButton("CloseButton", card, "CLOSE", {0.0f, -180.0f}, {480.0f, 160.0f},
                                              Palette::PINK, Palette::PINK_LIP, 76);
    ButtonWiring::OnClick(close, overlay, &AdOverlay::Close);
    return card;
}

// Uses the same veil and spinner as the overlay but no cards: the spinner and label lie directly
// on the veil. Nothing is returned, so the screen is reachable only through the canvas.
void BuildVideoAdLoader(GameObject* canvas) {
    GameObject* go = UiKit::Fill("VideoAdLoader", canvas);
    go->SetActive(false);
    auto* loader = go->AddComponent<VideoAdLoader>();
    OrvexGameUtils::GraphicColorTweener* tweener = BuildVeil(go);
    loader->bgTweener = tweener;
    loader->bg = tweener->targetGraphic;
    BuildSpinner(go, {0.0f, 80.0f});
    loader->infoLabel = UiKit::Label("InfoLabel", go, "Waiting for the video...", 56, Palette::WHITE,
                                     {0.0f, -120.0f}, {900.0f, 80.0f});
}

}  // namespace

AdOverlay* AdOverlayLayout::Build(GameObject* canvas) {
    GameObject* go = UiKit::Fill("AdOverlay", canvas);
    go->SetActive(false);
    auto* overlay = go->AddComponent<AdOverlay>();
    // Built before the cards so that it lies behind them; its graphic also drives their fade
    // below.
    OrvexGameUtils::GraphicColorTweener* veil = BuildVeil(go);
    overlay->bgTweener = veil;
    overlay->successSound = RewardChime();
    // The cards fade out with the veil when the overlay closes.
    GameObject* cards = UiKit::Fill("Cards", go);
    // The cards sit beside the veil's group, not inside it, so its 0.86 does not make them
    // see-through. They need a group of their own for the fade to act on.
    auto* fade = cards->AddComponent<UI::FadeWithGraphic>();
    fade->source = veil->targetGraphic;
    fade->group = cards->AddComponent<engine::CanvasGroup>();
    overlay->loadingPanel = BuildLoadingCard(cards);
    overlay->successPanel = BuildSuccessCard(cards);
    overlay->failurePanel = BuildFailureCard(cards, overlay);
    // A sibling of the overlay, added after it, and so drawn above it if both are active.
    BuildVideoAdLoader(canvas);
    return overlay;
}

}  // namespace Stackfall

/*
 * Supplies the building blocks for screens that lie over a match: an inactive root, a veil, fades
 * and slides, a level tag, a video button and synthesized jingles. The visual helpers attach what
 * they make to the given parent or object and return the component the caller will drive or wire.
 * Tweeners pass through one shared setup that puts them on unscaled time, so they still run when
 * the game's time stands still. Jingle stands apart from the scene: it computes its samples in
 * memory and returns a clip.
 */
#include "content/scenes/MatchScreenParts.h"

#include <algorithm>
#include <cmath>

#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tweening/CanvasGroupTweener.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/UniversalText.h"

namespace Stackfall {
namespace {

constexpr int SAMPLE_RATE = 22050;
constexpr float PI = 3.14159265f;
constexpr float NOTE_LENGTH = 0.45f;

// A template because the canvas group and panel tweeners are set up through the same field names.
// It also sets the mode, so a caller that wants another one must assign it afterwards.
template <class T>
void RunOnRealTime(T* tweener, float duration) {
    tweener->fixedUpdate = false;
    tweener->useUnscaledDeltaTime = true;
    tweener->duration = duration;
    tweener->mode = OrvexGameUtils::Tweening::TweeningMode::Smooth;
}

}  // namespace

engine::GameObject* MatchScreenParts::Screen(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = UiKit::Fill(name, parent);
    go->SetActive(false);
    return go;
}

engine::Image* MatchScreenParts::Veil(engine::GameObject* parent, float alpha) {
    // A copy of the palette colour, so setting the alpha leaves the shared value as it was.
    engine::Color colour = UiKit::Palette::OVERLAY;
    colour.a = alpha;
    // A raycast target over the whole screen: presses end here, not on the stick below.
    return UiKit::Paint(UiKit::Fill("Background", parent), colour, 0.0f);
}

// The canvas group goes on the given object itself, so the fade covers that object and what hangs
// below it. Call it once per object, as each call adds a new group and tweener.
OrvexGameUtils::CanvasGroupTweener* MatchScreenParts::Fader(engine::GameObject* gameObject, float duration) {
    auto* group = gameObject->AddComponent<engine::CanvasGroup>();
    auto* tweener = gameObject->AddComponent<OrvexGameUtils::CanvasGroupTweener>();
    tweener->canvasGroup = group;
    RunOnRealTime(tweener, duration);
    return tweener;
}

OrvexGameUtils::PanelTweener* MatchScreenParts::Slider(const std::string& name, engine::GameObject* parent,
                                                       float duration) {
    auto* tweener = UiKit::Fill(name, parent)->AddComponent<OrvexGameUtils::PanelTweener>();
    RunOnRealTime(tweener, duration);
    // Must follow RunOnRealTime, which has just set the mode to Smooth.
    tweener->mode = OrvexGameUtils::Tweening::TweeningMode::SlowStop;
    return tweener;
}

OrvexGameUtils::UniversalText* MatchScreenParts::LevelTag(engine::GameObject* parent, engine::Vector2 position,
                                                          int fontSize) {
    // The tag scales with the font: at size 60 it is 360 by 108, and a radius of half the height,
    // 54, makes its ends round. The width does not follow the text, so a long caption has to fit
    // into six font sizes.
    const engine::Vector2 size = {static_cast<float>(fontSize) * 6.0f, static_cast<float>(fontSize) * 1.8f};
    engine::GameObject* tag = UiKit::Element("LevelTag", parent, position, size);
    UiKit::Paint(tag, {0.10f, 0.08f, 0.30f, 0.55f}, size.y * 0.5f)->raycastTarget = false;
    engine::Text* text = UiKit::Label("LevelLabel", tag, "", fontSize, UiKit::Palette::WHITE, {0.0f, 0.0f}, size);
    auto* universal = text->gameObject()->AddComponent<OrvexGameUtils::UniversalText>();
    universal->plainText = text;
    return universal;
}

engine::Button* MatchScreenParts::VideoButton(const std::string& name, engine::GameObject* parent,
                                              const std::string& caption, engine::Vector2 position,
                                              engine::Vector2 size, const engine::Color& face,
                                              const engine::Color& lip, int fontSize) {
    // The pill gets an empty caption because the real one is placed further down, in the room the
    // badge leaves.
    engine::Button* button = UiKit::PillButton(name, parent, "", position, size, face, lip);
    engine::GameObject* faceObject = button->targetGraphic->gameObject();
    const float badgeSize = size.y * 0.62f;
    // The badge is set in from the left edge by a share of the height, not the width, so wide and
    // narrow buttons look alike there. For 640 by 170 the badge is 105.4 wide and its centre is at
    // -320 + 93.5 = -226.5.
    const float badgeX = -size.x * 0.5f + size.y * 0.55f;
    engine::GameObject* badge = UiKit::Element("VideoBadge", faceObject, {badgeX, 0.0f}, {badgeSize, badgeSize});
    UiKit::Circle(badge, {1.0f, 1.0f, 1.0f, 0.3f})->raycastTarget = false;
    UiKit::Icon(UiKit::Element("Icon", badge, {badgeSize * 0.06f, 0.0f}, {badgeSize * 0.55f, badgeSize * 0.55f}),
                "play");
    // The caption is centred in what remains between the badge and a right margin of 0.3 heights.
    // For 640 by 170 that runs from -173.8 to 320 - 51 = 269, so it is 442.8 wide and centred at
    // 47.6. A button too short for its height would get a width of zero or less.
    const float textLeft = badgeX + badgeSize * 0.5f;
    const float textWidth = size.x * 0.5f - textLeft - size.y * 0.3f;
    UiKit::Label("Label", faceObject, caption, fontSize, UiKit::Palette::WHITE,
                 {textLeft + textWidth * 0.5f, 0.0f}, {textWidth, size.y * 0.9f});
    return button;
}

std::shared_ptr<const engine::AudioClip> MatchScreenParts::Jingle(const std::string& name,
                                                                  const std::vector<int>& semitones, float step,
                                                                  float volume) {
    // One step per note plus a full note length, so the last note is never cut short. An empty
    // list gives 0.45 seconds of silence.
    const float length = step * static_cast<float>(semitones.size()) + NOTE_LENGTH;
    std::vector<float> samples(static_cast<size_t>(length * SAMPLE_RATE), 0.0f);
    for (size_t n = 0; n < semitones.size(); ++n) {
        // Twelve semitones double the frequency: 0 gives 440 Hz, 12 gives 880 Hz and -12 gives 220
        // Hz.
        const float frequency = 440.0f * std::pow(2.0f, static_cast<float>(semitones[n]) / 12.0f);
        const size_t first = static_cast<size_t>(step * static_cast<float>(n) * SAMPLE_RATE);
        // The sizes are unsigned, so the subtraction relies on first not passing the end. That
        // holds for a step of zero or more.
        const size_t count = std::min(samples.size() - first, static_cast<size_t>(NOTE_LENGTH * SAMPLE_RATE));
        for (size_t i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / SAMPLE_RATE;
            // A rise over 5 milliseconds avoids a click at the start; the decay then brings the
            // note down to about 7% after 0.45 seconds.
            const float envelope = std::min(1.0f, t * 200.0f) * std::exp(-t * 6.0f);
            // Samples are added, not assigned, because notes overlap when the step is shorter than
            // a note. At a step of 0.18 up to three sound at once, and the sum has to stay within
            // -1 to 1; the decay of the earlier notes helps with that.
            samples[first + i] += volume * envelope * std::sin(2.0f * PI * frequency * t);
        }
    }
    return std::make_shared<engine::AudioClip>(name, std::move(samples), SAMPLE_RATE);
}

}  // namespace Stackfall

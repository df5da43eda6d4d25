#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace OrvexGameUtils {
class CanvasGroupTweener;
class PanelTweener;
class UniversalText;
}  // namespace OrvexGameUtils

namespace Stackfall {

// What the screens around a match share: a veil over the level that takes every press (so the stick
// beneath gets none), fades and slides that keep moving while the game is paused, the level's caption
// on a tag, and short jingles made from notes.
class MatchScreenParts {
public:
    // The screen's object, inactive until it starts.
    static engine::GameObject* Screen(const std::string& name, engine::GameObject* parent);
    static engine::Image* Veil(engine::GameObject* parent, float alpha);
    // Fades a branch as a whole through a canvas group of its own.
    static OrvexGameUtils::CanvasGroupTweener* Fader(engine::GameObject* gameObject, float duration);
    // A branch that fills the screen and slides by whole screen sizes.
    static OrvexGameUtils::PanelTweener* Slider(const std::string& name, engine::GameObject* parent,
                                                float duration);
    // A caption on a dark rounded tag.
    static OrvexGameUtils::UniversalText* LevelTag(engine::GameObject* parent, engine::Vector2 position,
                                                   int fontSize = 60);
    // A candy button with a video badge before its caption: pressing it asks for a rewarded video.
    static engine::Button* VideoButton(const std::string& name, engine::GameObject* parent,
                                       const std::string& caption, engine::Vector2 position, engine::Vector2 size,
                                       const engine::Color& face, const engine::Color& lip, int fontSize = 64);
    // Plucked notes, one after another, `step` seconds apart (semitones from A4).
    static std::shared_ptr<const engine::AudioClip> Jingle(const std::string& name,
                                                           const std::vector<int>& semitones, float step,
                                                           float volume = 0.35f);
};

}  // namespace Stackfall

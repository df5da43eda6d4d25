#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {

class Button;
class GameObject;

// Drives the interface headless the way a player would, by scene paths such as "GameRoot/UI/Title/Play":
// the first name is a root object of any loaded scene, the rest walk down one child name at a time. A
// press is a pointer click at the middle of the element, so anything drawn over it takes the click, as it
// would on a phone. Paths that lead nowhere throw a DriverError naming the path.
class SceneDriver {
public:
    struct DriverError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Frames run on the current runtime, whichever that is at the time.
    explicit SceneDriver(float frameSeconds = 1.0f / 60.0f) : frameSeconds_(frameSeconds) {}

    // The object at the path, inactive ones included; null when there is none.
    static GameObject* Find(std::string_view path);
    static GameObject* Get(std::string_view path);  // throws when there is none

    // Clicks the button and runs one frame; true when its onClick was raised.
    bool Press(std::string_view path);
    // Focuses the field with a click, replaces its text keystroke by keystroke, ends the edit (as the
    // return key does) and runs a frame.
    void Type(std::string_view path, std::string_view text);
    // A Text, RichTextLabel (without its tags) or InputField at the path.
    std::string ReadText(std::string_view path) const;
    bool IsActive(std::string_view path) const;  // active in the hierarchy
    bool Exists(std::string_view path) const { return Find(path) != nullptr; }
    // Whether a press on the button would be taken: active, interactable and not covered.
    bool IsPressable(std::string_view path) const;

    void Frames(int count = 1);
    void Seconds(float seconds);
    static Vector2 ScreenCenterOf(const GameObject* gameObject);

private:
    Button* ButtonAt(std::string_view path) const;

    float frameSeconds_;
};

}  // namespace engine

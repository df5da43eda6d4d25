/*
 * Supplies the kill banner's phrases and verifies that such a list leaves no kill without a text.
 * A phrase carries a bit mask of the ways of dying it fits and flags for who caused the death. The
 * list is built from small factory helpers that keep those flags consistent, with icons shared
 * between phrases. The check takes a list from any source, so it relies on none of what the
 * helpers guarantee.
 */
#include "content/scenes/KillPhraseList.h"

#include <memory>

#include "engine/ui/Sprite.h"

namespace Stackfall {
namespace {

using BurnPhrase = UI::KillScreen::BurnPhrase;
using Method = UI::KillScreen::KillMethod;

// The values are combined and tested as masks, so each method needs a bit of its own.
constexpr int32_t Bit(Method m) { return static_cast<int32_t>(m); }
// Doubles as the set of valid bits in the check. A new way of dying has to be added here and to
// the loop in Check.
constexpr int32_t ANY = Bit(Method::Drowning) | Bit(Method::Fall) | Bit(Method::RingOut) | Bit(Method::Burned);

// Icons are the platform's shapes in the colour of the way of dying.
std::shared_ptr<const engine::Sprite> Shape(engine::Sprite::Shape shape, const char* iconId, engine::Color tint) {
    // For a circle the id only names the sprite; for other shapes it also selects the icon to
    // draw.
    std::shared_ptr<engine::Sprite> sprite =
        shape == engine::Sprite::Shape::Circle ? engine::Sprite::Circle(iconId, 128.0f)
                                               : engine::Sprite::Icon(iconId, iconId, {128.0f, 128.0f});
    sprite->tint = tint;
    return sprite;
}

// Built once for each list. The phrases hold shared pointers, so the sprites outlive this local
// set.
struct Icons {
    std::shared_ptr<const engine::Sprite> water = Shape(engine::Sprite::Shape::Circle, "drop", {0.25f, 0.6f, 1.0f});
    std::shared_ptr<const engine::Sprite> fall = Shape(engine::Sprite::Shape::Icon, "back", {1.0f, 0.85f, 0.3f});
    std::shared_ptr<const engine::Sprite> ringOut = Shape(engine::Sprite::Shape::Icon, "star", {1.0f, 0.8f, 0.2f});
    std::shared_ptr<const engine::Sprite> fire = Shape(engine::Sprite::Shape::Circle, "flame", {1.0f, 0.45f, 0.1f});
    std::shared_ptr<const engine::Sprite> oops = Shape(engine::Sprite::Shape::Icon, "cross", {1.0f, 0.4f, 0.5f});
    std::shared_ptr<const engine::Sprite> crown = Shape(engine::Sprite::Shape::Icon, "heart", {1.0f, 0.36f, 0.55f});
};

BurnPhrase Make(int32_t mask, bool assisted, const char* message, std::shared_ptr<const engine::Sprite> sprite) {
    BurnPhrase phrase;
    phrase.methodMask = mask;
    phrase.assisted = assisted;
    // The two flags are opposites here, so a phrase made this way belongs to exactly one kind of
    // kill.
    phrase.selfInflicted = !assisted;
    phrase.message = message;
    phrase.sprite = std::move(sprite);
    return phrase;
}

BurnPhrase Assisted(int32_t mask, const char* message, std::shared_ptr<const engine::Sprite> sprite) {
    return Make(mask, true, message, std::move(sprite));
}

BurnPhrase SelfInflicted(int32_t mask, const char* message, std::shared_ptr<const engine::Sprite> sprite) {
    return Make(mask, false, message, std::move(sprite));
}

}  // namespace

std::vector<BurnPhrase> KillPhraseList::Phrases() {
    const Icons icons;
    // The two entries with ANY are the fallbacks: each matches all four ways of dying within its
    // own kind.
    return {
        Assisted(Bit(Method::Drowning), "SPLASH! Sent for a swim!", icons.water),
        Assisted(Bit(Method::Drowning), "Glub glub... gone!", icons.water),
        Assisted(Bit(Method::Fall), "Down you go!", icons.fall),
        Assisted(Bit(Method::Fall), "Mind the gap!", icons.fall),
        Assisted(Bit(Method::RingOut), "RING OUT!", icons.ringOut),
        Assisted(Bit(Method::RingOut), "Out of bounds!", icons.ringOut),
        Assisted(Bit(Method::Burned), "Toasted!", icons.fire),
        Assisted(Bit(Method::Burned), "Too hot to handle!", icons.fire),
        Assisted(ANY, "<color=#FFD23F>BURN!</color> Nice one!", icons.crown),
        SelfInflicted(Bit(Method::Drowning), "Forgot how to swim!", icons.water),
        SelfInflicted(Bit(Method::Fall), "Tripped over nothing!", icons.fall),
        SelfInflicted(Bit(Method::RingOut), "Ran right off the edge!", icons.ringOut),
        SelfInflicted(Bit(Method::Burned), "Played with fire!", icons.fire),
        SelfInflicted(ANY, "Oops!", icons.oops),
    };
}

std::vector<std::string> KillPhraseList::Check(const std::vector<BurnPhrase>& phrases) {
    std::vector<std::string> problems;
    for (size_t i = 0; i < phrases.size(); ++i) {
        const BurnPhrase& phrase = phrases[i];
        const std::string field = "kill phrases: [" + std::to_string(i) + "]";
        if (phrase.message.empty()) problems.push_back(field + ".message: empty");
        // Bits outside the known methods do not count, so a mask made only of those is reported as
        // well.
        if ((phrase.methodMask & ANY) == 0) problems.push_back(field + ".methodMask: names no way of dying");
        if (!phrase.assisted && !phrase.selfInflicted) problems.push_back(field + ": fits neither kind of kill");
    }
    // Tests the eight pairs of method and kind. One assisted phrase with ANY satisfies four of
    // them; an empty list yields eight problems.
    for (const Method method : {Method::Drowning, Method::Fall, Method::RingOut, Method::Burned}) {
        for (const bool assisted : {true, false}) {
            bool found = false;
            for (const BurnPhrase& phrase : phrases) {
                // A phrase with both flags set counts for both kinds. Its message is not
                // considered here, as an empty one is already reported above.
                found = found || ((phrase.methodMask & Bit(method)) != 0 &&
                                  (assisted ? phrase.assisted : phrase.selfInflicted));
            }
            if (!found) {
                problems.push_back("kill phrases: method " + std::to_string(Bit(method)) + ": no " +
                                   (assisted ? "assisted" : "self-inflicted") + " phrase");
            }
        }
    }
    return problems;
}

}  // namespace Stackfall

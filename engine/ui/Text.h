/*
 * Keeps a string with its layout settings as a graphic; the settings are open fields, the string
 * sits behind accessors.
 */
#pragma once

#include <string>

#include "engine/core/Cloneable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// Plain interface text in one colour.
class Text : public Cloneable<Text, Graphic> {
public:
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    float lineSpacing = 1.0f;

    const std::string& text() const { return text_; }
    // Taken by value and moved, so passing a temporary string copies no characters.
    void SetText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

}  // namespace engine

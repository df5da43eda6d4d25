#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// Interface text with inline styling: <color=#RRGGBB> (or #RRGGBBAA, or a colour name) ... </color>,
// <b> ... </b> and <i> ... </i>, nested. Anything else in angle brackets is shown as written.
class RichTextLabel : public Cloneable<RichTextLabel, Graphic> {
public:
    struct TextRun {
        std::string text;
        Color color;
        bool bold = false;
        bool italic = false;

        bool operator==(const TextRun&) const = default;
    };

    // Splits marked-up text into runs of one style; text outside any colour tag has baseColor.
    static std::vector<TextRun> Parse(std::string_view markup, const Color& baseColor);

    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // The runs of the current text in the current colour.
    std::vector<TextRun> runs() const { return Parse(text_, color()); }
    // The text without its tags.
    std::string plainText() const;

private:
    std::string text_;
};

}  // namespace engine

/*
 * Turns marked-up text into runs of uniform style in one pass. Parse keeps a stack of styles: an
 * opening tag pushes a changed copy of the top, a closing tag pops, and text between tags is added
 * with whatever style is on top. Tags that ApplyTag rejects stay in the text.
 */
#include "engine/ui/RichTextLabel.h"

#include <utility>

namespace engine {

namespace {

struct Style {
    Color color;
    bool bold = false;
    bool italic = false;
};

// Names match exactly, in lower case; out is untouched when none does.
bool NamedColor(std::string_view name, Color& out) {
    static const std::pair<std::string_view, Color> names[] = {{"white", Color::white()},
                                                               {"black", Color::black()},
                                                               {"red", Color::red()},
                                                               {"green", Color::green()},
                                                               {"blue", Color::blue()},
                                                               {"yellow", Color::yellow()},
                                                               {"cyan", Color::cyan()},
                                                               {"magenta", Color::magenta()},
                                                               {"grey", Color::grey()},
                                                               {"gray", Color::gray()},
                                                               {"orange", {1.0f, 0.65f, 0.0f, 1.0f}}};
    for (const auto& [key, value] : names) {
        if (key == name) {
            out = value;
            return true;
        }
    }
    return false;
}

bool ParseColorValue(std::string_view value, Color& out) {
    // Matching quotes of either kind are stripped, so "red" in quotes reads the same as bare red.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#') return Color::FromHex(value, out);
    return NamedColor(value, out);
}

// Text in the same style as the last run is joined to it, so a<b></b>c yields the single run ac.
void Append(std::vector<RichTextLabel::TextRun>& runs, std::string_view text, const Style& style) {
    if (text.empty()) return;
    if (!runs.empty()) {
        auto& last = runs.back();
        if (last.color == style.color && last.bold == style.bold && last.italic == style.italic) {
            last.text.append(text);
            return;
        }
    }
    runs.push_back({std::string(text), style.color, style.bold, style.italic});
}

// Applies the tag to the style stack; false when it is no tag this label knows.
bool ApplyTag(std::string_view tag, std::vector<Style>& stack) {
    // The stack is never empty here: Parse seeds it with the base style, and closing tags leave
    // that last entry in place.
    const Style top = stack.back();
    if (tag == "b" || tag == "i") {
        Style next = top;
        (tag == "b" ? next.bold : next.italic) = true;
        stack.push_back(next);
        return true;
    }
    if (tag.starts_with("color=")) {
        Style next = top;
        // Returning before the push leaves the style alone, and the caller then shows the bad tag
        // as text.
        if (!ParseColorValue(tag.substr(6), next.color)) return false;
        stack.push_back(next);
        return true;
    }
    if (tag == "/b" || tag == "/i" || tag == "/color") {
        // An unmatched closing tag is dropped rather than shown.
        if (stack.size() > 1) stack.pop_back();
        return true;
    }
    return false;
}

}  // namespace

std::vector<RichTextLabel::TextRun> RichTextLabel::Parse(std::string_view markup, const Color& baseColor) {
    std::vector<TextRun> runs;
    std::vector<Style> stack{{baseColor, false, false}};
    size_t plainStart = 0;
    size_t i = 0;
    while (i < markup.size()) {
        const size_t close = markup[i] == '<' ? markup.find('>', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            ++i;
            continue;
        }
        // Text before the bracket is added first, while the style it was written under is still on
        // top.
        Append(runs, markup.substr(plainStart, i - plainStart), stack.back());
        if (ApplyTag(markup.substr(i + 1, close - i - 1), stack)) {
            i = close + 1;
            plainStart = i;
        } else {
            // Steps past only this bracket, so a real tag further on is still found. In "a < b
            // <i>x" the first bracket pairs with the > of the italic tag and is rejected, then <i>
            // is reached and applied.
            plainStart = i;
            ++i;
        }
    }
    // Adds the tail; a tag left open styles everything to the end.
    Append(runs, markup.substr(plainStart), stack.back());
    return runs;
}

std::string RichTextLabel::plainText() const {
    std::string out;
    // Goes through the parser, so unknown tags remain in the result.
    for (const TextRun& run : runs()) out += run.text;
    return out;
}

}  // namespace engine

/*
 * Checks rich text parsing, text entry and scrolling as a caller sees them. Parsing is compared
 * run by run and needs no canvas. The other two tests build small layouts: an input field is
 * focused by an injected click and then edited, with its events collected in lists, and a scroll
 * rect moves a tall content inside a shorter view.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/InputField.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestCanvas.h"

namespace engine {
namespace {

using Runs = std::vector<RichTextLabel::TextRun>;

TEST(RichTextLabelTest, ParseSplitsColouredAndBoldRuns) {
    const Color base = Color::white();
    Color parsed;
    ASSERT_TRUE(Color::FromHex("#FF8000", parsed));
    EXPECT_EQ(RichTextLabel::Parse("You <color=#FF8000>burned</color> <b>Bob</b>!", base),
              (Runs{{"You ", base, false, false},
                    {"burned", parsed, false, false},
                    {" ", base, false, false},
                    {"Bob", base, true, false},
                    {"!", base, false, false}}));
    // Nested styles, a named colour, and text that only looks like a tag.
    EXPECT_EQ(RichTextLabel::Parse("<b>a<color=red>b</color></b> 1<2 <x>", base),
              (Runs{{"a", base, true, false}, {"b", Color::red(), true, false}, {" 1<2 <x>", base}}));
    // A bad colour value is shown as written; a stray closing tag disappears.
    EXPECT_EQ(RichTextLabel::Parse("<color=#zz>x</b>", base), (Runs{{"<color=#zz>x", base}}));
}

class TextAndInputTest : public UiTestCanvas {};

TEST_F(TextAndInputTest, InputFieldLimitsCharactersFocusesOnClickAndReportsEdits) {
    Image* box = ImageAt("Name", canvasObject, 0, 0, 400, 80);
    auto* field = box->gameObject()->AddComponent<InputField>();
    auto* label = Element("Text", box->gameObject(), 0, 0, 400, 80)->gameObject()->AddComponent<Text>();
    // The label covers the whole box as its child, so it must not take the click meant for the
    // field.
    label->raycastTarget = false;
    field->textComponent = label;
    field->characterLimit = 4;
    std::vector<std::string> changes, ends;
    field->onValueChanged.Subscribe([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.Subscribe([&](const std::string& s) { ends.push_back(s); });

    field->AppendText("ignored");  // not focused
    EXPECT_EQ(field->text(), "");
    EventSystem::Current().InjectClick({10, 10});
    Step();
    ASSERT_TRUE(field->isFocused());
    field->AppendText("Zoë");
    // The limit counts characters: "Zoë" is three characters but four bytes in UTF-8, so a byte
    // count would already be full.
    field->AppendText("rrr");  // only one more character fits
    EXPECT_EQ(field->text(), "Zoër");
    field->Backspace();  // removes one character, not one byte
    EXPECT_EQ(field->text(), "Zoë");
    field->Backspace();
    field->DeactivateInputField();
    Step();
    EXPECT_EQ(label->text(), "Zo");
    // An accepted edit reports the whole new text once; the append without focus reported nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zoër", "Zoë", "Zo"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Zo"}));
    field->SetText("Zo");  // unchanged: no event
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(TextAndInputTest, ScrollRectScrollsItsContentToTheTopAndBottom) {
    RectTransform* view = Element("View", canvasObject, 0, 0, 300, 400);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Element("Content", view->gameObject(), 0, 0, 300, 1000);
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    // The anchors span the view's width but none of its height, so the content is 300 wide and
    // 1000 high. It overhangs the 400-high view by 600, which is the distance it moves between the
    // two ends.
    content->SetSizeDelta({0, 1000});
    content->SetAnchoredPosition({0, 250});  // somewhere in the middle
    scroll->content = content;

    scroll->ScrollToTop();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    EXPECT_NEAR(content->GetWorldCorners()[1].y, 400.0f, 1e-3f);  // content top at the view's top
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->GetWorldCorners()[0].y, 0.0f, 1e-3f);  // content bottom at the view's bottom
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine

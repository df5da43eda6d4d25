/*
 * Keeps the text of an entry field and its focus. Typing and Backspace both go through SetText,
 * which cuts to the limit and raises onValueChanged on a real change, while LateUpdate copies the
 * result to the label and toggles the placeholder.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

// UTF-8 continuation bytes have the top bits 10, so they never start a character.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// Byte length of the first `count` UTF-8 characters of text.
size_t PrefixBytes(std::string_view text, int count) {
    size_t i = 0;
    for (int n = 0; n < count && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && IsContinuationByte(text[i])) ++i;
    }
    return i;
}

}  // namespace

// focused_ is left out too, so a copy starts unfocused.
InputField::InputField(const InputField& other)
    : Cloneable(other),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      characterLimit(other.characterLimit),
      interactable(other.interactable),
      text_(other.text_) {}

std::string InputField::Limited(std::string_view text) const {
    if (characterLimit <= 0) return std::string(text);
    return std::string(text.substr(0, PrefixBytes(text, characterLimit)));
}

void InputField::SetText(std::string_view text) {
    std::string limited = Limited(text);
    if (limited == text_) return;
    text_ = std::move(limited);
    onValueChanged.Raise(text_);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    text_ = Limited(text);
}

void InputField::ActivateInputField() {
    if (interactable && CanvasGroup::AllowsInteraction(gameObject()) && isActiveAndEnabled()) focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again returns at the
    // guard above.
    focused_ = false;
    onEndEdit.Raise(text_);
}

void InputField::AppendText(std::string_view typed) {
    if (focused_) SetText(text_ + std::string(typed));
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    size_t end = text_.size() - 1;
    while (end > 0 && IsContinuationByte(text_[end])) --end;
    // The view points into text_, which works because Limited copies it before SetText replaces
    // text_.
    SetText(std::string_view(text_).substr(0, end));
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    eventData.Use();
    ActivateInputField();
}

void InputField::OnDisable() {
    // Disabling a focused field ends its edit, so onEndEdit still fires.
    DeactivateInputField();
}

void InputField::LateUpdate() {
    if (Text* label = textComponent.Get()) {
        if (label->text() != text_) label->SetText(text_);
    }
    if (Graphic* hint = placeholder.Get()) {
        const bool show = text_.empty();
        if (hint->enabled() != show) hint->SetEnabled(show);
    }
}

}  // namespace engine

/*
 * Looks up both kinds of text once at initialisation and sends each read or write to the one
 * present. Text goes through the concrete types, while colour goes through the Graphic they share.
 */
#include "framework/tweening/UniversalText.h"

namespace OrvexGameUtils {

void UniversalText::OnInitComponent() {
    ComponentBase::OnInitComponent();
    plainText = GetComponent<engine::Text>();
    richLabel = GetComponent<engine::RichTextLabel>();
}

std::string UniversalText::GetText() {
    // Initialising here lets callers use the text before the component has been set up otherwise;
    // the other accessors do the same.
    InitComponent();
    if (engine::Text* t = plainText.Get()) return t->text();
    if (engine::RichTextLabel* label = richLabel.Get()) return label->text();
    return "";
}

void UniversalText::SetText(const std::string& s) {
    InitComponent();
    if (engine::Text* t = plainText.Get()) {
        t->SetText(s);
    } else if (engine::RichTextLabel* label = richLabel.Get()) {
        label->SetText(s);
    }
}

engine::Color UniversalText::GetColor() {
    InitComponent();
    if (engine::Graphic* graphic = GetGraphic()) return graphic->color();
    return engine::Color::white();
}

void UniversalText::SetColor(const engine::Color& c) {
    InitComponent();
    if (engine::Graphic* graphic = GetGraphic()) graphic->SetColor(c);
}

// Null when the object has neither kind, so callers must check the result.
engine::Graphic* UniversalText::GetGraphic() {
    InitComponent();
    if (engine::Text* t = plainText.Get()) return t;
    return richLabel.Get();
}

}  // namespace OrvexGameUtils

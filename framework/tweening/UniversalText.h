#pragma once

#include <string>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"
#include "framework/ComponentBase.h"

namespace OrvexGameUtils {

// One text interface over the two kinds of interface text on its object: the plain text when there is
// one, else the rich label.
class UniversalText : public engine::Cloneable<UniversalText, ComponentBase> {
public:
    engine::Ref<engine::Text> plainText;
    engine::Ref<engine::RichTextLabel> richLabel;

    // "" without either kind.
    std::string GetText();
    void SetText(const std::string& s);
    // White without either kind.
    engine::Color GetColor();
    void SetColor(const engine::Color& c);
    engine::Graphic* GetGraphic();

    std::string text() { return GetText(); }
    engine::Color color() { return GetColor(); }

protected:
    void OnInitComponent() override;
};

}  // namespace OrvexGameUtils

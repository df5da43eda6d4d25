#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Text.h"

namespace engine {

// A one-line text entry. A click focuses it; while focused the platform (or a test) types into it; ending
// the edit raises onEndEdit. The text shows in textComponent, the placeholder only while the text is empty.
class InputField : public Cloneable<InputField, Behaviour>, public IPointerClickHandler {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // characters (not bytes); 0 = no limit
    bool interactable = true;

    InputField() = default;
    // A copy keeps the settings and text but not the listeners.
    InputField(const InputField& other);

    const std::string& text() const { return text_; }
    // Cut to the limit; raises onValueChanged when the text changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends an edit in progress: raises onEndEdit with the text.
    void DeactivateInputField();
    // Typing while focused: appends what fits under the limit.
    void AppendText(std::string_view typed);
    // Removes the last character while focused.
    void Backspace();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::string Limited(std::string_view text) const;

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine

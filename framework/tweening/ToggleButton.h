#pragma once

#include <memory>

#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/ComponentBase.h"

namespace OrvexGameUtils::UI {

// An on/off switch shown by swapping the sprite of an image; a button on the same object toggles it.
class ToggleButton : public engine::Cloneable<ToggleButton, OrvexGameUtils::ComponentBase> {
public:
    bool startTurnedOn = false;
    bool _isOn = false;
    // The first image in the object or below it unless set.
    engine::Ref<engine::Image> toggleImage;
    std::shared_ptr<const engine::Sprite> spriteOn;
    std::shared_ptr<const engine::Sprite> spriteOff;
    engine::Event<> onTurnedOn;
    engine::Event<> onTurnedOff;
    engine::Event<bool> onChanged;

    ToggleButton() = default;
    // A copy keeps the settings, not the listeners or the button subscription.
    ToggleButton(const ToggleButton& other);

    bool isOn() const { return _isOn; }
    // Raises onChanged, then onTurnedOn or onTurnedOff, only on a real change.
    void SetIsOn(bool on);
    void Toggle() { SetIsOn(!_isOn); }

protected:
    void OnInitComponent() override;
    void OnDestroyComponent() override;

private:
    void ShowState();

    engine::Ref<engine::Button> button_;
    engine::EventToken clickToken_;
};

}  // namespace OrvexGameUtils::UI

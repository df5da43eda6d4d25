/*
 * Keeps one on/off state and passes each change first to the image, then to the listeners. Clicks
 * reach it through a subscription made at initialisation and dropped at destruction.
 */
#include "framework/tweening/ToggleButton.h"

namespace OrvexGameUtils::UI {

ToggleButton::ToggleButton(const ToggleButton& other)
    : engine::Cloneable<ToggleButton, OrvexGameUtils::ComponentBase>(other),
      startTurnedOn(other.startTurnedOn),
      _isOn(other._isOn),
      toggleImage(other.toggleImage),
      spriteOn(other.spriteOn),
      spriteOff(other.spriteOff) {}

void ToggleButton::OnInitComponent() {
    ComponentBase::OnInitComponent();
    if (!toggleImage) toggleImage = GetComponentInChildren<engine::Image>(true);
    // The starting state replaces whatever _isOn a copy carried over, and it is shown without
    // raising any event.
    _isOn = startTurnedOn;
    if (engine::Button* button = GetComponent<engine::Button>()) {
        button_ = button;
        // The handler holds a Ref rather than a raw this, so a click arriving after the toggle is
        // gone does nothing.
        engine::Ref<ToggleButton> self(this);
        clickToken_ = button->onClick.Subscribe([self] {
            if (ToggleButton* toggle = self.Get()) toggle->Toggle();
        });
    }
    ShowState();
}

void ToggleButton::OnDestroyComponent() {
    if (engine::Button* button = button_.Get()) button->onClick.Unsubscribe(clickToken_);
}

void ToggleButton::SetIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    // The sprite is swapped before the events, so listeners find the image already up to date.
    ShowState();
    onChanged.Raise(_isOn);
    if (_isOn) {
        onTurnedOn.Raise();
    } else {
        onTurnedOff.Raise();
    }
}

void ToggleButton::ShowState() {
    if (engine::Image* image = toggleImage.Get()) image->sprite = _isOn ? spriteOn : spriteOff;
}

}  // namespace OrvexGameUtils::UI

/*
 * Elects one controller as main_ and switches the audio listeners to match. Enabling a controller
 * enters it in a static list and lets it take over from a current one of equal or lower priority.
 * Disabling takes it out and, if it was main, sorts the list to find a successor. main_ and the
 * list are shared by all instances, so each handler changes state that the others read.
 */
#include "framework/tweening/AudioListenerController.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/ListUtils.h"

namespace OrvexGameUtils {

engine::Ref<AudioListenerController> AudioListenerController::main_;

// A function-local static is built on first use, so the list is ready whatever the order of static
// initialisation.
std::vector<engine::Ref<AudioListenerController>>& AudioListenerController::ControllerList() {
    static std::vector<engine::Ref<AudioListenerController>> list = [] {
        std::vector<engine::Ref<AudioListenerController>> created;
        created.reserve(8);
        return created;
    }();
    return list;
}

void AudioListenerController::OnInitComponent() {
    ComponentBase::OnInitComponent();
    listener = GetComponent<engine::AudioListener>();
    if (!listener) SetEnabled(false);
}

void AudioListenerController::EnableListener(bool on) {
    if (engine::AudioListener* own = listener.Get()) own->SetEnabled(on);
}

bool AudioListenerController::IsActive() {
    return CanBeUsed() && enabled() && listener && gameObject()->activeInHierarchy();
}

void AudioListenerController::OnEnableComponent() {
    // Initialisation may have just switched the controller off again (no listener): it takes no part then.
    if (!enabled() || !listener) return;
    auto& list = ControllerList();
    // References whose controller is gone test false; dropping them here keeps the list from
    // growing with dead entries.
    std::erase_if(list, [](const engine::Ref<AudioListenerController>& ref) { return !ref; });
    ListUtils::AddUnique(list, engine::Ref<AudioListenerController>(this));
    AudioListenerController* current = main_.Get();
    // Strictly greater, so a tie goes to the newcomer: against a current priority of 5, a newcomer
    // with 5 takes over, while one with 4 mutes itself but stays listed as a later candidate.
    if (current && current != this && current->priority > priority) {
        EnableListener(false);
        return;
    }
    if (current && current != this) current->EnableListener(false);
    main_ = this;
    EnableListener(true);
}

void AudioListenerController::OnDisableComponent() {
    auto& list = ControllerList();
    // Leaves the list before the election below, so it cannot be chosen as its own successor.
    std::erase(list, engine::Ref<AudioListenerController>(this));
    EnableListener(false);
    if (main_.Get() == this) {
        main_ = FindOfHighestPriority();
        if (AudioListenerController* next = main_.Get()) next->EnableListener(true);
    }
}

int AudioListenerController::CompareByPrio(AudioListenerController* a, AudioListenerController* b) {
    const bool activeA = a && a->IsActive();
    const bool activeB = b && b->IsActive();
    if (activeA != activeB) return activeA ? -1 : 1;
    if (!a || !b) return 0;
    // In 64 bits, clamped: the difference of two extreme priorities does not fit an int.
    return static_cast<int>(std::clamp<int64_t>(int64_t(b->priority) - a->priority, INT_MIN, INT_MAX));
}

AudioListenerController* AudioListenerController::FindOfHighestPriority() {
    auto& list = ControllerList();
    if (list.empty()) return nullptr;
    // Stable, so that equal controllers keep their enable order and every run elects the same one.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return CompareByPrio(a.Get(), b.Get()) < 0; });
    AudioListenerController* first = list.front().Get();
    // Active controllers sort to the front, so an inactive first entry means that none is active.
    return first && first->IsActive() ? first : nullptr;
}

}  // namespace OrvexGameUtils

#pragma once

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "framework/ComponentBase.h"

namespace OrvexGameUtils {

// Keeps exactly one audio listener on among several (one per camera): the enabled controller of highest
// priority wins; on equal priority the one enabled last. Without a listener on its object a controller
// disables itself.
class AudioListenerController : public engine::Cloneable<AudioListenerController, ComponentBase> {
public:
    int priority = 0;
    engine::Ref<engine::AudioListener> listener;

    static AudioListenerController* main() { return main_.Get(); }
    static const std::vector<engine::Ref<AudioListenerController>>& controllerList() {
        return ControllerList();
    }

    void EnableListener(bool on);
    // Usable, enabled, with a listener, and on an object active in the hierarchy.
    bool IsActive();
    // Sorts the list (active first, then by falling priority) and returns its first entry if active.
    static AudioListenerController* FindOfHighestPriority();
    // Negative when a sorts before b.
    static int CompareByPrio(AudioListenerController* a, AudioListenerController* b);

protected:
    void OnInitComponent() override;
    void OnEnableComponent() override;
    void OnDisableComponent() override;

private:
    static std::vector<engine::Ref<AudioListenerController>>& ControllerList();

    static engine::Ref<AudioListenerController> main_;
};

}  // namespace OrvexGameUtils

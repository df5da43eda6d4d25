#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that want to hear a pointer click on their object (or a child without a
// handler of its own); the EventSystem delivers it.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine

#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that want to hear a pointer up on their object (or a child without a
// handler of its own); the EventSystem delivers it.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine

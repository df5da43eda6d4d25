#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that want to hear a pointer down on their object (or a child without a
// handler of its own); the EventSystem delivers it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine

#pragma once

#include "engine/core/Cloneable.h"
#include "framework/ComponentBase.h"

namespace OrvexGameUtils {

// Tags geometry for the navigation-mesh build; it does nothing at run time.
class NavigationData : public engine::Cloneable<NavigationData, ComponentBase> {
public:
    int area = 0;
    // Walkable for the navigation mesh only (unbuilt bridges), not drawn or collided with.
    bool navigationOnly = false;
};

}  // namespace OrvexGameUtils

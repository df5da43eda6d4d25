/*
 * A concrete effect that adds nothing to the state keeping it inherits.
 */
#pragma once

#include "engine/core/Cloneable.h"
#include "framework/tweening/SpecialEffect.h"

namespace OrvexGameUtils {

class SimpleSpecialEffect : public engine::Cloneable<SimpleSpecialEffect, SpecialEffect> {};

}  // namespace OrvexGameUtils

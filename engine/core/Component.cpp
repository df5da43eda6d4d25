/*
 * Answers questions about the owning game object, with null, an empty name or false while there is
 * none.
 */
#include "engine/core/Component.h"

namespace engine {

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

std::string Component::name() const {
    return gameObject_ ? gameObject_->name() : std::string();
}

bool Component::CompareTag(const std::string& tag) const {
    return gameObject_ && gameObject_->CompareTag(tag);
}

}  // namespace engine

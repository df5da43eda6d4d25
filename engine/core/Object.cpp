/*
 * Ties each object's registry id to its lifetime: construction takes one, destruction releases it.
 */
#include "engine/core/Object.h"

#include "engine/core/CloneContext.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

Object::Object() : id_(ObjectRegistry::Register(this)) {}

Object::Object(const Object& other) {
    CloneContext* context = CloneContext::current();
    if (context && context->Has(other.id_)) {
        id_ = context->Map(other.id_);
        // References already remapped to the reserved id resolve to this copy from here on.
        ObjectRegistry::Bind(id_, this);
    } else {
        id_ = ObjectRegistry::Register(this);
    }
}

Object::~Object() {
    ObjectRegistry::Release(id_);
}

}  // namespace engine

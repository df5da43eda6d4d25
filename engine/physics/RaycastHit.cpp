/*
 * Looks up the body and transform through the collider reference at each call, so a null reference
 * yields null from both.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.Get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (Rigidbody* body = rigidbody()) return body->transform();
    Collider* c = collider.Get();
    return c ? c->transform() : nullptr;
}

}  // namespace engine

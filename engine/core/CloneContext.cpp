/*
 * Stacks contexts per thread: a new one becomes current and its destructor restores the previous,
 * so they must end in reverse order.
 */
#include "engine/core/CloneContext.h"

#include "engine/core/ObjectRegistry.h"

namespace engine {

thread_local CloneContext* CloneContext::current_ = nullptr;

CloneContext::CloneContext() : previous_(current_) {
    current_ = this;
}

CloneContext::~CloneContext() {
    current_ = previous_;
}

void CloneContext::Reserve(ObjectId original) {
    // Checked first, since emplace on a duplicate would still reserve an id and then lose it.
    if (!Has(original)) map_.emplace(original.Packed(), ObjectRegistry::Reserve());
}

void CloneContext::ReleaseUnbound() {
    for (auto& [original, copy] : map_) {
        if (!ObjectRegistry::Resolve(copy)) ObjectRegistry::Release(copy);
    }
}

}  // namespace engine

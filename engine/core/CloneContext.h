#pragma once

#include <unordered_map>

#include "engine/core/ObjectId.h"

namespace engine {

// While a hierarchy is copied, maps the ids of the originals to the ids reserved for their copies, so that
// copied Refs that point inside the hierarchy point at the copies; those that point outside stay.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    void Reserve(ObjectId original);
    bool Has(ObjectId original) const { return map_.count(original.Packed()) != 0; }
    ObjectId Map(ObjectId id) const {
        auto it = map_.find(id.Packed());
        return it == map_.end() ? id : it->second;
    }
    // Gives back the reserved ids that no copy claimed (a failed copy).
    void ReleaseUnbound();

    static CloneContext* current() { return current_; }
    static ObjectId Remap(ObjectId id) { return current_ ? current_->Map(id) : id; }

private:
    std::unordered_map<uint64_t, ObjectId> map_;
    CloneContext* previous_;
    static thread_local CloneContext* current_;
};

}  // namespace engine

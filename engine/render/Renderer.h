#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

// Base of everything drawn in the world: an ordered array of material slots. Materials are shared assets
// (see Material), so the shared accessors hand out the very materials other renderers may use too, while
// material()/materials() give this renderer private copies, made on first access and kept until a slot is
// given another material.
class Renderer : public Behaviour {
public:
    Renderer() = default;
    // A copy shares the original's materials but owns none of them: its own material() copies again.
    Renderer(const Renderer& other);

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    // Fills out with the current materials; allocates nothing when out already has the room.
    void GetSharedMaterials(std::vector<std::shared_ptr<Material>>& out) const;
    void SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& materials);
    // Slot 0, or null without slots.
    std::shared_ptr<Material> sharedMaterial() const;
    // Sets slot 0, creating it when there is none.
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // The private copy of slot 0 (null without slots or material).
    std::shared_ptr<Material> material();
    // Private copies of every non-empty slot.
    const std::vector<std::shared_ptr<Material>>& materials();
    // Puts materials in and counts them as this renderer's own, so material() does not copy them again.
    void SetMaterials(const std::vector<std::shared_ptr<Material>>& materials);
    void SetMaterial(std::shared_ptr<Material> material);

    int materialCount() const { return static_cast<int>(materials_.size()); }
    // Whether the slot holds a copy this renderer made or was given as its own.
    bool OwnsMaterial(int slot) const;

    // World-space box around what is drawn.
    virtual Bounds bounds() const;

private:
    std::shared_ptr<Material> InstanceOf(size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
};

}  // namespace engine

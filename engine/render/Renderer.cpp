/*
 * Manages material slots that start out shared and become private on demand. The shared accessors
 * hand out the assets as they are, while material() and materials() first replace each shared
 * asset with a renamed copy through InstanceOf. owned_ runs parallel to materials_ and marks the
 * private slots, so both must change size together.
 */
#include "engine/render/Renderer.h"

#include <utility>

#include "engine/core/Transform.h"

namespace engine {

// The copy points at the same materials as the source, so it owns none of them, not even those the
// source had made private.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other), materials_(other.materials_), owned_(other.materials_.size(), false) {}

void Renderer::GetSharedMaterials(std::vector<std::shared_ptr<Material>>& out) const {
    out.clear();
    out.insert(out.end(), materials_.begin(), materials_.end());
}

void Renderer::SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& materials) {
    // A slot keeps its private copy only when it is handed that same copy again.
    for (size_t i = 0; i < materials.size() && i < materials_.size(); ++i) {
        // Must run before materials_ is overwritten, as it compares old with new.
        owned_[i] = owned_[i] && materials[i] == materials_[i];
    }
    owned_.resize(materials.size(), false);
    materials_ = materials;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        owned_.push_back(false);
    }
    if (materials_[0] != material) owned_[0] = false;
    materials_[0] = std::move(material);
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) return nullptr;
    return InstanceOf(0);
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) InstanceOf(i);
    return materials_;
}

void Renderer::SetMaterials(const std::vector<std::shared_ptr<Material>>& materials) {
    materials_ = materials;
    owned_.assign(materials.size(), true);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Slot 0 exists by now, because SetSharedMaterial adds it when the list is empty. Marking it
    // owned stops material() from cloning what the caller supplied.
    owned_[0] = true;
}

bool Renderer::OwnsMaterial(int slot) const {
    return slot >= 0 && slot < materialCount() && owned_[slot];
}

Bounds Renderer::bounds() const {
    return Bounds(transform()->position(), Vector3::zero());
}

std::shared_ptr<Material> Renderer::InstanceOf(size_t slot) {
    // A reference, so that assigning the copy below replaces the slot itself.
    std::shared_ptr<Material>& current = materials_[slot];
    if (!current || owned_[slot]) return current;
    auto copy = std::make_shared<Material>(*current);
    copy->SetName(current->name() + " (Instance)");
    current = std::move(copy);
    owned_[slot] = true;
    return current;
}

}  // namespace engine

/*
 * Folds a runtime's scenes into one 64-bit number by feeding bytes to a running hash. Of walks the
 * loaded scenes and their roots, AddHierarchy recurses into children, and the Add overloads end in
 * one byte loop. The order of these calls is part of the result, so reordering them changes the
 * hash.
 */
#include "support/WorldHash.h"

#include <bit>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace stackfall_test {

uint64_t WorldHash::Of(const engine::Runtime& runtime) {
    WorldHash hash;
    for (const engine::Scene* scene : runtime.loadedScenes()) {
        hash.Add(scene->name().data(), scene->name().size());
        for (int i = 0; i < scene->rootCount(); ++i) hash.AddHierarchy(*scene->GetRoot(i));
    }
    return hash.value();
}

void WorldHash::Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * PRIME;
}

void WorldHash::Add(float value) {
    // Hashing the bits keeps apart values that compare equal, such as 0.0 and -0.0.
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    Add(&bits, sizeof bits);
}

void WorldHash::Add(uint64_t value) {
    Add(&value, sizeof value);
}

void WorldHash::Add(const engine::Transform& transform) {
    const engine::Vector3 p = transform.localPosition();
    const engine::Quaternion q = transform.localRotation();
    const engine::Vector3 s = transform.localScale();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) Add(f);
}

void WorldHash::AddHierarchy(const engine::GameObject& gameObject) {
    const std::string name = gameObject.name();
    Add(name.data(), name.size());
    // The active flag takes the lowest bit: layer 8 and active gives 8 * 2 + 1 = 17.
    Add(static_cast<uint64_t>(gameObject.layer()) << 1 | (gameObject.activeSelf() ? 1u : 0u));
    Add(*gameObject.transform());
    for (int i = 0; i < gameObject.childObjectCount(); ++i) AddHierarchy(*gameObject.childObject(i));
}

}  // namespace stackfall_test

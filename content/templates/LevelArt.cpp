/*
 * Supplies the building blocks the level templates share: mesh parts, cached materials, colour
 * shading and particle bursts. Flat and Colorizable each keep their own cache, filled on demand
 * and held until the program ends, so equal colours give the same material object. Changing a
 * returned material therefore changes every part that uses it. Part only attaches what it is
 * given, and adds no collider.
 */
#include "content/templates/LevelArt.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "framework/tweening/MaterialColorTweener.h"

namespace Stackfall {
namespace {

// Uses the exact bits of the four channels as the key, which gives the map a strict order whatever
// the floats hold. Colours that differ in the last bit, or 0 and -0, count as different and get
// separate materials.
std::array<uint32_t, 4> KeyOf(const engine::Color& c) {
    std::array<uint32_t, 4> key{};
    const float channels[4] = {c.r, c.g, c.b, c.a};
    std::memcpy(key.data(), channels, sizeof(channels));
    return key;
}

}  // namespace

engine::GameObject* LevelArt::Part(const std::string& name, engine::GameObject* parent, engine::PrimitiveType type,
                                   const engine::Vector3& position, const engine::Vector3& scale,
                                   const MaterialPtr& material) {
    // A null parent leaves the part at the top of the scene, where its local position is its world
    // position.
    engine::GameObject* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::GetPrimitive(type);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

LevelArt::MaterialPtr LevelArt::Flat(const engine::Color& color) {
    static std::map<std::array<uint32_t, 4>, MaterialPtr> materials;
    // The reference is to the map's own slot, new and null for an unseen colour, so assigning to
    // it below fills the cache.
    MaterialPtr& material = materials[KeyOf(color)];
    if (!material) {
        material = std::make_shared<engine::Material>("Standard", "Level flat");
        material->SetColor(color);
    }
    return material;
}

// Kept apart from the Flat cache because the same grey needs another shader here: the name starts
// with the tweener's tag, which marks the material as one to tint.
LevelArt::MaterialPtr LevelArt::Colorizable(float grey) {
    static std::map<std::array<uint32_t, 4>, MaterialPtr> materials;
    const engine::Color base(grey, grey, grey, 1.0f);
    MaterialPtr& material = materials[KeyOf(base)];
    if (!material) {
        material = std::make_shared<engine::Material>(
            std::string(OrvexGameUtils::MaterialColorTweener::COLORIZATION_SHADER_TAG) + "/Lit", "Faction tint");
        material->SetColor(base);
    }
    return material;
}

// Scales the colour channels and keeps alpha. A factor of 0.8 turns 0.5 into 0.4, and 1.2 turns
// 0.9 into 1.08, which is clamped to 1.
engine::Color LevelArt::Shade(const engine::Color& color, float factor) {
    return {std::clamp(color.r * factor, 0.0f, 1.0f), std::clamp(color.g * factor, 0.0f, 1.0f),
            std::clamp(color.b * factor, 0.0f, 1.0f), color.a};
}

engine::GameObject* LevelArt::Burst(const std::string& name, engine::GameObject* parent, const engine::Color& color,
                                    int count, float speed, float size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // sprays upwards
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    particles->loop = false;
    particles->duration = 0.6f;
    // With no steady emission and no loop, the particles come from the single burst; maxParticles
    // equals its count, so none are cut off.
    particles->emissionRate = 0.0f;
    particles->burstCount = count;
    particles->startLifetime = 0.7f;
    particles->startSpeed = speed;
    particles->startSize = size;
    particles->coneAngle = 70.0f;
    particles->gravityModifier = 0.6f;
    particles->maxParticles = count;
    particles->startColor = color;
    // The same colour at zero alpha, so particles fade out without changing hue.
    particles->endColor = {color.r, color.g, color.b, 0.0f};
    go->AddComponent<engine::ParticleSystemRenderer>();
    go->SetActive(false);
    return go;
}

}  // namespace Stackfall

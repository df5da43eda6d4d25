#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "framework/ComponentBase.h"

namespace OrvexGameUtils {

// Hands out one shared material per base material and exact colour, so that the many objects of one
// colour draw with the same material. Variations are made once and kept until cleared.
class MaterialOptimizer : public engine::Cloneable<MaterialOptimizer, ComponentBase> {
public:
    using MaterialPtr = std::shared_ptr<engine::Material>;

    // The coloured copies of one base material.
    class MaterialVariations {
    public:
        engine::Ref<MaterialOptimizer> parent;
        MaterialPtr originalMat;

        // The material stored under exactly c, or null.
        MaterialPtr GetVariation(const engine::Color& c) const;
        // The base material itself when its colour already is c; else the stored variation of c, made on
        // first request.
        MaterialPtr AddVariation(const engine::Color& c);
        // Forgets the variations; materials still in use stay alive with their users.
        void Clear() { variations.clear(); }
        int variationCount() const { return static_cast<int>(variations.size()); }

    private:
        // The exact bit pattern of the four channels (with -0 folded into +0).
        using ColorKey = std::array<uint32_t, 4>;
        static ColorKey KeyOf(const engine::Color& c);

        std::map<ColorKey, MaterialPtr> variations;
    };

    MaterialOptimizer() = default;
    // A copy starts with an empty cache of its own.
    MaterialOptimizer(const MaterialOptimizer& other)
        : engine::Cloneable<MaterialOptimizer, ComponentBase>(other) {}

    // Null for a null material or one without an entry.
    MaterialVariations* FindForBaseMaterial(const MaterialPtr& originalMat);
    MaterialVariations* AddBaseMaterial(const MaterialPtr& originalMat);
    MaterialPtr GetVariation(const MaterialPtr& originalMat, const engine::Color& c);
    MaterialPtr AddVariation(const MaterialPtr& originalMat, const engine::Color& c);

    // Keyed by the base material, which each entry keeps alive, so an address is never reused while keyed.
    std::map<MaterialPtr, MaterialVariations> matVariations;
};

}  // namespace OrvexGameUtils

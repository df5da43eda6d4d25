/*
 * A cache in two levels: the base material selects an entry, and the colour's bits select a
 * material within it. The Add methods create what is missing, while the Find and Get methods only
 * look and return null. Materials handed out are shared, so recolouring one would change every
 * object using it and leave it under the wrong key.
 */
#include "framework/tweening/MaterialOptimizer.h"

#include <bit>

#include "framework/tweening/ColorEquality.h"

namespace OrvexGameUtils {

using MaterialPtr = MaterialOptimizer::MaterialPtr;

MaterialOptimizer::MaterialVariations::ColorKey MaterialOptimizer::MaterialVariations::KeyOf(
    const engine::Color& c) {
    // Adding 0.0f turns -0 into +0; the two compare equal but have different bits, and would
    // otherwise make two materials of one colour.
    return {std::bit_cast<uint32_t>(c.r + 0.0f), std::bit_cast<uint32_t>(c.g + 0.0f),
            std::bit_cast<uint32_t>(c.b + 0.0f), std::bit_cast<uint32_t>(c.a + 0.0f)};
}

MaterialPtr MaterialOptimizer::MaterialVariations::GetVariation(const engine::Color& c) const {
    const auto it = variations.find(KeyOf(c));
    return it == variations.end() ? nullptr : it->second;
}

MaterialPtr MaterialOptimizer::MaterialVariations::AddVariation(const engine::Color& c) {
    if (!originalMat) return nullptr;
    // This test tolerates rounding while the keys are exact. A match returns the base without
    // storing it, so GetVariation does not find that colour afterwards.
    if (ColorEquality::Equal(originalMat->color(), c)) return originalMat;
    const ColorKey key = KeyOf(c);
    const auto it = variations.find(key);
    if (it != variations.end()) return it->second;
    // Copying the base carries over its other properties; only the name and colour are then
    // changed, and the base stays as it was.
    auto variation = std::make_shared<engine::Material>(*originalMat);
    variation->SetName(originalMat->name() + " (Variation)");
    variation->SetColor(c);
    variations.emplace(key, variation);
    return variation;
}

MaterialOptimizer::MaterialVariations* MaterialOptimizer::FindForBaseMaterial(
    const MaterialPtr& originalMat) {
    if (!originalMat) return nullptr;
    const auto it = matVariations.find(originalMat);
    return it == matVariations.end() ? nullptr : &it->second;
}

MaterialOptimizer::MaterialVariations* MaterialOptimizer::AddBaseMaterial(const MaterialPtr& originalMat) {
    if (!originalMat) return nullptr;
    // An existing entry is returned as it is, with its variations.
    if (MaterialVariations* existing = FindForBaseMaterial(originalMat)) return existing;
    MaterialVariations& entry = matVariations[originalMat];
    entry.parent = this;
    entry.originalMat = originalMat;
    // Entries of a std::map do not move when others are inserted, so this pointer holds until the
    // entry itself is erased.
    return &entry;
}

MaterialPtr MaterialOptimizer::GetVariation(const MaterialPtr& originalMat, const engine::Color& c) {
    MaterialVariations* entry = FindForBaseMaterial(originalMat);
    return entry ? entry->GetVariation(c) : nullptr;
}

MaterialPtr MaterialOptimizer::AddVariation(const MaterialPtr& originalMat, const engine::Color& c) {
    MaterialVariations* entry = AddBaseMaterial(originalMat);
    // A null base material gives no entry and so a null result, which callers must handle.
    return entry ? entry->AddVariation(c) : nullptr;
}

}  // namespace OrvexGameUtils

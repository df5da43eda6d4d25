/*
 * Keeps one process-wide table of 32 layer names, built with five presets on first use; lookups
 * scan it from layer 0, so a duplicated name resolves to its lowest layer.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, LayerMask::LAYER_COUNT>& Names() {
    static std::array<std::string, LayerMask::LAYER_COUNT> names = [] {
        std::array<std::string, LayerMask::LAYER_COUNT> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < LAYER_COUNT) Names()[static_cast<size_t>(layer)] = std::move(name);
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < LAYER_COUNT ? Names()[static_cast<size_t>(layer)] : std::string();
}

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed layers such as 3 hold empty strings, so an empty name would otherwise match the
    // first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < LAYER_COUNT; ++i) {
        if (Names()[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

uint32_t LayerMask::GetMask(std::initializer_list<const char*> names) {
    uint32_t mask = 0;
    for (const char* name : names) {
        int layer = NameToLayer(name);
        // Unknown names add no bit: "Default" and "UI" give 1 | 32 = 33.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace engine

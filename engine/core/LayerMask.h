#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

// The 32 named layers of game objects, and masks of them (bit 1 << layer).
class LayerMask {
public:
    static constexpr int LAYER_COUNT = 32;

    static void SetLayerName(int layer, std::string name);
    static std::string LayerToName(int layer);
    static int NameToLayer(const std::string& name);  // -1 when no layer has this name
    static uint32_t GetMask(std::initializer_list<const char*> names);
    static constexpr uint32_t ALL = 0xFFFFFFFFu;
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveType.h"

namespace Stackfall {

// The level's look from primitives: flat-shaded parts in saturated toy colours, and the white
// "Colorization" materials that faction colours tint, whose grey level keeps a part lighter or deeper than
// the colour it is tinted with.
class LevelArt {
public:
    using MaterialPtr = std::shared_ptr<engine::Material>;

    // A mesh part under `parent` in its local space.
    static engine::GameObject* Part(const std::string& name, engine::GameObject* parent, engine::PrimitiveType type,
                                    const engine::Vector3& position, const engine::Vector3& scale,
                                    const MaterialPtr& material);
    // One shared material per colour, so a level's many parts draw in few batches.
    static MaterialPtr Flat(const engine::Color& color);
    // A tintable base: grey 1 shows the faction colour as it is, below 1 a shade deeper. Shared per grey.
    static MaterialPtr Colorizable(float grey);
    static engine::Color Shade(const engine::Color& color, float factor);
    // A hidden one-shot puff of particles (an explosion, a splash) that an item shows when it goes off.
    static engine::GameObject* Burst(const std::string& name, engine::GameObject* parent, const engine::Color& color,
                                     int count, float speed, float size);
};

}  // namespace Stackfall

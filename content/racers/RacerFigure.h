#pragma once

#include <memory>
#include <string>

#include "content/racers/RacerPose.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/PrimitiveType.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}

namespace Stackfall {

// The jointed figure every skin is made of, standing on its feet at the object's origin inside a racer's
// capsule (1.8 high, 0.35 across): hips, torso, head, arms and legs in two parts, as primitives. The body
// parts take the faction colour (a white "Colorization" material); hands and feet keep the colours given.
class RacerFigure {
public:
    static constexpr float HIPS_HEIGHT = 0.86f;

    struct Parts {
        engine::Color hands;
        engine::Color feet;
    };

    // One box, sphere or cylinder with its material; the piece of a model.
    struct Piece {
        const char* name;
        engine::PrimitiveType type;
        engine::Vector3 position;
        engine::Vector3 scale;
        engine::Vector3 euler;
    };

    // Builds the joints and body under `root`, records them in `pose` and returns the head joint, where
    // each skin puts a head of its own.
    static engine::Transform* Build(engine::GameObject* root, const Parts& parts, RacerPose& pose);

    static engine::GameObject* AddPiece(engine::Transform* parent, const Piece& piece,
                                        const std::shared_ptr<engine::Material>& material);
    static engine::Transform* AddJoint(engine::Transform* parent, const char* name,
                                       const engine::Vector3& position);
    // The shared white material the faction colour tints.
    static const std::shared_ptr<engine::Material>& BodyMaterial();
    // A shared material of a fixed colour, one per colour asked for.
    static std::shared_ptr<engine::Material> Paint(const engine::Color& c);

private:
    static void BuildArm(engine::Transform* torso, int side, const Parts& parts, RacerPose& pose);
    static void BuildLeg(engine::Transform* hips, int side, const Parts& parts, RacerPose& pose);
};

}  // namespace Stackfall

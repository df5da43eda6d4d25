#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Transform;
}

namespace Stackfall {

class RacerPose;

// The racer skins: one template per skin of the database, plus the default, each a jointed figure whose
// body takes the faction colour while its identity stays in parts of its own colours: the colour runners'
// cap and sash, the knights' helmet, plume and shield, the robots' boxy head, antenna and visor. Each skin
// root holds PlayerSkin, its Animator, CharaAnimEventReciever, the MaterialColorTweener and RacerPose.
class SkinTemplates {
public:
    static constexpr const char* DEFAULT_PATH = "Skins/Default";

    enum class Style { Plain, Runner, Knight, Robot };

    struct Look {
        std::string path;
        Style style = Style::Plain;
        engine::Color main;    // cap and sash, helmet and shield, head and antenna
        engine::Color accent;  // plume, visor and antenna light
    };

    // Every skin there is, the default first.
    static const std::vector<Look>& Catalog();
    // Registers each skin's builder with the resources under its path.
    static void Register();
    // A new, inactive skin root of the look.
    static engine::GameObject* Build(const Look& look);

private:
    static void AddSkinComponents(engine::GameObject* root, const Look& look);
    static void AddPlainHead(engine::Transform* head);
    static void AddRunnerParts(engine::Transform* head, engine::GameObject* root, const Look& look);
    static void AddKnightParts(engine::Transform* head, engine::GameObject* root, const Look& look);
    static void AddRobotParts(engine::Transform* head, const Look& look);
    static void AddBrickOrigin(engine::GameObject* root);
    static void AddJumpTrail(engine::GameObject* root);
};

}  // namespace Stackfall

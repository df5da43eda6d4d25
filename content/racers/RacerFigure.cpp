/*
 * Assembles a racer's body as a tree of empty joints with primitive meshes hung on them, and
 * records the joints in a RacerPose so that it can swing them later. Build makes hips, torso and
 * head, then calls BuildArm and BuildLeg once for each side; all of them go through AddJoint and
 * AddPiece. Materials are shared between figures: one for the faction-coloured parts, and one per
 * colour from Paint's cache for hands and feet.
 */
#include "content/racers/RacerFigure.h"

#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/tweening/MaterialColorTweener.h"

namespace Stackfall {
namespace {

using engine::PrimitiveType;
using engine::Vector3;
using Joint = RacerPose::Joint;

constexpr float SIDE[2] = {-1.0f, 1.0f};  // left, right

}  // namespace

// One instance serves every figure, so a colour written into the material itself would show on all
// racers at once.
const std::shared_ptr<engine::Material>& RacerFigure::BodyMaterial() {
    static const auto material = std::make_shared<engine::Material>(
        OrvexGameUtils::MaterialColorTweener::COLORIZATION_SHADER_TAG, "RacerBody");
    return material;
}

std::shared_ptr<engine::Material> RacerFigure::Paint(const engine::Color& c) {
    static std::map<std::tuple<float, float, float, float>, std::shared_ptr<engine::Material>> paints;
    // Indexing the map inserts an empty pointer for a colour not seen before, and the reference
    // lets the block below fill that same entry. The static map keeps each material alive until
    // the program ends.
    std::shared_ptr<engine::Material>& material = paints[{c.r, c.g, c.b, c.a}];
    if (!material) {
        material = std::make_shared<engine::Material>("Standard", "RacerPaint");
        material->SetColor(c);
    }
    return material;
}

// The scale goes on the piece's own object, never on a joint, because a scaled joint would stretch
// the limbs further down the chain.
engine::GameObject* RacerFigure::AddPiece(engine::Transform* parent, const Piece& piece,
                                          const std::shared_ptr<engine::Material>& material) {
    engine::GameObject* go = engine::GameObject::Create(piece.name, parent);
    go->transform()->SetLocalPosition(piece.position);
    go->transform()->SetLocalEulerAngles(piece.euler);
    go->transform()->SetLocalScale(piece.scale);
    go->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::GetPrimitive(piece.type);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

engine::Transform* RacerFigure::AddJoint(engine::Transform* parent, const char* name, const Vector3& position) {
    engine::Transform* joint = engine::GameObject::Create(name, parent)->transform();
    joint->SetLocalPosition(position);
    return joint;
}

engine::Transform* RacerFigure::Build(engine::GameObject* root, const Parts& parts, RacerPose& pose) {
    const auto& body = BodyMaterial();
    engine::Transform* hips = AddJoint(root->transform(), "Hips", {0.0f, HIPS_HEIGHT, 0.0f});
    AddPiece(hips, {"Pelvis", PrimitiveType::Cube, {0.0f, 0.02f, 0.0f}, {0.34f, 0.16f, 0.2f}, {}}, body);
    engine::Transform* torso = AddJoint(hips, "Torso", {0.0f, 0.08f, 0.0f});
    AddPiece(torso, {"Chest", PrimitiveType::Cube, {0.0f, 0.23f, 0.0f}, {0.38f, 0.46f, 0.22f}, {}}, body);
    engine::Transform* head = AddJoint(torso, "Head", {0.0f, 0.48f, 0.0f});
    pose.joints[Joint::HIPS] = hips;
    pose.joints[Joint::TORSO] = torso;
    pose.joints[Joint::HEAD] = head;
    // Taken while the hips still stand at their rest height, since RacerPose::Apply adds its lift
    // to this value.
    pose.hipsRest = hips->localPosition();
    for (int side = 0; side < 2; ++side) {
        BuildArm(torso, side, parts, pose);
        BuildLeg(hips, side, parts, pose);
    }
    return head;
}

void RacerFigure::BuildArm(engine::Transform* torso, int side, const Parts& parts, RacerPose& pose) {
    const auto& body = BodyMaterial();
    engine::Transform* upper = AddJoint(torso, side ? "UpperArmR" : "UpperArmL", {0.245f * SIDE[side], 0.42f, 0.0f});
    AddPiece(upper, {"Arm", PrimitiveType::Cube, {0.0f, -0.14f, 0.0f}, {0.1f, 0.3f, 0.1f}, {}}, body);
    engine::Transform* lower = AddJoint(upper, side ? "LowerArmR" : "LowerArmL", {0.0f, -0.29f, 0.0f});
    AddPiece(lower, {"Forearm", PrimitiveType::Cube, {0.0f, -0.13f, 0.0f}, {0.09f, 0.26f, 0.09f}, {}}, body);
    AddPiece(lower, {"Hand", PrimitiveType::Sphere, {0.0f, -0.28f, 0.0f}, {0.11f, 0.11f, 0.11f}, {}},
             Paint(parts.hands));
    pose.joints[side ? Joint::UPPER_ARM_R : Joint::UPPER_ARM_L] = upper;
    pose.joints[side ? Joint::LOWER_ARM_R : Joint::LOWER_ARM_L] = lower;
}

// The offsets add up to put the foot on the ground: its centre is at 0.86 - 0.04 - 0.40 - 0.38 =
// 0.04, about half the foot's height of 0.07 above the root's origin. Changing one length means
// adjusting the others or HIPS_HEIGHT.
void RacerFigure::BuildLeg(engine::Transform* hips, int side, const Parts& parts, RacerPose& pose) {
    const auto& body = BodyMaterial();
    engine::Transform* upper = AddJoint(hips, side ? "UpperLegR" : "UpperLegL", {0.095f * SIDE[side], -0.04f, 0.0f});
    AddPiece(upper, {"Thigh", PrimitiveType::Cube, {0.0f, -0.2f, 0.0f}, {0.14f, 0.4f, 0.15f}, {}}, body);
    engine::Transform* lower = AddJoint(upper, side ? "LowerLegR" : "LowerLegL", {0.0f, -0.4f, 0.0f});
    AddPiece(lower, {"Shin", PrimitiveType::Cube, {0.0f, -0.18f, 0.0f}, {0.12f, 0.36f, 0.13f}, {}}, body);
    AddPiece(lower, {"Foot", PrimitiveType::Cube, {0.0f, -0.38f, 0.04f}, {0.13f, 0.07f, 0.24f}, {}},
             Paint(parts.feet));
    pose.joints[side ? Joint::UPPER_LEG_R : Joint::UPPER_LEG_L] = upper;
    pose.joints[side ? Joint::LOWER_LEG_R : Joint::LOWER_LEG_L] = lower;
}

}  // namespace Stackfall

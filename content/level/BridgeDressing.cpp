/*
 * Builds the parts of a bridge that follow its course: visible rails with solid walls and posts,
 * flat dashes, and an invisible strip of triangles for navigation. Each part walks the course's
 * points leg by leg in the bridge's own space, taking the sideways direction of a leg to reach its
 * two edges. The parts do not depend on one another, so their order in Build is free; each hangs
 * under its own child of the bridge object.
 */
#include "content/level/BridgeDressing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/templates/LevelArt.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "framework/tweening/NavigationData.h"
#include "game/level/GameLayers.h"

namespace Stackfall {
namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Quaternion;
using engine::Vector3;

const engine::Color RAIL = {1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color POST = {0.3f, 0.33f, 0.42f, 1.0f};
const engine::Color MARK = {1.0f, 1.0f, 1.0f, 0.45f};

// Sideways unit vector (to the right) of a course leg.
Vector3 Right(const Vector3& a, const Vector3& b) {
    const Vector3 d(b.x - a.x, 0.0f, b.z - a.z);
    const Vector3 flat = d.magnitude() > 1e-5f ? d.normalized() : Vector3::forward();
    // A quarter turn in the ground plane: a leg along +z, (0, 0, 1), gives (1, 0, 0), which is +x.
    return {flat.z, 0.0f, -flat.x};
}

// A box whose local z runs from a to b.
GameObject* Beam(const char* name, GameObject* parent, const Vector3& a, const Vector3& b, float thickness,
                 float height, const engine::Color& color) {
    const Vector3 d = b - a;
    GameObject* go = LevelArt::Part(name, parent, PrimitiveType::Cube, (a + b) * 0.5f,
                                    {thickness, height, d.magnitude()}, LevelArt::Flat(color));
    // The box is created with its length on z, so turning z onto the leg makes it reach from a to
    // b, slopes included.
    go->transform()->SetLocalRotation(Quaternion::LookRotation(d.normalized()));
    return go;
}

}  // namespace

void BridgeDressing::Build(GameObject* bridge, const BridgeCourse& course, float width) {
    Rails(bridge, course, width);
    CourseMarks(bridge, course, width);
    NavigationRamp(bridge, course, width);
}

void BridgeDressing::Rails(GameObject* bridge, const BridgeCourse& course, float width) {
    GameObject* rails = GameObject::Create("Rails", bridge->transform());
    const std::vector<Vector3>& p = course.points();
    // Rails stand just outside the walking width: a bridge 2 wide has them 1.12 from its centre
    // line.
    const float side = width * 0.5f + 0.12f;
    for (size_t i = 1; i < p.size(); ++i) {
        const Vector3 right = Right(p[i - 1], p[i]);
        for (float s : {-1.0f, 1.0f}) {
            const Vector3 a = p[i - 1] + right * (s * side);
            const Vector3 b = p[i] + right * (s * side);
            Beam("Rail", rails, a + Vector3(0.0f, RAIL_HEIGHT, 0.0f), b + Vector3(0.0f, RAIL_HEIGHT, 0.0f), 0.14f,
                 0.12f, RAIL);
            // The solid part: a thin wall from below the steps to the rail.
            GameObject* wall = GameObject::Create("RailWall", rails->transform());
            wall->SetLayer(GameLayers::GROUND);
            const Vector3 d = b - a;
            wall->transform()->SetLocalPosition((a + b) * 0.5f + Vector3(0.0f, RAIL_HEIGHT * 0.5f, 0.0f));
            wall->transform()->SetLocalRotation(Quaternion::LookRotation(d.normalized()));
            auto* box = wall->AddComponent<engine::BoxCollider>();
            // On a level leg the box is 2.1 high around a centre 0.45 above the course, so it
            // spans from 0.6 below to 1.5 above. The extra 0.1 of length makes the walls of
            // successive legs overlap a little where they meet.
            box->SetSize({0.12f, RAIL_HEIGHT + 1.2f, d.magnitude() + 0.1f});
        }
    }
    // Posts at both ends and along the way.
    const float length = course.length();
    // Posts stand at most about 2.5 apart: a course of length 10 gets 5, at 0, 2.5, 5, 7.5 and 10.
    // The minimum of two also keeps the divisor below from being zero.
    const int posts = std::max(2, static_cast<int>(length / 2.5f) + 1);
    for (int k = 0; k < posts; ++k) {
        const float target = length * static_cast<float>(k) / static_cast<float>(posts - 1);
        float walked = 0.0f;
        size_t leg = 1;
        // Finds the leg that holds the target distance, with walked as the length of the legs
        // before it. The search stops at the last leg, so rounding in the sum cannot carry the
        // final post past the end.
        while (leg < p.size() - 1 && walked + (p[leg] - p[leg - 1]).magnitude() < target) {
            walked += (p[leg] - p[leg - 1]).magnitude();
            ++leg;
        }
        // Keeps the division below defined when two neighbouring points coincide.
        const float legLength = std::max(1e-5f, (p[leg] - p[leg - 1]).magnitude());
        const Vector3 at = p[leg - 1] + (p[leg] - p[leg - 1]) * std::clamp((target - walked) / legLength, 0.0f, 1.0f);
        const Vector3 right = Right(p[leg - 1], p[leg]);
        for (float s : {-1.0f, 1.0f}) {
            LevelArt::Part("Post", rails, PrimitiveType::Cylinder,
                           at + right * (s * side) + Vector3(0.0f, RAIL_HEIGHT * 0.5f - 0.1f, 0.0f),
                           {0.12f, RAIL_HEIGHT * 0.5f + 0.1f, 0.12f}, LevelArt::Flat(POST));
        }
    }
}

void BridgeDressing::CourseMarks(GameObject* bridge, const BridgeCourse& course, float width) {
    GameObject* marks = GameObject::Create("Course", bridge->transform());
    const std::vector<Vector3>& p = course.points();
    const int dashes = std::max(3, static_cast<int>(course.length() / 1.2f));
    // Dashes every so far along the course, each lying along its leg.
    for (int k = 0; k < dashes; ++k) {
        // The half step centres each dash in its share, so none sits on an end: 5 dashes lie at
        // 0.1, 0.3, 0.5, 0.7 and 0.9. Here u is spread over the legs by number, giving each leg
        // the same share whatever its length.
        const float u = (static_cast<float>(k) + 0.5f) / static_cast<float>(dashes);
        const float scaled = u * static_cast<float>(p.size() - 1);
        const size_t leg = std::min(p.size() - 2, static_cast<size_t>(scaled));
        const float t = scaled - static_cast<float>(leg);
        const Vector3 at = p[leg] + (p[leg + 1] - p[leg]) * t;
        const Vector3 d = (p[leg + 1] - p[leg]).normalized();
        GameObject* dash = LevelArt::Part("Dash", marks, PrimitiveType::Cube, at + Vector3(0.0f, -0.03f, 0.0f),
                                          {width * 0.7f, 0.03f, 0.45f}, LevelArt::Flat(MARK));
        dash->transform()->SetLocalRotation(Quaternion::LookRotation(d));
    }
}

void BridgeDressing::NavigationRamp(GameObject* bridge, const BridgeCourse& course, float width) {
    GameObject* ramp = GameObject::Create("NavRamp", bridge->transform());
    ramp->AddComponent<OrvexGameUtils::NavigationData>()->navigationOnly = true;
    auto* source = ramp->AddComponent<engine::NavMeshSource>();
    source->shape = engine::NavMeshSourceShape::Triangles;
    // Works on a copy, because the ramp needs two more points than the course the other parts use.
    std::vector<Vector3> p = course.points();
    // The end directions are horizontal, so both added pieces run level over the floors and
    // overlap them by 0.6.
    p.insert(p.begin(), p.front() - course.startDirection() * NAV_OVERLAP);
    p.push_back(p.back() + course.endDirection() * NAV_OVERLAP);
    // The ramp is 0.05 narrower on each side than the bridge, which keeps its edges clear of the
    // rails.
    const float half = width * 0.5f - 0.05f;
    for (size_t i = 0; i < p.size(); ++i) {
        // The last point has no leg after it and takes the direction of the leg before.
        const Vector3 right = i + 1 < p.size() ? Right(p[i], p[i + 1]) : Right(p[i - 1], p[i]);
        source->vertices.push_back(p[i] - right * half);  // left
        source->vertices.push_back(p[i] + right * half);  // right
    }
    for (int i = 0; i + 1 < static_cast<int>(p.size()); ++i) {
        // Point i owns vertices 2i and 2i + 1, so two neighbouring points span one quad. For i = 1
        // the triangles are 2, 4, 3 and 3, 4, 5.
        const int l0 = 2 * i, r0 = 2 * i + 1, l1 = 2 * i + 2, r1 = 2 * i + 3;
        // Each triangle faces up: Cross(b - a, c - a) points along +y.
        source->indices.insert(source->indices.end(), {l0, l1, r0, r0, l1, r1});
    }
}

}  // namespace Stackfall

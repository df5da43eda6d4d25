/*
 * Turns a slide's layout data into a game object tree under a floor. One list of control points
 * drives it all: the path component receives it whole, the chute samples it into short straight
 * pieces, and its first point places the sleds and the trigger. The points are therefore local to
 * the slide's root, and the list must not be empty. Speed and acceleration go to the slide and to
 * each sled's driver alike.
 */
#include "content/templates/SlideTemplate.h"

#include <cmath>
#include <memory>

#include "content/templates/LevelArt.h"
#include "engine/animation/BezierPath.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/GameLayers.h"
#include "game/level/Slide.h"
#include "game/level/SlideDriver.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

const Color TROUGH = {0.25f, 0.72f, 0.95f, 1.0f};
const Color RAIL = {0.95f, 0.95f, 1.0f, 1.0f};
const Color SLED = {0.98f, 0.55f, 0.15f, 1.0f};
constexpr int PIECES_PER_CURVE = 12;

// A falling hiss of air: the sled rushing down the chute.
std::shared_ptr<const engine::AudioClip> Whoosh() {
    // Built on the first call and then shared, so every sled of every slide plays the same clip.
    static std::shared_ptr<const engine::AudioClip> clip =
        engine::AudioClip::Sweep("Whoosh", 900.0f, 300.0f, 0.6f, 0.35f);
    return clip;
}

// A soft landing as the sled lets the racer off at the foot of the chute.
std::shared_ptr<const engine::AudioClip> Landing() {
    static std::shared_ptr<const engine::AudioClip> clip = engine::AudioClip::Noise("SlideLanding", 0.2f, 0.35f, 11);
    return clip;
}

// Cubic Bezier point for the curve that starts at index c: t = 0 gives p[c], t = 1 gives p[c + 3],
// and t = 0.5 weighs the four points 1/8, 3/8, 3/8 and 1/8. The caller must make sure that c + 3
// is a valid index.
Vector3 PointOf(const std::vector<Vector3>& p, size_t c, float t) {
    const float u = 1.0f - t;
    return p[c] * (u * u * u) + p[c + 1] * (3.0f * u * u * t) + p[c + 2] * (3.0f * u * t * t) +
           p[c + 3] * (t * t * t);
}

}  // namespace

Slide* SlideTemplate::Build(const LevelLayout::Slide& s, GameObject* floorRoot) {
    GameObject* root = GameObject::Create("Slide", floorRoot->transform());
    root->transform()->SetLocalPosition(s.position);
    auto* slide = root->AddComponent<Slide>();
    slide->slideSpeed = s.slideSpeed;
    slide->accel = s.accel;
    GameObject* pathObject = GameObject::Create("Path", root->transform());
    auto* path = pathObject->AddComponent<engine::BezierPath>();
    path->SetControlPoints(s.points);
    slide->spline = path;
    for (int i = 0; i < s.drivers; ++i) {
        GameObject* sled = GameObject::Create("Sled" + std::to_string(i), root->transform());
        sled->transform()->SetLocalPosition(s.points.front() + Vector3(0.0f, 0.2f, 0.0f));
        auto* driver = sled->AddComponent<SlideDriver>();
        driver->slideSpeed = s.slideSpeed;
        driver->accel = s.accel;
        driver->slideSound = Whoosh();
        driver->slideEndSound = Landing();
        auto* source = sled->AddComponent<engine::AudioSource>();
        // Keeps the source silent until something plays it.
        source->playOnAwake = false;
        driver->soundSource = source;
        LevelArt::Part("Body", sled, PrimitiveType::Cube, {0.0f, 0.1f, 0.0f}, {WIDTH * 0.7f, 0.2f, 1.2f},
                       LevelArt::Flat(SLED));
    }
    Chute(root, s.points);
    GameObject* trigger = GameObject::Create("Trigger", root->transform());
    trigger->SetLayer(GameLayers::TRIGGER_VOLUME);
    trigger->transform()->SetLocalPosition(s.points.front());
    auto* box = trigger->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({WIDTH, 1.2f, 1.0f});
    // Half the box's height, so the volume stands on the start point instead of being centred on
    // it.
    box->SetCenter({0.0f, 0.6f, 0.0f});
    return slide;
}

void SlideTemplate::Chute(GameObject* root, const std::vector<Vector3>& points) {
    GameObject* chute = GameObject::Create("Chute", root->transform());
    // Neighbouring curves share an end point, hence the step of 3: 7 points give curves at 0 and
    // 3, or 24 pieces. Points left over after the last full curve are not drawn, and fewer than 4
    // draw nothing.
    for (size_t c = 0; c + 3 < points.size(); c += 3) {
        for (int i = 0; i < PIECES_PER_CURVE; ++i) {
            const Vector3 a = PointOf(points, c, static_cast<float>(i) / PIECES_PER_CURVE);
            const Vector3 b = PointOf(points, c, static_cast<float>(i + 1) / PIECES_PER_CURVE);
            const Vector3 along = b - a;
            const float length = along.magnitude();
            // Coinciding points leave no direction to turn the piece towards.
            if (length <= 1e-4f) continue;
            GameObject* piece = GameObject::Create("Piece", chute->transform());
            piece->transform()->SetLocalPosition((a + b) * 0.5f);
            piece->transform()->SetLocalRotation(engine::Quaternion::LookRotation(along));
            // Lowered by half its thickness, so the top surface lies on the course. The extra 0.05
            // of length makes neighbouring pieces overlap where the chute bends.
            LevelArt::Part("Trough", piece, PrimitiveType::Cube, {0.0f, -0.05f, 0.0f},
                           {WIDTH, 0.1f, length + 0.05f}, LevelArt::Flat(TROUGH));
            for (const float side : {-1.0f, 1.0f}) {
                LevelArt::Part("Rail", piece, PrimitiveType::Cube, {side * WIDTH * 0.5f, 0.12f, 0.0f},
                               {0.1f, 0.3f, length + 0.05f}, LevelArt::Flat(RAIL));
            }
        }
    }
}

}  // namespace Stackfall

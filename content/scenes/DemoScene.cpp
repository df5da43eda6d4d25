/*
 * Builds a small scene in code: a lit, foggy floor with a few moving shapes, and a canvas with
 * touch controls, labels and a Play button. Register only stores Build under the scene's name;
 * Build then makes the world, the canvas and the lifecycle logger, which do not refer to each
 * other. The helpers at the top keep the conventions: Standing separates a shape's root on the
 * floor from its raised body, and Element pins a rectangle to one anchor point. Behaviours are
 * added to the roots, so body and shadow move together.
 */
#include "content/scenes/DemoScene.h"

#include <memory>
#include <string>

#include "content/scenes/DemoLifecycleLog.h"
#include "content/scenes/DemoMover.h"
#include "content/scenes/DemoSpinner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/input/TouchControlsRig.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Used for both the camera's background and the fog, so that distant things fade into the sky
// without a visible border. Change the two together.
const Color SKY = {0.56f, 0.76f, 0.95f, 1.0f};

// The mesh is the one for the primitive type, but the material is new for each object, so
// colouring one shape leaves the others alone.
GameObject* Primitive(const char* name, PrimitiveType type, Vector3 position, Vector3 scale, Color color) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::GetPrimitive(type);
    auto material = std::make_shared<engine::Material>("Standard", std::string(name) + " material");
    material->SetColor(color);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

// A shape standing on the floor, with its shadow under it.
GameObject* Standing(const char* name, PrimitiveType type, Vector3 at, float height, Vector3 scale,
                     Color color, float shadowRadius) {
    GameObject* root = GameObject::Create(name);
    root->transform()->SetPosition(at);
    // The centre is raised by half the height to rest the shape on the floor: the crate, 1.2 high,
    // has its centre at 0.6. The height is the finished one and not the scale; the pillar passes
    // 2.0 with a y scale of 1.
    GameObject* body = Primitive("Body", type, at + Vector3(0.0f, height * 0.5f, 0.0f), scale, color);
    // The body is placed in world coordinates first and parented afterwards, which relies on
    // SetParent keeping the world position. The scale stays on the body, so the root and the
    // shadow on it are not stretched.
    body->transform()->SetParent(root->transform());
    root->AddComponent<engine::BlobShadow>()->radius = shadowRadius;
    return root;
}

// Both anchors are the same point, so the size delta is the size itself and the position is an
// offset from that point. With the anchor {0.5, 1} a y of -170 lies 170 below the top edge.
RectTransform* Element(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                       Vector2 size) {
    RectTransform* rect = RectTransform::Ensure(GameObject::Create(name, parent));
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Text* Label(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                    Vector2 size, const std::string& text, int fontSize, bool bold) {
    RectTransform* rect = Element(name, parent, anchor, position, size);
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->bold = bold;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // Text lets presses through, so the caption of the Play button does not take them from the
    // button beneath.
    label->raycastTarget = false;
    return label;
}

}  // namespace

void DemoScene::Register() {
    engine::SceneManager::RegisterScene(NAME, Build);
}

void DemoScene::Build(engine::Scene&) {
    BuildWorld();
    BuildCanvas();
    GameObject::Create("Lifecycle")->AddComponent<DemoLifecycleLog>();
}

void DemoScene::BuildWorld() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    cameraObject->transform()->SetPosition({0.0f, 7.0f, -10.0f});
    // Comes after the position is set, since the direction to the target depends on where the
    // camera stands.
    cameraObject->transform()->LookAt({0.0f, 0.5f, 1.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = SKY;
    camera->fieldOfView = 55.0f;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 1.0f;
    light->color = {1.0f, 0.96f, 0.88f, 1.0f};

    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.ambientLight = {0.38f, 0.42f, 0.5f, 1.0f};
    settings.fog = true;
    settings.fogColor = SKY;
    // The crate's centre is about 13 units from the camera and so stays clear of the fog, while
    // the ball's orbit, centred about 15 away, lies where it begins.
    settings.fogStartDistance = 14.0f;
    settings.fogEndDistance = 40.0f;

    // Wide enough that its far edge melts into the fog.
    Primitive("Floor", PrimitiveType::Plane, {0.0f, 0.0f, 15.0f}, {5.0f, 1.0f, 5.0f},
              {0.42f, 0.68f, 0.42f, 1.0f});
    // A corner of the crate is 0.6 * 1.41 = 0.85 from its upright axis, so a shadow radius of 0.95
    // covers it at every angle of a turn about that axis.
    Standing("Crate", PrimitiveType::Cube, {-2.6f, 0.0f, 1.0f}, 1.2f, {1.2f, 1.2f, 1.2f},
             {0.9f, 0.25f, 0.2f, 1.0f}, 0.95f)
        ->AddComponent<DemoSpinner>();
    Standing("Pillar", PrimitiveType::Cylinder, {2.6f, 0.0f, 1.5f}, 2.0f, {1.0f, 1.0f, 1.0f},
             {0.25f, 0.7f, 0.35f, 1.0f}, 0.7f);
    // Starts inside the square of 4 units round the origin that DemoMover keeps it in, so the
    // first frame does not pull it back.
    GameObject* runner = Standing("Runner", PrimitiveType::Capsule, {0.0f, 0.0f, -1.0f}, 2.0f,
                                  {0.9f, 1.0f, 0.9f}, {1.0f, 0.82f, 0.2f, 1.0f}, 0.6f);
    runner->AddComponent<DemoMover>();

    GameObject* ball = Standing("Ball", PrimitiveType::Sphere, {0.0f, 0.0f, 4.0f}, 1.0f, {1.0f, 1.0f, 1.0f},
                                {0.2f, 0.45f, 0.95f, 1.0f}, 0.55f);
    auto* orbit = ball->AddComponent<DemoSpinner>();
    orbit->orbitRadius = 2.5f;
    orbit->orbitCentre = {0.0f, 0.0f, 4.0f};
    // Child 0 is the body made by Standing, so the trail is drawn from the ball's centre, 0.5
    // above the floor, and not from the root on the ground. Width and alpha both run down to 0,
    // which lets the tail vanish without a hard end.
    auto* trail = ball->transform()->GetChild(0)->gameObject()->AddComponent<engine::TrailRenderer>();
    trail->time = 0.8f;
    trail->startWidth = 0.5f;
    trail->endWidth = 0.0f;
    trail->startColor = {0.6f, 0.8f, 1.0f, 0.8f};
    trail->endColor = {0.6f, 0.8f, 1.0f, 0.0f};

    GameObject* fountain = GameObject::Create("Fountain");
    // Just above the pillar: the same x and z, and 0.1 over its top at 2.0.
    fountain->transform()->SetPosition({2.6f, 2.1f, 1.5f});
    fountain->transform()->SetEulerAngles({-90.0f, 0.0f, 0.0f});  // forward points up
    auto* particles = fountain->AddComponent<engine::ParticleSystem>();
    particles->startLifetime = 1.2f;
    particles->startSpeed = 2.5f;
    particles->startSize = 0.25f;
    particles->gravityModifier = 0.3f;
    particles->emissionRate = 40.0f;
    particles->startColor = {1.0f, 0.9f, 0.4f, 1.0f};
    particles->endColor = {1.0f, 0.4f, 0.2f, 0.0f};
    fountain->AddComponent<engine::ParticleSystemRenderer>();
}

void DemoScene::BuildCanvas() {
    GameObject* canvasObject = GameObject::Create("Canvas");
    RectTransform::Ensure(canvasObject);
    canvasObject->AddComponent<engine::Canvas>();
    engine::Transform* canvas = canvasObject->transform();

    // Created before the labels and the button, so those are drawn over the touch controls.
    engine::TouchControlsRig::Create(canvas);

    Label("Title", canvas, {0.5f, 1.0f}, {0.0f, -170.0f}, {1000.0f, 160.0f}, "Stackfall", 120, true);
    RectTransform* hintRect = Element("Hint", canvas, {0.5f, 1.0f}, {0.0f, -300.0f}, {960.0f, 120.0f});
    auto* hint = hintRect->gameObject()->AddComponent<engine::RichTextLabel>();
    hint->SetText("Tap <b>Play</b> or steer with <color=#FFD23F><b>W A S D</b></color>");
    hint->fontSize = 46;
    hint->alignment = engine::TextAnchor::MiddleCenter;
    hint->raycastTarget = false;

    RectTransform* coinRect = Element("Coin", canvas, {0.0f, 1.0f}, {90.0f, -420.0f}, {90.0f, 90.0f});
    auto* coin = coinRect->gameObject()->AddComponent<engine::Image>();
    coin->sprite = engine::Sprite::Icon("Coin", "coin", {90.0f, 90.0f});
    coin->SetColor({1.0f, 0.8f, 0.15f, 1.0f});
    coin->raycastTarget = false;
    auto* coins = Label("Coins", canvas, {0.0f, 1.0f}, {250.0f, -420.0f}, {200.0f, 90.0f}, "250", 60, true);
    // Overrides the centring done by Label, so a longer number grows away from the coin picture on
    // its left.
    coins->alignment = engine::TextAnchor::MiddleLeft;

    RectTransform* starRect = Element("Star", canvas, {1.0f, 1.0f}, {-90.0f, -420.0f}, {90.0f, 90.0f});
    auto* star = starRect->gameObject()->AddComponent<engine::Image>();
    star->sprite = engine::Sprite::Icon("Star", "star", {90.0f, 90.0f});
    star->SetColor({1.0f, 0.95f, 0.5f, 1.0f});
    star->raycastTarget = false;

    // The rectangle, the rounded sprite and the caption share the same width and height constants,
    // so a change of size reaches all three.
    RectTransform* buttonRect =
        Element("PlayButton", canvas, {0.5f, 0.0f}, {0.0f, BUTTON_Y}, {BUTTON_WIDTH, BUTTON_HEIGHT});
    auto* face = buttonRect->gameObject()->AddComponent<engine::Image>();
    face->sprite = engine::Sprite::RoundedBox("Rounded", {BUTTON_WIDTH, BUTTON_HEIGHT}, 40.0f);
    face->type = engine::Image::Type::Sliced;
    face->SetColor({BUTTON_R, BUTTON_G, BUTTON_B, 1.0f});
    auto* button = buttonRect->gameObject()->AddComponent<engine::Button>();
    auto* blip = buttonRect->gameObject()->AddComponent<engine::AudioSource>();
    blip->clip = engine::AudioClip::Tone("Blip", 880.0f, 0.12f, 0.4f);
    blip->playOnAwake = false;
    // The click handler can outlive the sound and the caption, so it keeps Refs and asks them for
    // the object at each click instead of holding plain pointers.
    engine::Ref<engine::AudioSource> blipRef = blip;
    engine::Text* caption = Label("Caption", buttonRect, {0.5f, 0.5f}, {0.0f, 0.0f},
                                  {BUTTON_WIDTH, BUTTON_HEIGHT}, "Play", 64, true);
    engine::Ref<engine::Text> captionRef = caption;
    // The count has to live on after BuildCanvas returns, so the handler shares ownership of it.
    // It is shared by copies of the handler too, and starts from 0 with each build of the scene.
    auto clicks = std::make_shared<int>(0);
    button->onClick.Subscribe([captionRef, blipRef, clicks] {
        // Counted before use, so the first click logs "(1)" and shows "Played 1". The log line is
        // written even when the sound or the caption is gone.
        ++*clicks;
        if (engine::AudioSource* sound = blipRef.Get()) sound->Play();
        engine::Log::Info("{0} ({1})\n", CLICK_MESSAGE, *clicks);
        if (engine::Text* text = captionRef.Get()) text->SetText("Played " + std::to_string(*clicks));
    });
}

}  // namespace Stackfall

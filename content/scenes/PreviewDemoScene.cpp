#include "content/scenes/PreviewDemoScene.h"

#include <memory>
#include <string>

#include "content/scenes/DemoSpinner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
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

constexpr uint32_t PREVIEW_MASK = 1u << PreviewDemoScene::PREVIEW_LAYER;
const Color SKY = {0.56f, 0.76f, 0.95f, 1.0f};
const Vector3 FIGURE_AT = {0.0f, 0.0f, 4.0f};

GameObject* Primitive(const char* name, engine::Transform* parent, PrimitiveType type, Vector3 local,
                      Vector3 scale, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::GetPrimitive(type);
    auto material = std::make_shared<engine::Material>("Standard", std::string(name) + " material");
    material->SetColor(color);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

RectTransform* Element(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                       Vector2 size) {
    RectTransform* rect = RectTransform::Ensure(GameObject::Create(name, parent));
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Image* Panel(const char* name, engine::Transform* parent, Vector2 position, Vector2 size, Color color,
                     float cornerRadius) {
    RectTransform* rect = Element(name, parent, {0.5f, 0.5f}, position, size);
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::RoundedBox(std::string(name) + " box", size, cornerRadius);
    image->type = engine::Image::Type::Sliced;
    image->SetColor(color);
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(const char* name, engine::Transform* parent, Vector2 position, Vector2 size,
                    const std::string& text, int fontSize) {
    RectTransform* rect = Element(name, parent, {0.5f, 0.5f}, position, size);
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->bold = true;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

void SetLayerInChildren(GameObject* go, int layer) {
    go->SetLayer(layer);
    for (int i = 0; i < go->transform()->childCount(); ++i)
        SetLayerInChildren(go->transform()->GetChild(i)->gameObject(), layer);
}

}  // namespace

void PreviewDemoScene::Register() {
    engine::SceneManager::RegisterScene(NAME, Build);
}

void PreviewDemoScene::Build(engine::Scene&) {
    // Shared by the camera that draws it and the image that shows it; the image fits it to its rectangle.
    auto texture = std::make_shared<engine::RenderTexture>(512, 512, "Preview");
    BuildWorld();
    BuildFigure(texture);
    BuildPage(texture);
}

void PreviewDemoScene::BuildWorld() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    cameraObject->transform()->SetPosition({0.0f, 4.0f, -6.0f});
    cameraObject->transform()->LookAt(FIGURE_AT + Vector3(0.0f, 1.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = SKY;
    camera->cullingMask &= ~PREVIEW_MASK;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto* light = sun->AddComponent<engine::Light>();
    light->color = {1.0f, 0.96f, 0.88f, 1.0f};
    engine::RenderSettings::Current().ambientLight = {0.4f, 0.42f, 0.5f, 1.0f};

    Primitive("Floor", nullptr, PrimitiveType::Plane, {0.0f, 0.0f, 8.0f}, {4.0f, 1.0f, 4.0f},
              {0.42f, 0.68f, 0.42f, 1.0f});
    const float xs[] = {-3.5f, 3.5f};
    for (float x : xs) {
        Primitive("Crate", nullptr, PrimitiveType::Cube, {x, 0.6f, FIGURE_AT.z + 2.0f}, {1.2f, 1.2f, 1.2f},
                  {0.9f, 0.3f, 0.2f, 1.0f});
    }
}

void PreviewDemoScene::BuildFigure(const std::shared_ptr<engine::RenderTexture>& texture) {
    // A racer-like figure of primitives: a body, a head, a cap and two arms.
    GameObject* figure = GameObject::Create("Preview Figure");
    figure->transform()->SetPosition(FIGURE_AT);
    engine::Transform* root = figure->transform();
    const Color suit = {0.95f, 0.55f, 0.1f, 1.0f};
    Primitive("Body", root, PrimitiveType::Capsule, {0.0f, 1.0f, 0.0f}, {0.8f, 0.7f, 0.6f}, suit);
    Primitive("Head", root, PrimitiveType::Sphere, {0.0f, 2.05f, 0.0f}, {0.7f, 0.7f, 0.7f},
              {1.0f, 0.85f, 0.7f, 1.0f});
    Primitive("Cap", root, PrimitiveType::Cube, {0.0f, 2.36f, 0.12f}, {0.72f, 0.16f, 0.85f}, suit);
    Primitive("Left Arm", root, PrimitiveType::Cube, {-0.55f, 1.15f, 0.0f}, {0.22f, 0.8f, 0.22f}, suit);
    Primitive("Right Arm", root, PrimitiveType::Cube, {0.55f, 1.15f, 0.0f}, {0.22f, 0.8f, 0.22f}, suit);
    SetLayerInChildren(figure, PREVIEW_LAYER);
    figure->AddComponent<DemoSpinner>()->spinDegreesPerSecond = 60.0f;

    GameObject* cameraObject = GameObject::Create("Preview Camera");
    cameraObject->transform()->SetPosition(FIGURE_AT + Vector3(0.0f, 1.6f, -4.2f));
    cameraObject->transform()->LookAt(FIGURE_AT + Vector3(0.0f, 1.25f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->targetTexture = texture;
    camera->cullingMask = PREVIEW_MASK;
    camera->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    camera->fieldOfView = 40.0f;
}

void PreviewDemoScene::BuildPage(const std::shared_ptr<engine::RenderTexture>& texture) {
    GameObject* canvasObject = GameObject::Create("Canvas");
    RectTransform::Ensure(canvasObject);
    canvasObject->AddComponent<engine::Canvas>();
    engine::Transform* canvas = canvasObject->transform();

    engine::Image* page = Panel("Page", canvas, {0.0f, 0.0f}, {900.0f, 1500.0f}, {0.16f, 0.2f, 0.36f, 1.0f},
                                60.0f);
    engine::Transform* pageT = page->transform();
    Label("Title", pageT, {0.0f, 640.0f}, {800.0f, 120.0f}, "Skins", 90);
    Panel("Preview Background", pageT, {0.0f, AREA_Y}, {AREA_WIDTH, AREA_HEIGHT}, {0.3f, 0.4f, 0.68f, 1.0f},
          40.0f);

    RectTransform* area = Element("Preview", pageT, {0.5f, 0.5f}, {0.0f, AREA_Y}, {AREA_WIDTH, AREA_HEIGHT});
    auto* view = area->gameObject()->AddComponent<engine::RawImage>();
    view->texture = texture;
    view->fitTextureToRect = true;
    view->raycastTarget = false;

    // Laid over the preview's lower edge: drawn after it, so on top.
    const float buttonY = AREA_Y - AREA_HEIGHT * 0.5f;
    Panel("Buy Button", pageT, {0.0f, buttonY}, {BUTTON_WIDTH, BUTTON_HEIGHT}, {0.2f, 0.75f, 0.3f, 1.0f}, 40.0f);
    Label("Buy Caption", pageT, {0.0f, buttonY}, {BUTTON_WIDTH, BUTTON_HEIGHT}, "1,599", 70);
    Label("Name", pageT, {0.0f, -560.0f}, {800.0f, 100.0f}, "Orange", 64);
    BuildPageToggle(canvas, page->gameObject());
}

void PreviewDemoScene::BuildPageToggle(engine::Transform* canvas, GameObject* page) {
    // Below the page: hiding the page shows that the world camera leaves the figure out.
    RectTransform* rect = Element("Page Toggle", canvas, {0.5f, 0.0f}, {0.0f, TOGGLE_Y},
                                  {TOGGLE_WIDTH, TOGGLE_HEIGHT});
    auto* face = rect->gameObject()->AddComponent<engine::Image>();
    face->sprite = engine::Sprite::RoundedBox("Toggle box", {TOGGLE_WIDTH, TOGGLE_HEIGHT}, 36.0f);
    face->type = engine::Image::Type::Sliced;
    face->SetColor({1.0f, 0.55f, 0.1f, 1.0f});
    engine::Text* caption = Label("Toggle Caption", rect, {0.0f, 0.0f}, {TOGGLE_WIDTH, TOGGLE_HEIGHT},
                                  "Hide page", 52);
    engine::Ref<GameObject> pageRef = page;
    engine::Ref<engine::Text> captionRef = caption;
    rect->gameObject()->AddComponent<engine::Button>()->onClick.Subscribe([pageRef, captionRef] {
        GameObject* go = pageRef.Get();
        if (!go) return;
        go->SetActive(!go->activeSelf());
        if (engine::Text* text = captionRef.Get()) text->SetText(go->activeSelf() ? "Hide page" : "Show page");
    });
}

}  // namespace Stackfall

/*
 * Builds a demo scene in which one figure is seen only through a page's preview image. The split
 * rests on a single layer bit: the figure is put on PREVIEW_LAYER, the world camera drops that bit
 * from its mask, and the preview camera keeps nothing else. Build makes one render texture and
 * passes it first to the preview camera, which draws into it, and then to the page, whose RawImage
 * shows it. After that the only behaviour set up here is the figure's spinner and the button that
 * hides the page.
 */
#include "content/scenes/PreviewDemoScene.h"

#include <memory>
#include <string>

#include "content/scenes/DemoSpinner.h"
#include "content/templates/LevelArt.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GameObjectUtils.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using Palette = UiKit::Palette;

// Layer 30 becomes bit 30, 0x40000000. Both cameras derive their masks from this value, so
// changing the layer in the header keeps them in step.
constexpr uint32_t PREVIEW_MASK = 1u << PreviewDemoScene::PREVIEW_LAYER;
const Color SKY = {0.56f, 0.76f, 0.95f, 1.0f};
// Shared by the figure, both cameras and the crates, so moving it moves the whole arrangement
// together.
const Vector3 FIGURE_AT = {0.0f, 0.0f, 4.0f};

}  // namespace

void PreviewDemoScene::Register() {
    // Only hands Build over under the scene's name; nothing is created at this point.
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
    // Aims 1 above the figure's feet, so the figure would stand mid-view if this camera drew its
    // layer.
    cameraObject->transform()->LookAt(FIGURE_AT + Vector3(0.0f, 1.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = SKY;
    // Clears one bit and leaves the others as they were, so the floor and crates stay visible.
    camera->cullingMask &= ~PREVIEW_MASK;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<engine::Light>()->color = {1.0f, 0.96f, 0.88f, 1.0f};
    engine::RenderSettings::Current().ambientLight = {0.4f, 0.42f, 0.5f, 1.0f};

    GameObject* world = GameObject::Create("World");
    LevelArt::Part("Floor", world, PrimitiveType::Plane, {0.0f, 0.0f, 8.0f}, {4.0f, 1.0f, 4.0f},
                   LevelArt::Flat({0.42f, 0.68f, 0.42f, 1.0f}));
    // One crate on each side, 2 behind the figure. The centre at 0.6 is half the 1.2 height, which
    // rests them on the floor at height 0.
    for (float x : {-3.5f, 3.5f}) {
        LevelArt::Part("Crate", world, PrimitiveType::Cube, {x, 0.6f, FIGURE_AT.z + 2.0f}, {1.2f, 1.2f, 1.2f},
                       LevelArt::Flat({0.9f, 0.3f, 0.2f, 1.0f}));
    }
}

void PreviewDemoScene::BuildFigure(const std::shared_ptr<engine::RenderTexture>& texture) {
    // A racer-like figure of primitives: a body, a head, a cap and two arms.
    GameObject* figure = GameObject::Create("Preview Figure");
    figure->transform()->SetPosition(FIGURE_AT);
    const LevelArt::MaterialPtr suit = LevelArt::Flat({0.95f, 0.55f, 0.1f, 1.0f});
    LevelArt::Part("Body", figure, PrimitiveType::Capsule, {0.0f, 1.0f, 0.0f}, {0.8f, 0.7f, 0.6f}, suit);
    LevelArt::Part("Head", figure, PrimitiveType::Sphere, {0.0f, 2.05f, 0.0f}, {0.7f, 0.7f, 0.7f},
                   LevelArt::Flat({1.0f, 0.85f, 0.7f, 1.0f}));
    LevelArt::Part("Cap", figure, PrimitiveType::Cube, {0.0f, 2.36f, 0.12f}, {0.72f, 0.16f, 0.85f}, suit);
    for (float x : {-0.55f, 0.55f})
        LevelArt::Part("Arm", figure, PrimitiveType::Cube, {x, 1.15f, 0.0f}, {0.22f, 0.8f, 0.22f}, suit);
    // Has to follow the last part: anything attached later would keep its own layer, show up in
    // the world and be missing from the preview.
    OrvexGameUtils::GameObjectUtils::SetLayerRecursively(figure, PREVIEW_LAYER);
    figure->AddComponent<DemoSpinner>()->spinDegreesPerSecond = 60.0f;

    GameObject* cameraObject = GameObject::Create("Preview Camera");
    // Stands 4.2 in front of the figure and slightly above the point it looks at, 1.25 up, about
    // half the figure's height with the cap on top at 2.36.
    cameraObject->transform()->SetPosition(FIGURE_AT + Vector3(0.0f, 1.6f, -4.2f));
    cameraObject->transform()->LookAt(FIGURE_AT + Vector3(0.0f, 1.25f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->targetTexture = texture;
    camera->cullingMask = PREVIEW_MASK;
    // Zero alpha leaves the texture clear around the figure, so the page's coloured preview
    // background shows through. An opaque colour would cover it with a rectangle.
    camera->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    camera->fieldOfView = 40.0f;
}

void PreviewDemoScene::BuildPage(const std::shared_ptr<engine::RenderTexture>& texture) {
    GameObject* canvas = GameObject::Create("Canvas");
    UiKit::RectOf(canvas);
    canvas->AddComponent<engine::Canvas>();

    GameObject* page = UiKit::Element("Page", canvas, {0.0f, 0.0f}, {900.0f, 1500.0f});
    UiKit::Card(page, Palette::CARD, Palette::CARD_SHADE, 60.0f);
    UiKit::Label("Title", page, "Skins", 96, Palette::INK, {0.0f, 640.0f}, {800.0f, 130.0f});
    // Same place and size as the RawImage below, and made before it so that it lies behind.
    UiKit::Paint(UiKit::Element("Preview Background", page, {0.0f, AREA_Y}, {AREA_WIDTH, AREA_HEIGHT}),
                 PREVIEW_BACKGROUND, 40.0f)
        ->raycastTarget = false;

    auto* view = UiKit::Element("Preview", page, {0.0f, AREA_Y}, {AREA_WIDTH, AREA_HEIGHT})
                     ->AddComponent<engine::RawImage>();
    view->texture = texture;
    view->fitTextureToRect = true;
    view->raycastTarget = false;

    // Laid over the preview's lower edge: drawn after it, so on top.
    UiKit::PillButton("Buy Button", page, "1,599", {0.0f, AREA_Y - AREA_HEIGHT * 0.5f},
                      {BUTTON_WIDTH, BUTTON_HEIGHT}, Palette::GREEN, Palette::GREEN_LIP, 70);
    UiKit::Label("Name", page, "Orange", 64, Palette::INK, {0.0f, -560.0f}, {800.0f, 100.0f});
    BuildPageToggle(canvas, page);
}

// The button hangs from the canvas and not from the page, or it would vanish together with the
// page and could not bring it back. It covers 40 to 170 above the canvas's bottom, while the page
// ends at 210 on the 1920 high reference canvas.
void PreviewDemoScene::BuildPageToggle(GameObject* canvas, GameObject* page) {
    // Under the page: hiding the page shows that the world camera leaves the figure out.
    GameObject* anchor = UiKit::Anchored("Page Toggle Anchor", canvas, {0.5f, 0.0f}, {0.0f, TOGGLE_Y}, {0, 0});
    engine::Button* toggle = UiKit::PillButton("Page Toggle", anchor, "Hide page", {0.0f, 0.0f},
                                               {TOGGLE_WIDTH, TOGGLE_HEIGHT}, Palette::ORANGE,
                                               Palette::ORANGE_LIP, 52);
    // The handler outlives this function, so it captures references by value and checks them on
    // each press. If the page is gone it does nothing; if only the caption is gone, the page still
    // toggles.
    engine::Ref<GameObject> pageRef = page;
    engine::Ref<engine::Text> captionRef = toggle->GetComponentInChildren<engine::Text>();
    toggle->onClick.Subscribe([pageRef, captionRef] {
        GameObject* go = pageRef.Get();
        if (!go) return;
        go->SetActive(!go->activeSelf());
        // Read after the switch, so the caption names the next action: hiding a visible page
        // leaves activeSelf false and gives "Show page".
        if (engine::Text* text = captionRef.Get()) text->SetText(go->activeSelf() ? "Hide page" : "Show page");
    });
}

}  // namespace Stackfall

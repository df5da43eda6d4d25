/*
 * Builds the winners' podium from boxes: a block with a number for each place, a platform under
 * them, a pillar when it stands high enough, and a disabled camera that holds the viewing pose.
 * Build makes the blocks first, because the platform's width comes from how far they spread.
 * Blocks are scaled cubes, so whatever is parented to one is given in fractions of its size, while
 * the place markers hang under the unscaled root.
 */
#include "content/templates/PodiumTemplate.h"

#include <algorithm>

#include "content/templates/LevelArt.h"
#include "engine/render/Camera.h"
#include "game/level/GameLayers.h"
#include "game/level/Podium.h"
#include "game/level/PodiumPlace.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

const Color PLACE_COLORS[] = {{1.0f, 0.8f, 0.18f, 1.0f}, {0.8f, 0.84f, 0.9f, 1.0f}, {0.86f, 0.55f, 0.3f, 1.0f}};
const Color OTHER_PLACE = {0.55f, 0.6f, 0.9f, 1.0f};
const Color PLATFORM = {0.95f, 0.38f, 0.52f, 1.0f};
const Color DIGIT = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float BLOCK_WIDTH = 1.5f;

// Segments a to g of a seven-segment digit: top, top right, bottom right, bottom, bottom left, top left,
// middle.
constexpr unsigned char SEGMENTS[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

}  // namespace

Podium* PodiumTemplate::Build(const LevelLayout::Podium& p, GameObject* levelRoot, float groundHeight) {
    GameObject* root = GameObject::Create("Podium", levelRoot->transform());
    // Set in world space, because the height is compared with groundHeight further down; both must
    // be measured in the same space.
    root->transform()->SetPosition(p.position);
    root->transform()->SetEulerAngles({0.0f, p.heading, 0.0f});

    // Both start at 0, so the platform always reaches under the podium's centre, even with no
    // places at all.
    float left = 0.0f;
    float right = 0.0f;
    for (const LevelLayout::PodiumPlace& place : p.places) {
        left = std::min(left, place.position.x);
        right = std::max(right, place.position.x);
        Block(root, place);
    }
    // Adds half a block and a margin of 0.5 at each end. Places from x = -1.6 to 1.6 give 3.2 +
    // 1.5 + 1 = 5.7.
    const float width = right - left + BLOCK_WIDTH + 1.0f;
    LevelArt::Part("Platform", root, PrimitiveType::Cube, {(left + right) * 0.5f, -0.2f, 0.0f}, {width, 0.4f, 3.2f},
                   LevelArt::Flat(PLATFORM));
    // The distance from the platform's underside to the ground. A podium at height 5 over ground 0
    // gives 4.6, and the pillar, centred at -2.7, spans -0.4 to -5. With 0.5 or less no pillar is
    // built.
    const float drop = p.position.y - 0.4f - groundHeight;
    if (drop > 0.5f) {
        LevelArt::Part("Pillar", root, PrimitiveType::Cube, {(left + right) * 0.5f, -0.4f - drop * 0.5f, 0.0f},
                       {1.4f, drop, 1.4f}, LevelArt::Flat(LevelArt::Shade(PLATFORM, 0.7f)));
    }

    GameObject* cameraObject = GameObject::Create("PodiumCam", root->transform());
    cameraObject->transform()->SetLocalPosition(p.cameraPosition);
    cameraObject->transform()->SetLocalEulerAngles(p.cameraRotation);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = p.cameraFieldOfView;
    camera->cullingMask = GameLayers::WORLD_VIEW_MASK;
    camera->SetEnabled(false);  // a pose for the gameplay camera, never a second view
    auto* podium = root->AddComponent<Podium>();
    podium->podiumCam = camera;
    return podium;
}

// The block's top is the place: racers land at its position, facing its heading.
void PodiumTemplate::Block(GameObject* root, const LevelLayout::PodiumPlace& place) {
    // The minimum keeps a place at floor level visible and keeps the divisions by height below
    // away from zero. The marker still uses the place's own height.
    const float height = std::max(0.2f, place.position.y);
    // Places count from zero and must not be negative; those from the fourth on share one colour.
    const Color color = place.placeNum < 3 ? PLACE_COLORS[place.placeNum] : OTHER_PLACE;
    GameObject* block = LevelArt::Part("Block" + std::to_string(place.placeNum + 1), root, PrimitiveType::Cube,
                                       {place.position.x, height * 0.5f, place.position.z},
                                       {BLOCK_WIDTH, height, 1.5f}, LevelArt::Flat(color));
    // Dividing by the height cancels the block's scale, so the cap is 0.06 thick on a block of any
    // height.
    LevelArt::Part("Top", block, PrimitiveType::Cube, {0.0f, 0.5f, 0.0f}, {1.04f, 0.06f / height, 1.04f},
                   LevelArt::Flat(LevelArt::Shade(color, 1.15f)));
    // Shows one digit only, so the tenth place reads 0.
    Digit(block, (place.placeNum + 1) % 10, height, BLOCK_WIDTH);

    GameObject* marker = GameObject::Create("Place" + std::to_string(place.placeNum + 1), root->transform());
    marker->transform()->SetLocalPosition(place.position);
    marker->transform()->SetLocalEulerAngles({0.0f, place.heading, 0.0f});
    marker->AddComponent<PodiumPlace>()->placeNum = place.placeNum;
}

// A seven-segment number on the block's front (+z), in the block's unit space. Seen from the front, the
// block's +x is on the viewer's left, so the segments' right is -x.
void PodiumTemplate::Digit(GameObject* block, int digit, float height, float width) {
    // On a block 1.5 high, h is 0.5 and cy is 0.4, so the digit's top line is centred at 0.65, 0.1
    // below the block's top. Low blocks get a smaller digit.
    const float h = std::min(0.5f, height * 0.6f);  // digit height, world units
    const float w = h * 0.55f;
    const float t = h * 0.14f;
    const float cy = height * 0.5f - 0.1f - h * 0.5f;  // just below the top
    struct Segment {
        float x, y, sx, sy;
    };
    const Segment segments[7] = {{0, h / 2, w, t},       {w / 2, h / 4, t, h / 2},  {w / 2, -h / 4, t, h / 2},
                                 {0, -h / 2, w, t},      {-w / 2, -h / 4, t, h / 2}, {-w / 2, h / 4, t, h / 2},
                                 {0, 0, w, t}};
    const auto material = LevelArt::Flat(DIGIT);
    for (int s = 0; s < 7; ++s) {
        // Bit s switches segment s, so the table and the array above must keep the same order. The
        // digit must lie between 0 and 9.
        if (!(SEGMENTS[digit] & (1 << s))) continue;
        const Segment& g = segments[s];
        // Sizes so far are in world units; dividing by width and height undoes the block's scale.
        // At z = 0.505 the bars are partly sunk into the front face, which lies at 0.5, and stand
        // out just enough to be seen.
        LevelArt::Part("Digit", block, PrimitiveType::Cube, {-g.x / width, (cy + g.y) / height, 0.505f},
                       {g.sx / width, g.sy / height, 0.02f}, material);
    }
}

}  // namespace Stackfall

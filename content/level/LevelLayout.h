#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/services/JsonCodec.h"

namespace Stackfall {

// One level scene as a designer lays it out: floors at their heights with what lies on them, the bridges
// that leave each floor for a floor further on, the finish, the ground below and how the scene is lit and
// seen. Positions on a floor are relative to the centre of its top face; a bridge's own points are relative
// to its start, turned by its heading. Every record keeps the file path of where it was read, for messages.
struct LevelLayout {
    // A record of a kind a later part of the game adds (a transporter, an obstacle...): kind, pose, fields.
    struct Item {
        std::string field;  // where it was read, "floors[1].obstacles[0]"
        std::string kind;
        engine::Vector3 position;
        float heading = 0.0f;
        engine::Json fields;
    };

    struct BrickGrid {
        engine::Vector2 center;  // on the floor
        int columns = 1;
        int rows = 1;
        float spacing = 1.2f;
    };

    struct RacerSpawn {
        std::string field;
        int playerId = -1;
        engine::Vector2 position;
        float heading = 0.0f;
    };

    struct WanderingPoint {
        std::string field;
        engine::Vector2 position;
        bool canRespawnHere = false;
    };

    struct Bridge {
        std::string field;
        std::string name;
        std::string target;  // name of the floor it leads to
        int steps = 30;
        float width = 2.0f;
        engine::Vector2 start;  // on its floor, at the floor's top
        float heading = 0.0f;   // degrees, 0 along +z
        // Straight: along its heading, rising by `rise` over `length`. Steps tilt along the slope unless
        // `tilt` says otherwise.
        float length = 15.0f;
        float rise = 0.0f;
        std::optional<float> tilt;
        // Curved when set: 3n + 1 Bézier points relative to the start and turned by the heading.
        std::vector<engine::Vector3> controlPoints;

        bool isCurved() const { return !controlPoints.empty(); }
    };

    struct Floor {
        std::string field;
        std::string name;
        int tier = 0;
        engine::Vector3 position;  // centre of the top face
        engine::Vector3 size = {12.0f, 1.0f, 12.0f};
        std::optional<engine::Color> color;
        std::vector<BrickGrid> brickGrids;
        std::vector<engine::Vector2> brickPoints;
        std::vector<WanderingPoint> wanderingPoints;
        std::vector<RacerSpawn> spawnPoints;
        std::vector<Bridge> bridges;
        std::vector<Item> transporters;
        std::vector<Item> obstacles;
        std::vector<Item> pickables;
        std::vector<Item> zones;

        // Every brick spawn point on the floor, grids first, row by row.
        std::vector<engine::Vector2> BrickPositions() const;
    };

    struct Finish {
        std::string floor;
        engine::Vector2 position;
        engine::Vector3 size = {4.0f, 3.0f, 2.0f};
        float heading = 0.0f;
    };

    // The gameplay camera's pose when the scene opens and the follow camera's settings.
    struct CameraSettings {
        engine::Vector3 position = {0.0f, 16.0f, -14.0f};
        engine::Vector3 rotation = {50.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f;
        engine::Vector2 angleOffset = {50.0f, 0.0f};
        float distanceMin = 11.0f;
        float distanceMax = 60.0f;
        float fovMin = 55.0f;
        float fovMax = 75.0f;
        float minBrickStackHeight = 2.0f;
        float maxBrickStackHeight = 10.0f;
        float positionSmoothingTime = 0.05f;
        float rotationSmoothingTime = 0.2f;
        float distanceSmoothingTime = 0.2f;
        engine::Color background = {0.55f, 0.78f, 0.96f, 1.0f};
    };

    struct LightSettings {
        engine::Vector3 rotation = {50.0f, -30.0f, 0.0f};
        engine::Color color = {1.0f, 0.96f, 0.88f, 1.0f};
        float intensity = 1.0f;
    };

    struct FogSettings {
        bool enabled = true;
        engine::Color color = {0.62f, 0.8f, 0.95f, 1.0f};
        float start = 45.0f;
        float end = 160.0f;
    };

    struct Ground {
        bool water = true;
        float height = -8.0f;
        engine::Vector2 size = {240.0f, 240.0f};
        engine::Color color = {0.2f, 0.55f, 0.85f, 1.0f};
        std::string scenery;  // "islands", "rocks", "clouds" or none
    };

    // Settings of the level itself.
    struct LevelSettings {
        int initialBrickPoolCapacity = 100;
        float endJumpDuration = 2.0f;
        float podiumCamTweenTime = 2.0f;
    };

    struct Podium {
        bool present = false;
        engine::Vector3 position;
        float heading = 0.0f;
    };

    std::string file;  // the layout file, for messages
    std::string startingFloor;
    engine::Color floorColor = {0.93f, 0.9f, 0.84f, 1.0f};
    engine::Color floorSideColor = {0.72f, 0.66f, 0.58f, 1.0f};
    std::vector<Floor> floors;
    std::optional<Finish> finish;
    CameraSettings camera;
    LightSettings light;
    engine::Color ambient = {0.52f, 0.56f, 0.64f, 1.0f};
    FogSettings fog;
    Ground ground;
    LevelSettings level;
    Podium podium;

    const Floor* FindFloor(const std::string& name) const;
    int FloorIndex(const std::string& name) const;
};

}  // namespace Stackfall

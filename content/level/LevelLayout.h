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
    // An obstacle on a floor: "bomb" or "slowDown".
    struct Obstacle {
        std::string field;
        std::string kind;
        engine::Vector3 position;  // on the floor
        float heading = 0.0f;
    };

    // A power-up token on a floor: "powerUp" of `powerUpType` (Power 0, Speed 1, Magnet 2, Lock 3) or
    // "magnet", always a magnet.
    struct Pickable {
        std::string field;
        std::string kind;
        engine::Vector3 position;  // on the floor
        float heading = 0.0f;
        int powerUpType = 0;
        bool localPlayerOnly = true;
    };

    // A box zone: the "finish" of the final floor, or a "death" zone (water, fire, a drop) that kills with
    // `killMethod` (Drowning 1, Fall 2, RingOut 4, Burned 8). The box stands on its position.
    struct Zone {
        std::string field;
        std::string kind;
        engine::Vector3 position;  // on its floor; world space for the level's own zones
        float heading = 0.0f;
        engine::Vector3 size = {4.0f, 3.0f, 2.5f};
        int killMethod = 1;
        bool splash = true;

        bool isFinish() const { return kind == "finish"; }
    };

    // A springy pad on a floor that throws a free-running racer onto a landing point on a floor
    // further on: `target` on `targetFloor`, facing `targetHeading`.
    struct Trampoline {
        std::string field;
        engine::Vector3 position;  // on its floor
        std::string targetFloor;
        engine::Vector2 target;  // on the target floor
        float targetHeading = 0.0f;
        float jumpSpeed = 20.0f;
    };

    // A chute from its station on a floor along 3n + 1 Bézier points (relative to the station) whose last
    // point lies on `targetFloor`; `drivers` sleds carry one racer each.
    struct Slide {
        std::string field;
        engine::Vector3 position;  // on its floor
        std::vector<engine::Vector3> points;
        std::string targetFloor;
        float slideSpeed = 20.0f;
        float accel = 2.0f;
        int drivers = 1;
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
        std::vector<Trampoline> trampolines;
        std::vector<Slide> slides;
        std::vector<Obstacle> obstacles;
        std::vector<Pickable> pickables;
        std::vector<Zone> zones;

        const Zone* FinishZone() const;

        // Every brick spawn point on the floor, grids first, row by row.
        std::vector<engine::Vector2> BrickPositions() const;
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

    // Settings of the level itself; the templates are resource paths, the game's own when empty.
    struct LevelSettings {
        int initialBrickPoolCapacity = 100;
        float endJumpDuration = 2.0f;
        float podiumCamTweenTime = 2.0f;
        std::string brickTemplate;
        std::string stepTemplate;
    };

    struct PodiumPlace {
        std::string field;
        int placeNum = 0;
        engine::Vector3 position;  // relative to the podium, turned by its heading
        float heading = 0.0f;
    };

    // Where the racers jump when the match ends, the camera that frames it and the numbered places, all
    // relative to the podium's own pose.
    struct Podium {
        bool present = false;
        engine::Vector3 position;
        float heading = 0.0f;
        engine::Vector3 cameraPosition = {0.0f, 4.0f, 9.0f};
        engine::Vector3 cameraRotation = {18.0f, 180.0f, 0.0f};
        float cameraFieldOfView = 50.0f;
        std::vector<PodiumPlace> places;
    };

    std::string file;  // the layout file, for messages
    std::string startingFloor;
    engine::Color floorColor = {0.93f, 0.9f, 0.84f, 1.0f};
    engine::Color floorSideColor = {0.72f, 0.66f, 0.58f, 1.0f};
    std::vector<Floor> floors;
    // Zones of the level as a whole, in world space: the drop under everything.
    std::vector<Zone> zones;
    CameraSettings camera;
    LightSettings light;
    engine::Color ambient = {0.52f, 0.56f, 0.64f, 1.0f};
    FogSettings fog;
    Ground ground;
    LevelSettings level;
    Podium podium;

    const Floor* FindFloor(const std::string& name) const;
    int FloorIndex(const std::string& name) const;
    // The finish zone of the final floor, and that floor; none when the layout has no finish.
    const Zone* FinishZone(const Floor** floor = nullptr) const;
};

}  // namespace Stackfall

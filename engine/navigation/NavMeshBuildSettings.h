#pragma once

namespace engine {

// How the navigation mesh is baked: the agent it is made for and the voxel grid it is rasterised on.
struct NavMeshBuildSettings {
    float agentRadius = 0.3f;  // walkable areas keep this far from edges and walls
    float agentHeight = 2.0f;  // clearance under ceilings
    float agentClimb = 0.4f;   // highest ledge that still connects two surfaces
    float agentSlope = 45.0f;  // steepest walkable surface, degrees
    float cellSize = 0.15f;    // horizontal voxel size
    float cellHeight = 0.1f;   // vertical voxel size
    int tileSize = 64;         // cells per tile side; obstacles rebuild only the tiles they touch
    int maxObstacles = 128;    // obstacles armed at the same time
};

}  // namespace engine

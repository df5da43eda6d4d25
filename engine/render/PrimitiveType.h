#pragma once

namespace engine {

// The built-in meshes: a unit cube, a sphere of diameter 1, a capsule and a cylinder 2 high and 1 across
// along Y, a 10 x 10 plane facing +Y and a 1 x 1 quad facing -Z.
enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

}  // namespace engine

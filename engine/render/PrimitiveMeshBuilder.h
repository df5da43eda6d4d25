#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveType.h"

namespace engine {

// Builds the geometry of the built-in shapes (procedural art needs nothing else).
class PrimitiveMeshBuilder {
public:
    static Mesh Build(PrimitiveType type);
    static Mesh Box(const Vector3& size);
    static Mesh Sphere(float radius, int longitudeSegments, int latitudeSegments);
    // Along Y, centred: height is the whole length including both caps.
    static Mesh Capsule(float radius, float height, int segments, int capRings);
    static Mesh Cylinder(float radius, float height, int segments);
    // In the XZ plane facing +Y, centred.
    static Mesh Plane(float width, float depth, int subdivisions);
    // In the XY plane facing -Z, centred.
    static Mesh Quad(float width, float height);

private:
    // A surface of revolution about Y through the profile points (radius, y), top to bottom.
    static void AddLathe(Mesh& mesh, const std::vector<Vector2>& profile, int segments);
    static void AddDisc(Mesh& mesh, float radius, float y, bool facingUp, int segments);
    static void AddQuad(Mesh& mesh, const Vector3& origin, const Vector3& u, const Vector3& v);
    static Mesh Finish(Mesh mesh, const char* name);
};

}  // namespace engine

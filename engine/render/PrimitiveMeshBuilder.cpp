/*
 * Generates each shape by appending patches to an empty mesh and passing it through Finish. The
 * round shapes are profiles swept about Y by AddLathe, with AddDisc closing the cylinder, and the
 * flat ones are made of AddQuad patches. Each helper reads the current vertex count before it
 * appends, so its indices stay right when patches are combined. Vertices shared within a patch get
 * smooth normals, while separate patches keep hard edges between them.
 */
#include "engine/render/PrimitiveMeshBuilder.h"

#include "engine/math/Mathf.h"

namespace engine {

Mesh PrimitiveMeshBuilder::Build(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
            return Box(Vector3::one());
        case PrimitiveType::Sphere:
            return Sphere(0.5f, 24, 16);
        case PrimitiveType::Capsule:
            return Capsule(0.5f, 2.0f, 24, 8);
        case PrimitiveType::Cylinder:
            return Cylinder(0.5f, 2.0f, 24);
        case PrimitiveType::Plane:
            return Plane(10.0f, 10.0f, 10);
        case PrimitiveType::Quad:
            return Quad(1.0f, 1.0f);
    }
    // Reached only by a value outside the enum, since each enumerator has its own case.
    return Mesh();
}

Mesh PrimitiveMeshBuilder::Box(const Vector3& size) {
    Mesh mesh;
    // Six quads with four vertices of their own give 24 vertices rather than 8, so each face keeps
    // a flat normal and a full texture square.
    const Vector3 h = size * 0.5f;
    const Vector3 x(size.x, 0.0f, 0.0f), y(0.0f, size.y, 0.0f), z(0.0f, 0.0f, size.z);
    // Each face from its lower-left corner seen from outside, u to the right and v up.
    AddQuad(mesh, {-h.x, -h.y, -h.z}, x, y);  // -Z
    AddQuad(mesh, {h.x, -h.y, h.z}, -x, y);   // +Z
    AddQuad(mesh, {h.x, -h.y, -h.z}, z, y);   // +X
    AddQuad(mesh, {-h.x, -h.y, h.z}, -z, y);  // -X
    AddQuad(mesh, {-h.x, h.y, -h.z}, x, z);   // +Y
    AddQuad(mesh, {-h.x, -h.y, h.z}, x, -z);  // -Y
    return Finish(std::move(mesh), "Cube");
}

Mesh PrimitiveMeshBuilder::Sphere(float radius, int longitudeSegments, int latitudeSegments) {
    Mesh mesh;
    std::vector<Vector2> profile;
    for (int i = 0; i <= latitudeSegments; ++i) {
        // The angle runs from +Y down to -Y, giving the top-to-bottom order AddLathe relies on.
        // With 16 segments there are 17 points: i = 0 is the top pole, i = 8 the equator.
        const float a = Mathf::PI * static_cast<float>(i) / static_cast<float>(latitudeSegments);
        profile.push_back({radius * Mathf::Sin(a), radius * Mathf::Cos(a)});
    }
    AddLathe(mesh, profile, longitudeSegments);
    return Finish(std::move(mesh), "Sphere");
}

Mesh PrimitiveMeshBuilder::Capsule(float radius, float height, int segments, int capRings) {
    Mesh mesh;
    // Half the length of the straight wall: height 2 and radius 0.5 give 0.5. A height below the
    // diameter is clamped to 0, which leaves a sphere.
    const float half = Mathf::Max(height * 0.5f - radius, 0.0f);
    std::vector<Vector2> profile;
    for (int i = 0; i <= capRings; ++i) {
        const float a = 0.5f * Mathf::PI * static_cast<float>(i) / static_cast<float>(capRings);
        profile.push_back({radius * Mathf::Sin(a), half + radius * Mathf::Cos(a)});
    }
    // This loop starts with the full radius again, at -half. The strip between that ring and the
    // last one of the upper cap is the straight wall, so it needs no code of its own.
    for (int i = 0; i <= capRings; ++i) {
        const float a = 0.5f * Mathf::PI * static_cast<float>(i) / static_cast<float>(capRings);
        profile.push_back({radius * Mathf::Cos(a), -half - radius * Mathf::Sin(a)});
    }
    AddLathe(mesh, profile, segments);
    return Finish(std::move(mesh), "Capsule");
}

Mesh PrimitiveMeshBuilder::Cylinder(float radius, float height, int segments) {
    Mesh mesh;
    const float h = height * 0.5f;
    AddLathe(mesh, {{radius, h}, {radius, -h}}, segments);
    // The discs bring their own rim vertices instead of reusing the wall's; shared ones would have
    // their normals averaged and the edge shaded round.
    AddDisc(mesh, radius, h, true, segments);
    AddDisc(mesh, radius, -h, false, segments);
    return Finish(std::move(mesh), "Cylinder");
}

Mesh PrimitiveMeshBuilder::Plane(float width, float depth, int subdivisions) {
    Mesh mesh;
    // Cells share no vertices, so 10 subdivisions give 100 quads and 400 vertices, and the texture
    // repeats in each cell. subdivisions must be at least 1.
    const float cellX = width / static_cast<float>(subdivisions);
    const float cellZ = depth / static_cast<float>(subdivisions);
    for (int i = 0; i < subdivisions; ++i) {
        for (int j = 0; j < subdivisions; ++j) {
            const Vector3 origin(-width * 0.5f + cellX * i, 0.0f, -depth * 0.5f + cellZ * j);
            AddQuad(mesh, origin, {cellX, 0.0f, 0.0f}, {0.0f, 0.0f, cellZ});
        }
    }
    return Finish(std::move(mesh), "Plane");
}

Mesh PrimitiveMeshBuilder::Quad(float width, float height) {
    Mesh mesh;
    AddQuad(mesh, {-width * 0.5f, -height * 0.5f, 0.0f}, {width, 0.0f, 0.0f}, {0.0f, height, 0.0f});
    return Finish(std::move(mesh), "Quad");
}

void PrimitiveMeshBuilder::AddLathe(Mesh& mesh, const std::vector<Vector2>& profile, int segments) {
    const int first = mesh.vertexCount();
    const int ring = segments + 1;  // the seam is doubled so that texture coordinates wrap
    for (size_t p = 0; p < profile.size(); ++p) {
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            mesh.vertices.push_back(
                {profile[p].x * Mathf::Sin(a), profile[p].y, profile[p].x * Mathf::Cos(a)});
            // v falls from 1 at the first profile point to 0 at the last, so the profile needs at
            // least two points for the division to be defined.
            mesh.uv.push_back(
                {static_cast<float>(s) / segments, 1.0f - static_cast<float>(p) / (profile.size() - 1)});
        }
    }
    for (size_t p = 0; p + 1 < profile.size(); ++p) {
        for (int s = 0; s < segments; ++s) {
            // a and b are neighbours on the upper ring, c and d lie below them. With 24 segments,
            // first 0, p = 1 and s = 2, the ring is 25 and the corners are 27, 28, 52 and 53.
            const int a = first + static_cast<int>(p) * ring + s;
            const int b = a + 1, c = a + ring, d = c + 1;
            // Angles grow from +Z towards +X, so a, c, b runs clockwise seen from outside.
            mesh.triangles.insert(mesh.triangles.end(), {a, c, b, b, c, d});
        }
    }
}

void PrimitiveMeshBuilder::AddDisc(Mesh& mesh, float radius, float y, bool facingUp, int segments) {
    const int center = mesh.vertexCount();
    mesh.vertices.push_back({0.0f, y, 0.0f});
    mesh.uv.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        mesh.vertices.push_back({radius * Mathf::Sin(a), y, radius * Mathf::Cos(a)});
        mesh.uv.push_back({0.5f + 0.5f * Mathf::Sin(a), 0.5f + 0.5f * Mathf::Cos(a)});
    }
    for (int s = 0; s < segments; ++s) {
        const int a = center + 1 + s, b = a + 1;
        // Rim angles grow from +Z towards +X, so center, a, b faces +Y; swapping the last two
        // turns the disc over.
        if (facingUp) {
            mesh.triangles.insert(mesh.triangles.end(), {center, a, b});
        } else {
            mesh.triangles.insert(mesh.triangles.end(), {center, b, a});
        }
    }
}

// The front side points along Cross(v, u), so the order of the edges decides the facing: u = +X
// with v = +Y faces -Z. Negating one edge flips it.
void PrimitiveMeshBuilder::AddQuad(Mesh& mesh, const Vector3& origin, const Vector3& u, const Vector3& v) {
    const int i = mesh.vertexCount();
    mesh.vertices.insert(mesh.vertices.end(), {origin, origin + v, origin + u + v, origin + u});
    mesh.uv.insert(mesh.uv.end(), {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
    mesh.triangles.insert(mesh.triangles.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

// The helpers append only positions, texture coordinates and indices, so normals and bounds must
// be computed here, once the geometry is complete.
Mesh PrimitiveMeshBuilder::Finish(Mesh mesh, const char* name) {
    mesh.name = name;
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace engine

/*
 * Checks each built-in shape for its size, its centring on the origin and the direction its
 * triangles face. Asking twice must return the same mesh object, so a change to one would show up
 * wherever that shape is used.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathAssertions.h"

namespace engine {
namespace {

// Expected full extent of the shape's bounds; flat shapes have a zero on one axis.
struct PrimitiveCase {
    PrimitiveType type;
    Vector3 size;
};

TEST(MeshTest, PrimitivesAreSharedHaveTheirSizeAndFaceOutwards) {
    const PrimitiveCase cases[] = {
        {PrimitiveType::Cube, {1.0f, 1.0f, 1.0f}},    {PrimitiveType::Sphere, {1.0f, 1.0f, 1.0f}},
        {PrimitiveType::Capsule, {1.0f, 2.0f, 1.0f}}, {PrimitiveType::Cylinder, {1.0f, 2.0f, 1.0f}},
        {PrimitiveType::Plane, {10.0f, 0.0f, 10.0f}}, {PrimitiveType::Quad, {1.0f, 1.0f, 0.0f}}};
    for (const PrimitiveCase& c : cases) {
        const auto mesh = Mesh::GetPrimitive(c.type);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh, Mesh::GetPrimitive(c.type));
        EXPECT_TRUE(testing::VectorNear(mesh->bounds().size(), c.size, 1e-4f)) << mesh->name;
        EXPECT_TRUE(testing::VectorNear(mesh->bounds().center, Vector3::zero(), 1e-4f)) << mesh->name;
        ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
        // Whole triples only, since the loop below reads three indices at a time.
        ASSERT_EQ(mesh->triangles.size() % 3, 0u);
        // Every triangle that has an area faces away from the centre (or along the flat shapes' normal).
        const Vector3 flatNormal = c.type == PrimitiveType::Plane  ? Vector3::up()
                                   : c.type == PrimitiveType::Quad ? Vector3::back()
                                                                   : Vector3::zero();
        for (size_t i = 0; i < mesh->triangles.size(); i += 3) {
            const Vector3& a = mesh->vertices[mesh->triangles[i]];
            const Vector3& b = mesh->vertices[mesh->triangles[i + 1]];
            const Vector3& d = mesh->vertices[mesh->triangles[i + 2]];
            // The corner order decides the sign. On the cube's top, (-0.5, 0.5, -0.5), (-0.5, 0.5,
            // 0.5), (0.5, 0.5, 0.5) give (0, 1, 0); swapping the last two turns it downwards.
            const Vector3 n = Vector3::Cross(b - a, d - a);
            // Corners that coincide or lie on a line give no usable normal, so such a triangle has
            // no direction to check.
            if (n.sqrMagnitude() < 1e-10f) continue;
            // For a convex solid around the origin, the triangle's own middle points outwards. In
            // a flat shape that middle lies in the plane itself and the product would be 0, so the
            // known normal is used instead.
            const Vector3 out = flatNormal == Vector3::zero() ? (a + b + d) / 3.0f : flatNormal;
            ASSERT_GT(Vector3::Dot(n, out), 0.0f) << mesh->name << " triangle " << i / 3;
        }
    }
}

}  // namespace
}  // namespace engine

#pragma once

#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshSourceShape { Box, Plane, Triangles };

// Geometry the navigation mesh is baked from. A bake takes every source on an active object of the loaded
// scenes, in its object's pose at that moment. Walkable are the faces that point up no steeper than the
// agent's slope; every other face, and every face of a NOT_WALKABLE_AREA source, only blocks.
// A triangle faces the way Vector3::Cross(b - a, c - a) points (clockwise seen from its front).
// This is the walkable marker: whatever tags geometry for navigation (navigation-only geometry included)
// adds one with that geometry's area.
class NavMeshSource : public Cloneable<NavMeshSource, Component> {
public:
    // The first source a runtime sees starts the navigation system, so that it hears the scene being built.
    NavMeshSource();
    NavMeshSource(const NavMeshSource& other);

    NavMeshSourceShape shape = NavMeshSourceShape::Box;
    Vector3 center = Vector3::zero();  // Box and Plane, local space
    Vector3 size = Vector3::one();     // Box: full extents; Plane: x and z, facing local up
    std::vector<Vector3> vertices;     // Triangles, local space
    std::vector<int> indices;          // Triangles, three per triangle
    int area = 0;                      // 0 .. NavMesh::MAX_AREA; NavMesh::NOT_WALKABLE_AREA only blocks

    // Appends this source's triangles in world space (three points each) to out.
    void CollectTriangles(std::vector<Vector3>& out) const;

private:
    void CollectBox(std::vector<Vector3>& local) const;
    void CollectPlane(std::vector<Vector3>& local) const;
    bool CollectMesh(std::vector<Vector3>& local) const;
};

}  // namespace engine

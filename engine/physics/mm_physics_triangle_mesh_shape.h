#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/physics/mm_physics_mesh_data.h"

#include <cstdint>
#include <memory>
#include <vector>

class btBvhTriangleMeshShape;
class btTriangleMesh;
struct btTriangleInfoMap;

// The collision shape of one mesh part: its triangles, their bounding-volume tree, the
// internal-edge information that smooths contacts across shared edges, and the bounds of
// its vertices. Building the tree is the costly part and the library only reads a shape
// once built, so static objects made from one part may share one.
struct mm_physics_triangle_mesh_shape
{
    mm_physics_triangle_mesh_shape() = default;
    mm_physics_triangle_mesh_shape(const mm_physics_triangle_mesh_shape&) = delete;
    mm_physics_triangle_mesh_shape& operator=(const mm_physics_triangle_mesh_shape&) = delete;
    ~mm_physics_triangle_mesh_shape();

    // Reads the source's vertices as a plain triangle list (3k, 3k + 1, 3k + 2; a trailing
    // one or two are ignored), adds each triangle with the opposite winding (3k, 3k + 2,
    // 3k + 1), builds the tree and the edge information, and sets the bounds from the
    // vertices. A source without a whole triangle builds no shape (and leaves the bounds
    // empty).
    static std::shared_ptr<mm_physics_triangle_mesh_shape> build(const mm_physics_mesh_part* source);
    // One shape per part, in part order, each the shape `build` makes of that part. The parts
    // are built side by side on up to `max_threads` threads, the caller's among them, all
    // joined before this returns: each build touches only its own shape.
    static std::vector<std::shared_ptr<mm_physics_triangle_mesh_shape>> build_parts(const mm_physics_mesh_data& parts,
                                                                                    uint32_t max_threads);

    btTriangleMesh* mesh = nullptr;
    btBvhTriangleMeshShape* shape = nullptr;
    btTriangleInfoMap* edge_info = nullptr;
    mm_aabb_f64 bounds = {};
};

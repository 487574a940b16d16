#pragma once

#include "engine/foundation/mm_geometry_types.h"
#include "engine/physics/mm_physics_mesh_data.h"
#include "engine/physics/mm_physics_scene_object.h"

class btBvhTriangleMeshShape;
class btTriangleMesh;
struct btTriangleInfoMap;

// Static triangle geometry of one mesh part (mass 0), with the internal-edge information
// that smooths contacts across shared triangle edges. The part is not owned.
class mm_physics_scene_object_triangle_mesh : public mm_physics_scene_object
{
public:
    mm_physics_scene_object_triangle_mesh(const mm_vec3_f64& position, const mm_physics_mesh_part* source,
                                          uint32_t group, uint32_t mask);
    ~mm_physics_scene_object_triangle_mesh() override;

    // Reads the source's vertices as a plain triangle list (3k, 3k + 1, 3k + 2; a trailing
    // one or two are ignored), adds each triangle with the opposite winding (3k, 3k + 2,
    // 3k + 1), builds the bounding-volume tree and the edge information, and sets the
    // bounds from the vertices. A source without a whole triangle builds no shape.
    void build_mesh();

    btTriangleMesh* mesh = nullptr;
    btBvhTriangleMeshShape* shape = nullptr;
    btTriangleInfoMap* edge_info = nullptr;
    mm_aabb_f64 bounds = {};
    const mm_physics_mesh_part* source;
};

// The static meshes of one mesh file: its parts and one triangle-mesh object per part
// (the objects belong to the scene once queued; the set only lists them).
struct mm_physics_triangle_mesh_set
{
    // The union of the objects' bounds; an empty set leaves the bounds as they are.
    void update_bounds();

    mm_physics_mesh_data parts;
    mm_queue<mm_physics_scene_object_triangle_mesh*> objects;
    mm_aabb_f64 bounds = {};
};

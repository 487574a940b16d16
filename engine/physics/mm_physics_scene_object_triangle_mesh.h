#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/physics/mm_physics_mesh_data.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/physics/mm_physics_triangle_mesh_shape.h"

#include <memory>

class btBvhTriangleMeshShape;
class btTriangleMesh;
struct btTriangleInfoMap;

// Static triangle geometry of one mesh part (mass 0), with the internal-edge information
// that smooths contacts across shared triangle edges. The part is not owned; the shape may
// be shared with other objects of the same part.
class mm_physics_scene_object_triangle_mesh : public mm_physics_scene_object
{
public:
    mm_physics_scene_object_triangle_mesh(const mm_vec3_f64& position, const mm_physics_mesh_part* source,
                                          uint32_t group, uint32_t mask);
    ~mm_physics_scene_object_triangle_mesh() override;

    // A shape of its own, built from the source (mm_physics_triangle_mesh_shape::build).
    void build_mesh();
    // Takes a shape built from the same part: the fields below and the bounds become its.
    void use_shape(std::shared_ptr<mm_physics_triangle_mesh_shape> built);
    // Whether another object may hold the shape too: then it must not be changed.
    bool shares_shape() const { return m_built.use_count() > 1; }

    // The shape's pieces, owned by it.
    btTriangleMesh* mesh = nullptr;
    btBvhTriangleMeshShape* shape = nullptr;
    btTriangleInfoMap* edge_info = nullptr;
    mm_aabb_f64 bounds = {};
    const mm_physics_mesh_part* source;

private:
    std::shared_ptr<mm_physics_triangle_mesh_shape> m_built;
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

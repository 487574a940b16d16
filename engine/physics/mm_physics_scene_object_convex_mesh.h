#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/physics/mm_physics_mesh_data.h"
#include "engine/physics/mm_physics_scene_object.h"

class btCompoundShape;

// Static geometry made of one convex hull per mesh part. Built by its owner (mass 0, group
// and mask 0), which moves a loaded mesh's parts into it.
class mm_physics_scene_object_convex_mesh : public mm_physics_scene_object
{
public:
    // Derives from the library's hull; defined in mm_physics_convex_hull.h.
    class convex_hull;

    mm_physics_scene_object_convex_mesh(const mm_vec3_f64& position, mm_physics_mesh_data&& parts);
    ~mm_physics_scene_object_convex_mesh() override;

    // A new compound of one hull per part that has vertices (hulls of earlier builds stay
    // in the hulls list until the object goes). Part 0 sets the bounds and later parts
    // extend them, so an empty first part leaves the zero box in the union.
    void build_shape();

    btCompoundShape* compound = nullptr;
    mm_queue<convex_hull*> hulls;
    mm_aabb_f64 bounds = {};
    mm_physics_mesh_data parts;
};

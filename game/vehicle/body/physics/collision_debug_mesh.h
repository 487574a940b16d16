#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/physics/mm_physics_scene_object_convex_mesh.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstdint>

// One shape of a body's collision debug mesh, in body metres.
struct collision_debug_mesh_part
{
    mm_queue<mm_vf_pos_clr_normal> vertices;
    mm_queue<uint16_t> indices;
};

// Each new part takes the palette colour of the part count after it is added (& 15).
void debug_mesh_append_box(mm_queue_owned<collision_debug_mesh_part>& parts, float min_x, float min_y, float min_z,
                           float max_x, float max_y, float max_z);
void debug_mesh_append_hull(mm_queue_owned<collision_debug_mesh_part>& parts,
                            const mm_physics_scene_object_convex_mesh::convex_hull& hull, const mm_vec3_f64& offset);

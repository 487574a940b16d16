#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"

#include <cstdint>

class c_scene_vehicle_component_base;
class c_scene_vehicle_group;

// A component of the edited vehicle in world space: its body's place in the vehicle, then
// the vehicle's transform (the editor's bodies carry no physics objects).
mm_mat4_f64 editor_component_world(const c_scene_vehicle_group& vehicle, const c_scene_vehicle_component_base& component);

// Whether `ray` meets mesh set `set` of the component's first variant, placed by this
// variant's mirror; the distance along the ray and the texel colour of the triangle hit.
bool editor_component_mesh_hit(const c_scene_vehicle_group& vehicle, const c_scene_vehicle_component_base& component,
                               uint32_t set, const mm_ray& ray, float& distance, mm_color8& texel);

struct vehicle_raycast_hit;

// The surface on the face the ray entered the hit's voxel by, when the hit component has
// one there: met where the ray enters the voxel when `met_at_entry` says so for its shape,
// else only where the ray meets its triangles. `point` is where it was met.
bool editor_entered_face_surface(const c_scene_vehicle_group& vehicle, const vehicle_raycast_hit& hit,
                                 const mm_ray& ray, bool (*met_at_entry)(int32_t shape), uint32_t& index,
                                 mm_vec3_f64& point);
// The first of the component's surfaces that joins nothing and whose triangles the ray meets.
bool editor_loose_surface_hit(const c_scene_vehicle_group& vehicle, const c_scene_vehicle_component_base& component,
                              const mm_ray& ray, uint32_t& index, mm_vec3_f64& point);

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

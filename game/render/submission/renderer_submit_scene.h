#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

class c_render_draw_lists;
class c_render_shared_resources;
class c_resource_manager_deferred;
class c_scene;
struct player_view_record;

// One view of `world` into `lists`, whose render flags the caller has set: the frame's values,
// then every collection in its fixed order under its gate, then the transparent lists sorted.
// The set's origin is set here from `camera_position`. The columns of `view_rotation` are the
// camera's right, up and third axis. `pass_switch` is kept for the passes; `unused` is not
// read. Effect geometry is rebuilt through `requests` unless the view is a secondary one.
// Null `resources` leaves out what needs the renderer's shared meshes.
void renderer_submit_scene(c_resource_manager_deferred& requests, c_scene& world, const mm_mat3& view_rotation,
                           const mm_vec3_f64& camera_position, const player_view_record& camera_state,
                           float view_distance, uint8_t is_underwater, uint8_t is_below_sea_surface,
                           uint8_t pass_switch, uint32_t unused, c_render_draw_lists& lists,
                           uint8_t is_editor_scene, uint8_t editor_shows_world, uint8_t freeze_foam,
                           const c_render_shared_resources* resources);

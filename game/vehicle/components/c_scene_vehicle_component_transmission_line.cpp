/*
 * Gives a shaft or pipe block an empty tooltip and the shared editor-only mesh.
 */
#include "game/vehicle/components/c_scene_vehicle_component_transmission_line.h"

#include "game/vehicle/framework/display/draw_editor_only_mesh.h"

void c_scene_vehicle_component_transmission_line::get_tooltip(mm_string& out, const mm_vec3&, int32_t) const
{
    // Assigning an empty string also discards text the caller left in `out`.
    out = mm_string();
}

void c_scene_vehicle_component_transmission_line::draw_editor_only_mesh(c_mesh_render_list& list,
                                                                         const mm_mat4_f64& world)
{
    draw_component_editor_only_mesh(*this, list, world);
}

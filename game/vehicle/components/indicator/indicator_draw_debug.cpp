/*
 * Draws three short lines from a compass's position; other kinds return at once. The block's x
 * axis is turned into world space once and drawn both as it is and with its height removed, so the
 * gap between the yellow and magenta lines shows the tilt. The red line gives a fixed direction to
 * read the heading against.
 */
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"
#include "game/vehicle/components/indicator/c_scene_vehicle_component_indicator.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/framework/placement/component_world_point.h"

#include <cmath>

// A compass's axes: its own x, that axis laid flat, and world +z, from the block's centre.

namespace
{

constexpr double axis_length = 0.125;

} // namespace

void c_scene_vehicle_component_indicator::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                                     const mm_mat4&, mm_physics_scene_object* body_physics_object,
                                                     const mm_vec3& center_of_mass)
{
    if (get_indicator_kind() != indicator_compass)
        return;
    mm_camera view;
    camera.copy_to_camera(view);
    const component_world_point at = component_world_point_get(*this, body_physics_object, center_of_mass);
    const mm_vec3_f64 from = at.position;
    const mm_vec3 x = at.to_world({1.0f, 0.0f, 0.0f});
    const double flat_length = std::sqrt(double(x.x) * x.x + double(x.z) * x.z);
    // Dividing by the flat length draws the levelled axis as long as the others: (0.6, 0.8, 0) has
    // flat length 0.6 and becomes (1, 0, 0). An axis pointing straight up has flat length 0, so
    // world +x replaces a division by zero.
    const mm_vec3_f64 flat = flat_length > 0.0 ? mm_vec3_f64{x.x / flat_length, 0.0, x.z / flat_length}
                                               : mm_vec3_f64{1.0, 0.0, 0.0};
    const auto line = [&](const mm_vec3_f64& along, mm_color8 colour) {
        platform.draw_line(view, from,
                           {from.x + along.x * axis_length, from.y + along.y * axis_length,
                            from.z + along.z * axis_length},
                           colour);
    };
    line({x.x, x.y, x.z}, mm_color8{255, 255, 0, 255});
    line(flat, mm_color8{255, 0, 255, 255});
    line({0.0, 0.0, 1.0}, mm_color8{255, 0, 0, 255});
}

/*
 * Describes a lit monitor to the renderer by adding one screen record to the render list; no
 * picture is drawn here. The record combines the monitor's own targets and size, its placement
 * this frame and last, a world-space box around the block, and the camera reference taken from the
 * video input. It keeps a pointer to the monitor, which must stay alive while the list is in use.
 */
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/monitor/c_scene_vehicle_component_monitor.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include <algorithm>

// The monitor's screen for the renderer: where it is this frame and the last, its targets,
// and the camera its video input names.

namespace
{

constexpr double quarter_turn = 1.5707963267948966;

} // namespace

void c_scene_vehicle_component_monitor::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                             const mm_mat4_f64& previous_world, bool,
                                             const vehicle_component_draw_args& args)
{
    if (definition == nullptr)
        return;
    // A preview shows the screen at full power whatever the switch or supply says. Otherwise the
    // monitor must be on, and infinite batteries replace only the power, not the switch.
    const bool preview = args.show_lit;
    const bool infinite = game_settings_get_game_mode_settings().infinite_batteries;
    const float power = preview || infinite ? 1.0f : get_powered_factor();
    if (!preview && !(on && (infinite || power > 0.0f)))
        return;

    monitor_screen_record& screen = list.add_screen();
    screen.monitor = this;
    screen.width = width;
    screen.height = height;
    screen.screen_target = screen_target;
    screen.resolve_target = resolve_target;
    // The screen's centre on the block's +Y face, a quarter turn about x.
    const mm_vec3 centre = get_screen_center();
    // The turn is applied first and the shift to the centre second. Both frames share this matrix,
    // so their transforms differ only by the block's motion.
    const mm_mat4_f64 part = math_mat4_f64_mul(math_mat4_f64_make_translation(centre.x, centre.y, centre.z),
                                               math_mat4_f64_make_rotation_x(quarter_turn));
    screen.transform = math_mat4_f64_mul(world, part);
    screen.previous_transform = math_mat4_f64_mul(previous_world, part);
    screen.mirrored = definition->mirror_parity != 0;

    // The block's voxels, their corners carried into the world.
    const mm_vec3_s32& low = definition->voxel_min;
    const mm_vec3_s32& high = definition->voxel_max;
    bool first = true;
    // Bits 0, 1 and 2 of the corner pick the high or low side in x, y and z; corner 5 is high x,
    // low y, high z. Voxels are centred on whole numbers and 0.25 wide, so a lone voxel at 0 spans
    // -0.125 to 0.125. All eight corners are needed because a rotated block can have its extremes
    // at any of them.
    for (int corner = 0; corner < 8; ++corner)
    {
        const mm_vec3_f64 local{((corner & 1) != 0 ? high.x + 0.5 : low.x - 0.5) * 0.25,
                                ((corner & 2) != 0 ? high.y + 0.5 : low.y - 0.5) * 0.25,
                                ((corner & 4) != 0 ? high.z + 0.5 : low.z - 0.5) * 0.25};
        const mm_vec3_f64 p = math_mat4_f64_transform_point(world, local);
        // The first corner starts the box, so no default value can stretch it.
        if (first)
        {
            screen.bounds_min = p;
            screen.bounds_max = p;
            first = false;
            continue;
        }
        screen.bounds_min = {std::min(screen.bounds_min.x, p.x), std::min(screen.bounds_min.y, p.y),
                             std::min(screen.bounds_min.z, p.z)};
        screen.bounds_max = {std::max(screen.bounds_max.x, p.x), std::max(screen.bounds_max.y, p.y),
                             std::max(screen.bounds_max.z, p.z)};
    }

    const mm_vec2 half = get_screen_half_size();
    screen.half_width = half.x;
    screen.half_height = half.y;
    const c_vehicle_logic_data_video& video = input_video.value;
    screen.camera_vehicle_id = video.camera_vehicle_id;
    screen.camera_body_id = video.camera_body_id;
    for (int i = 0; i < 3; ++i)
        screen.camera_voxel[i] = video.camera_voxel[i];
    screen.camera_power = video.signal_strength;
    screen.phase = phase;
    screen.power = power;
}

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/foundation/math/mm_random.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/camera/c_scene_vehicle_component_camera.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/component_draw_paint.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

// The camera's moving parts: a movable head's yaw part (mesh set 0) and pitch part (set 1),
// or a pivot head (set 0) in its gimbal (set 1); and, for a movable head with its laser on,
// the glow where the laser hit and the beam from the lens.

namespace
{

constexpr double eighth_turn = 0.7853981633974483;
constexpr float powered_threshold = 0.01f;

} // namespace

void c_scene_vehicle_component_camera::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                            const mm_mat4_f64& previous_world, bool,
                                            const vehicle_component_draw_args& args)
{
    if (definition == nullptr || definition->mesh_0_name.empty())
        return;
    const uint32_t flags = get_definition_flags();
    const component_draw_paint colours(*this, args);
    const uint32_t* paint = colours.words;
    const uint8_t damaged = damage > 0 ? 1 : 0;

    // The head turns about its pivot inside the block: the same frame the tick uses, taken
    // from the block's own world matrix here.
    const mm_mat4_f64 still;
    const mm_mat4_f64 head_origin = get_head_frame(still, false);
    const auto draw_part = [&](uint32_t set, const mm_mat4_f64& local) {
        const mm_mat4_f64 at = math_mat4_f64_mul(world, local);
        const mm_mat4_f64 at_previous = math_mat4_f64_mul(previous_world, local);
        if (set == 0)
            definition->draw_mesh_0(list, at, at_previous, paint[0], paint[1], paint[2], damaged, 0);
        else
            definition->draw_mesh_1(list, at, at_previous, paint[0], paint[1], paint[2], damaged, 0);
    };

    if (args.draw_moving_parts && !hidden_for_own_view)
    {
        if ((flags & flag_movable_head) != 0)
        {
            // The pitch part turns with the yaw part, then about its own x.
            const mm_vec3_s32 signs = definition->get_mirror_signs();
            const double pitch_sign = (signs.y < 0) != (signs.z < 0) ? -1.0 : 1.0;
            const mm_mat4_f64 yaw_part =
                math_mat4_f64_mul(head_origin, math_mat4_f64_make_rotation_x(-pitch_sign * double(rot_x_internal)));
            draw_part(0, yaw_part);
            draw_part(1, head_origin);
        }
        else if ((flags & flag_pivot_head) != 0)
        {
            const mm_mat4_f64 tilted = math_mat4_f64_mul(head_origin, get_pivot_tilt());
            draw_part(0, tilted);
            // The gimbal follows the tilt about the block's z only.
            draw_part(1, math_mat4_f64_mul(head_origin, math_mat4_f64_make_rotation_z(double(pivot.x) * eighth_turn)));
        }
    }

    if ((flags & flag_movable_head) == 0 || !input_laser.value)
        return;
    const bool preview = args.show_lit;
    const float r = preview || game_settings_get_game_mode_settings().infinite_batteries ? 1.0f : get_powered_factor();
    if (!preview && !(r > powered_threshold))
        return;
    if (laser_hit)
    {
        const float f = 0.5f + 0.5f * float(mm_rand()) / 32768.0f;
        list.add_laser_dot(hit_point, previous_hit_point, r * f, ir_laser);
    }
    const mm_vec3& lens = definition->constraint_pos_parent;
    laser_beam_record& beam = list.add_laser_beam();
    beam.transform = math_mat4_f64_mul(math_mat4_f64_mul(world, head_origin),
                                       math_mat4_f64_make_translation(lens.x, lens.y, lens.z));
    beam.infrared = ir_laser;
    beam.length = laser_distance;
}

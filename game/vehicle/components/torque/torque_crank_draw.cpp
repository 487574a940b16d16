#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/vehicle/components/torque/c_scene_vehicle_component_torque.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

// The hand crank's handle: the definition's first part set at its pivot, turned about the
// part's y axis by the crank's phase.

namespace
{

constexpr double two_pi = 6.283185307179586;

} // namespace

void c_scene_vehicle_component_torque::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                            const mm_mat4_f64& previous_world, bool,
                                            const vehicle_component_draw_args& args)
{
    if (definition == nullptr || get_torque_kind() != torque_hand_crank || !args.draw_moving_parts)
        return;
    const mm_vec3_s32& pivot = definition->dynamic_body_position;
    const mm_mat4_f64 placed =
        math_mat4_f64_mul(math_mat4_f64_make_translation(pivot.x * 0.25, pivot.y * 0.25, pivot.z * 0.25),
                          math_mat4_f64_make_rotation_y(double(crank_phase) * two_pi));
    const uint32_t c1 = math_color8_to_u32(args.override_colors ? args.override_color : color_base);
    const uint32_t c2 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_2);
    const uint32_t c3 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_3);
    definition->draw_mesh_0(list, math_mat4_f64_mul(world, placed), math_mat4_f64_mul(previous_world, placed), c1,
                            c2, c3, 0, damage > 0 ? 1 : 0);
}

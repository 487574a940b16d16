#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

// The breaker's lever: the definition's first part set tilted a tenth of a turn about the
// block's x axis, one way when on and the other when off, mirrored with the definition.

namespace
{

constexpr double lever_tilt = 0.62831855;

} // namespace

void c_scene_vehicle_component_electric::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                              const mm_mat4_f64& previous_world, bool,
                                              const vehicle_component_draw_args& args)
{
    if (definition == nullptr || get_electric_kind() != electric_breaker || !args.draw_moving_parts)
        return;
    const double mirror_z = (definition->mirror_flags & 4u) != 0 ? -1.0 : 1.0;
    const double mirror_y = (definition->mirror_flags & 2u) != 0 ? -1.0 : 1.0;
    const double angle = mirror_z * mirror_y * (get_switch_state() ? lever_tilt : -lever_tilt);
    const mm_mat4_f64 tilt = math_mat4_f64_make_rotation_x(angle);
    const uint32_t c1 = math_color8_to_u32(args.override_colors ? args.override_color : color_base);
    const uint32_t c2 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_2);
    const uint32_t c3 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_3);
    definition->draw_mesh_0(list, math_mat4_f64_mul(world, tilt), math_mat4_f64_mul(previous_world, tilt), c1, c2,
                            c3, 0, damage > 0 ? 1 : 0);
}

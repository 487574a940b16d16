/*
 * Queues a single mesh for the module types that have their own, and nothing for a part without a
 * definition or an engine island. The mirror flags are folded into one rotation, which is applied
 * in block space ahead of both the current and the previous world matrix, so the two frames differ
 * only by the block's motion.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/vehicle/components/modular_engine/c_scene_vehicle_component_modular_engine.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

// Belt accessories and the large pulleys draw their own mesh while on a shaft; mirrored
// variants share variant 0's mesh, turned half about each mirrored axis.

namespace
{

constexpr double half_turn = 3.141592653589793;

bool draws_own_mesh(int32_t type)
{
    return type == engine_module_alternator || type == engine_module_fluid_pump || type == engine_module_starter ||
           type == engine_module_drive_belt_3 || type == engine_module_drive_belt_5;
}

} // namespace

void c_scene_vehicle_component_modular_engine::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                                    const mm_mat4_f64& previous_world, bool,
                                                    const vehicle_component_draw_args& args)
{
    if (definition == nullptr || engine_island == nullptr || !draws_own_mesh(get_module_type()))
        return;
    // A rotation by zero is the identity the flagged half turns build on. Flags 3 give a half turn
    // about x times one about y, which equals a single half turn about z.
    mm_mat4_f64 turn = math_mat4_f64_make_rotation_x(0.0);
    if ((definition->mirror_flags & 1u) != 0)
        turn = math_mat4_f64_mul(turn, math_mat4_f64_make_rotation_x(half_turn));
    if ((definition->mirror_flags & 2u) != 0)
        turn = math_mat4_f64_mul(turn, math_mat4_f64_make_rotation_y(half_turn));
    if ((definition->mirror_flags & 4u) != 0)
        turn = math_mat4_f64_mul(turn, math_mat4_f64_make_rotation_z(half_turn));
    // An override replaces all three colours with the same one; otherwise each slot keeps its own.
    const uint32_t c1 = math_color8_to_u32(args.override_colors ? args.override_color : color_base);
    const uint32_t c2 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_2);
    const uint32_t c3 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_3);
    definition->draw_mesh_0(list, math_mat4_f64_mul(world, turn), math_mat4_f64_mul(previous_world, turn), c1, c2,
                            c3, 0, damage > 0 ? 1 : 0);
}

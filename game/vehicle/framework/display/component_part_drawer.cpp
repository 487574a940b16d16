/*
 * Resolves a block's paint and damage mark once, then draws its parts one by one, each placed by a
 * local matrix. The drawer keeps references to the definition, the render list and both matrices,
 * so these must outlive it.
 */
#include "game/vehicle/framework/display/component_part_drawer.h"

#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

component_part_drawer::component_part_drawer(const c_scene_vehicle_component_base& block,
                                             const component_definition& block_definition,
                                             c_mesh_render_list& render_list, const mm_mat4_f64& block_world,
                                             const mm_mat4_f64& block_previous_world,
                                             const vehicle_component_draw_args& args)
    : definition(block_definition), list(render_list), world(block_world), previous_world(block_previous_world),
      colors{}, damaged(uint8_t(block.damage != 0 ? 1 : 0))
{
    // Chosen at construction: repainting the block afterwards does not reach later mesh calls.
    const mm_color8 paint[3] = {args.override_colors ? args.override_color : block.color_base,
                                args.override_colors ? args.override_color : block.color_base_2,
                                args.override_colors ? args.override_color : block.color_base_3};
    for (int i = 0; i < 3; ++i)
        colors[i] = math_color8_to_u32(paint[i]);
}

void component_part_drawer::mesh(uint32_t set, const mm_mat4_f64& local) const
{
    // The same local matrix serves both frames, so the previous matrix carries the block's motion
    // but not the part's own movement within the block.
    const mm_mat4_f64 at = math_mat4_f64_mul(world, local);
    const mm_mat4_f64 at_previous = math_mat4_f64_mul(previous_world, local);
    // Any set other than 0 or 1 is drawn as set 2, whose draw takes no damage mark.
    if (set == 0)
        definition.draw_mesh_0(list, at, at_previous, colors[0], colors[1], colors[2], damaged, 0);
    else if (set == 1)
        definition.draw_mesh_1(list, at, at_previous, colors[0], colors[1], colors[2], damaged, 0);
    else
        definition.draw_mesh_2(list, at, at_previous, colors[0], colors[1], colors[2], 0);
}

/*
 * Draws the antenna where physics has moved it, or upright on the block when it has no body. With
 * a body, antenna_transform_prev carries the pose from one draw to the next as the mesh's previous
 * place; create_physics gives it its first value.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/components/c_scene_vehicle_component_rx.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/component_draw_paint.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

void c_scene_vehicle_component_rx::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                        const mm_mat4_f64& previous_world, bool,
                                        const vehicle_component_draw_args& args)
{
    if (definition == nullptr || definition->mesh_0_name.empty() || !args.draw_moving_parts)
        return;
    const component_draw_paint colours(*this, args);
    const uint32_t* paint = colours.words;
    const uint8_t damaged = damage > 0 ? 1 : 0;

    if (antenna_body != nullptr)
    {
        const mm_mat4_f64 at = antenna_body->get_transform();
        definition->draw_mesh_0(list, at, antenna_transform_prev, paint[0], paint[1], paint[2], damaged, 0);
        // Stored only after the draw call; done earlier, both poses would be equal and the
        // movement lost.
        antenna_transform_prev = at;
        return;
    }
    // Without its body the antenna stands still on the block, centred half its length up.
    const mm_vec3& p = definition->constraint_pos_parent;
    // A length of 2 and p.y at 0.1 lift the centre by 1.1.
    const mm_mat4_f64 up = math_mat4_f64_make_translation(p.x, p.y + definition->rx_length * 0.5, p.z);
    const mm_mat4_f64 at = math_mat4_f64_mul(world, up);
    definition->draw_mesh_0(list, at, math_mat4_f64_mul(previous_world, up), paint[0], paint[1], paint[2], damaged, 0);
}

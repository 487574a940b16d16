/*
 * Draws the sonar block's mesh and, for debugging, what its tick last heard. Both methods only
 * read the component. draw takes its look from the definition, the paint and the damage, while
 * draw_debug shows target_positions and target_bounds, which the tick code fills, as seen from the
 * same block position that the tick listens from.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"
#include "game/vehicle/components/radar/c_scene_vehicle_component_sonar.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/framework/display/component_draw_paint.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

void c_scene_vehicle_component_sonar::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                           const mm_mat4_f64& previous_world, bool,
                                           const vehicle_component_draw_args& args)
{
    if (definition == nullptr || definition->mesh_0_name.empty())
        return;
    const component_draw_paint colours(*this, args);
    const uint32_t* paint = colours.words;
    // Damage is reduced to a flag here: a damage of 3 passes 1, just as a damage of 1 does.
    definition->draw_mesh_0(list, world, previous_world, paint[0], paint[1], paint[2], damage > 0 ? 1 : 0, 0);
}

void c_scene_vehicle_component_sonar::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                                 const mm_mat4&, mm_physics_scene_object* body_physics_object,
                                                 const mm_vec3& center_of_mass)
{
    mm_camera view;
    camera.copy_to_camera(view);
    const mm_mat4_f64 body_world = body_physics_object != nullptr ? body_physics_object->transform : mm_mat4_f64{};
    const mm_mat4_f64 block_world = get_block_world(body_world, center_of_mass);
    const mm_vec3_f64& o = math_mat4_f64_translation(block_world);
    const mm_color8 blue{0, 0, 255, 255};
    for (const mm_vec3_f64& position : target_positions)
        platform.draw_line(view, o, position, blue);
    const mm_mat4_f64 identity;
    // The boxes are already in world space, hence the plain matrix. They gather from one ping to
    // the next while target_positions is rebuilt each tick, so there can be more boxes than lines.
    for (const mm_aabb_f64& box : target_bounds)
        platform.draw_box_wire(view, identity, box.min, box.max, blue);
    // Only the rotation is applied to the axis, so the block's position has to be added below.
    const mm_vec3_f64 z = math_mat4_f64_rotate_vec3(block_world, {0.0, 0.0, 1.0});
    platform.draw_line(view, o, {o.x + z.x * 5.0, o.y + z.y * 5.0, o.z + z.z * 5.0}, mm_color8{255, 0, 0, 255});
}

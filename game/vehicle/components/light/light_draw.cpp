/*
 * Submits lamp meshes to the render list and draws a debug marker for spot lamps. The fixed and
 * the dynamic lamp share draw_lists and differ only in the transforms they hand it, so colour,
 * damage and glow rules are kept in one place. The editor preview goes round draw_lists and
 * submits whole mesh sets itself, which means it has to apply the mirror and the head's offset on
 * its own.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/vehicle/components/light/c_scene_vehicle_component_light.h"
#include "game/vehicle/components/light/c_scene_vehicle_component_light_dynamic.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

// A lamp's meshes: the definition's mesh 0 set with its plain list in the paint, its second
// list (the glass) and its third (the glowing part) in the light's colour. The dynamic lamp
// turns the set with its head, and shows the head at its input's angle in the editor.

namespace
{

constexpr float debug_disc_radius = 0.125f;
constexpr double debug_beam_length = 1.0;

} // namespace

// Dereferences definition without a check, so callers must have tested it, as both draw methods
// do.
void c_scene_vehicle_component_light::draw_lists(c_mesh_render_list& list, const mm_mat4_f64& world,
                                                 const mm_mat4_f64& previous_world,
                                                 const vehicle_component_draw_args& args)
{
    const c_mesh_set& set = definition->get_primary().mesh_sets[2];
    // Any damage above zero selects the same damaged look; the degree makes no difference here.
    const uint8_t damaged = damage != 0 ? 1 : 0;
    const uint32_t override_color = math_color8_to_u32(args.override_color);
    const mm_color8* own[3] = {&color_base, &color_base_2, &color_base_3};
    uint32_t paint[3];
    for (int i = 0; i < 3; ++i)
        paint[i] = args.override_colors ? override_color : math_color8_to_u32(*own[i]);
    definition->draw_mesh_0_list(list, world, previous_world, set.opaque_ranges, paint[0], paint[1], paint[2],
                                 draw_intensity, damaged);
    // With override colours only the opaque part is drawn, in one flat colour; the glow and the
    // glass are left out.
    if (args.override_colors)
        return;
    // show_lit stands in for both the switch and the supply, so a lamp that is off or unpowered
    // glows at full strength. It does not lift the infrared condition below. Otherwise the glow
    // scales with supply: a draw_intensity of 2 at supply 0.5 gives 1.
    const float supply = args.show_lit ? 1.0f : get_supply_level();
    const uint32_t light_color = math_color8_to_u32(color_additive);
    // An infrared lamp's glow shows only in an infrared view.
    if (((light_is_on && supply > 0.0f) || args.show_lit) && (!ir || list.night_vision != 0))
        definition->draw_mesh_0_list(list, world, previous_world, set.additive_ranges, light_color, light_color,
                                     light_color, draw_intensity * supply, damaged);
    // The glass is drawn whether the lamp is lit or not, and its intensity does not depend on
    // supply.
    definition->draw_mesh_0_list(list, world, previous_world, set.glass_ranges, light_color, light_color,
                                 light_color, draw_intensity, damaged);
}

void c_scene_vehicle_component_light::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                           const mm_mat4_f64& previous_world, bool,
                                           const vehicle_component_draw_args& args)
{
    if (definition == nullptr || !args.draw_moving_parts)
        return;
    draw_lists(list, world, previous_world, args);
}

void c_scene_vehicle_component_light::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                                 const mm_mat4&, mm_physics_scene_object* body_physics_object,
                                                 const mm_vec3& center_of_mass)
{
    // The marker needs a beam direction and a rigid body to hang from, so other light types and
    // lamps without a body draw nothing.
    if (definition == nullptr || definition->light_type != light_type_spot || body_physics_object == nullptr)
        return;
    mm_camera view;
    camera.copy_to_camera(view);
    // The rigid body sits at the centre of mass; the lamp's frame is from the body origin.
    const mm_mat4_f64 body_world =
        math_mat4_f64_mul(body_physics_object->get_transform(),
                          math_mat4_f64_make_translation(-center_of_mass.x, -center_of_mass.y, -center_of_mass.z));
    // Uses the aim last stored by update_light_transform and reads no input itself. A lamp without
    // the pivot flag gets a zero aim, which leaves the beam along its forward direction.
    const bool pivots = (definition->flags & flag_pivot) != 0;
    const mm_mat4_f64 light = math_mat4_f64_mul(body_world, get_light_frame(pivots ? pivot : mm_vec2{}));
    const mm_vec3_f64& origin = math_mat4_f64_translation(light);
    // Rotating instead of transforming the vector leaves the translation out, so the result is an
    // offset that can be added to the origin for the end of the line.
    const mm_vec3_f64 beam = math_mat4_f64_rotate_vec3(light, {0.0, 0.0, debug_beam_length});
    platform.draw_disc_solid_oriented(view, origin, debug_disc_radius, color_additive);
    platform.draw_line(view, origin, {origin.x + beam.x, origin.y + beam.y, origin.z + beam.z}, color_additive);
}

void c_scene_vehicle_component_light_dynamic::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                                   const mm_mat4_f64& previous_world, bool,
                                                   const vehicle_component_draw_args& args)
{
    if (definition == nullptr || !args.draw_moving_parts)
        return;
    // world x mirror x head, handed over without the mirror the definition's draw appends.
    const mm_mat4_f64 mirror = math_mat4_f64_from_mat4(definition->mirror_matrix);
    // A mirror that only flips axes is its own inverse, so the trailing one cancels the one
    // appended later and world x mirror x head remains. Without it the head would be mirrored a
    // second time.
    const mm_mat4_f64 head = math_mat4_f64_mul(math_mat4_f64_mul(mirror, get_head_rotation(light_rotation)), mirror);
    draw_lists(list, math_mat4_f64_mul(world, head), math_mat4_f64_mul(previous_world, head), args);
}

void c_scene_vehicle_component_light_dynamic::draw_editor(const block_shape_meshes& shape_meshes,
                                                          c_mesh_render_list& list, const mm_mat4_f64& world,
                                                          bool use_alternative, uint32_t color_1, uint32_t color_2,
                                                          uint32_t color_3)
{
    if (definition == nullptr)
        return;
    const component_definition& primary = definition->get_primary();
    // Mirroring reverses the winding of triangles, so the parity travels with each mesh set
    // submitted here to keep the right faces culled.
    const uint8_t cull = definition->mirror_parity;
    // submit_all receives finished transforms, so the mirror is multiplied in here, unlike in
    // draw, which leaves it to the definition.
    const mm_mat4_f64 placed = math_mat4_f64_mul(world, math_mat4_f64_from_mat4(definition->mirror_matrix));
    primary.mesh_sets[0].submit_all(list, placed, placed, cull, color_1, color_2, color_3, 0, 0);
    // The preview shows, and keeps, the angle of the saved input.
    light_rotation = get_input_angle(input_rotation);
    // The head's position is in cells of 0.25: a y of 2 moves it by 0.5. Translating before
    // rotating makes the head turn about that point instead of about the block's origin.
    const mm_vec3_s32& at = definition->dynamic_body_position;
    const mm_mat4_f64 head =
        math_mat4_f64_mul(math_mat4_f64_mul(placed, math_mat4_f64_make_translation(at.x * 0.25, at.y * 0.25,
                                                                                   at.z * 0.25)),
                          get_head_rotation(light_rotation));
    // Sets 2 and 3 move with the head, while set 0 above stays fixed to the block.
    primary.mesh_sets[2].submit_all(list, head, head, cull, color_1, color_2, color_3, 0, 0);
    primary.mesh_sets[3].submit_all(list, head, head, cull, color_1, color_2, color_3, 0, 0);
    definition->draw_surfaces(shape_meshes, list, world, use_alternative ? 1 : 0, color_1, color_2, color_3, 0);
}

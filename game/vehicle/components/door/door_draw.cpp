/*
 * Draws a door at its physics leaf: the two leaf paths move `world` into `prev_world` and read the
 * leaf's transform afresh, so drawing changes the door and the previous matrix is the one from the
 * draw before. Until a leaf exists, the matrix passed in is used instead, and the mesh appears
 * just when `show_lit` is set. Hinged leaves share a helper that takes back the quarter turn
 * door_physics.cpp gives the box, while sliding leaves are drawn as they stand. Tooltips and debug
 * lines read the door's state and leave it unchanged.
 */
#include "game/vehicle/components/door/c_scene_vehicle_component_door.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_dock.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual_sliding.h"
#include "game/vehicle/components/door/door_hinge.h"

#include "engine/platform/mm_platform_api.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/render/mm_camera.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/group/coupling/coupling_geometry.h"

// The doors' leaves, the manual and docking doors' highlights, their debug lines and the
// manual doors' tooltip.

namespace
{

constexpr uint32_t text_locked = 713;
constexpr uint32_t text_open = 714;
constexpr uint32_t text_close = 715;
constexpr float highlight_intensity = 5.0f;
// 0xffff7f00 and 0xff007fff as 0xAARRGGBB.
constexpr mm_color8 axis_color{0xff, 0x7f, 0x00, 0xff};
constexpr mm_color8 up_color{0x00, 0x7f, 0xff, 0xff};
constexpr uint32_t white = 0xFFFFFFFFu;

struct door_paint
{
    uint32_t c1;
    uint32_t c2;
    uint32_t c3;
};

// With `override_colors` set, one colour replaces all three, so the door's own paint pattern
// disappears.
door_paint paint_of(const c_scene_vehicle_component_base& door, const vehicle_component_draw_args& args)
{
    return {math_color8_to_u32(args.override_colors ? args.override_color : door.color_base),
            math_color8_to_u32(args.override_colors ? args.override_color : door.color_base_2),
            math_color8_to_u32(args.override_colors ? args.override_color : door.color_base_3)};
}

// Mesh set 1 in every list, white, at the intensity.
void draw_highlight(const component_definition& d, c_mesh_render_list& list, const mm_mat4_f64& world,
                    float intensity)
{
    const c_mesh_set& set = d.get_primary().mesh_sets[3];
    // The matrix is the door's own place, not the leaf's, so the highlight stays put while the
    // leaf swings; passing it twice gives it no motion between frames.
    for (const mm_queue<mesh_range>* ranges : {&set.opaque_ranges, &set.glass_ranges, &set.additive_ranges})
        d.draw_mesh_1_list(list, world, world, *ranges, white, white, white, intensity, 0);
}

// The hinged leaf turned back by its quarter turn, so the mesh keeps the door's orientation
// and swings with the hinge; at rest in the editor's passes.
void draw_hinged_leaf(c_scene_vehicle_component_door& door, c_mesh_render_list& list, const mm_mat4_f64& world,
                      const vehicle_component_draw_args& args)
{
    const component_definition& d = *door.definition;
    const door_paint paint = paint_of(door, args);
    const uint8_t damaged = door.damage > 0 ? 1 : 0;
    if (door.leaf != nullptr)
    {
        // The old transform has to be saved before `world` is overwritten, or both would be equal
        // and the swing would carry no motion.
        door.prev_world = door.world;
        door.world = door.leaf->get_transform();
        // At rest the leaf's transform is the door's place times the turn, so the inverse on the
        // right leaves the door's place alone; an open leaf keeps just its swing. Both matrices
        // below need the same correction, or the quarter turn would count as motion.
        const mm_mat4_f64 back = math_mat4_f64_inverse(door_hinge_leaf_turn(d));
        d.draw_mesh_0(list, math_mat4_f64_mul(door.world, back), math_mat4_f64_mul(door.prev_world, back), paint.c1,
                      paint.c2, paint.c3, damaged, 0);
    }
    else if (args.show_lit)
        d.draw_mesh_0(list, world, world, paint.c1, paint.c2, paint.c3, damaged, 0);
}

// The docking point's axis and up lines.
void draw_dock_lines(const c_scene_vehicle_component_door& door, mm_platform_api& platform,
                     const c_render_camera& camera)
{
    const component_definition& d = *door.definition;
    mm_camera view;
    camera.copy_to_camera(view);
    const mm_vec3_f64 p = coupling_world_point(door, d.magnet_offset);
    const mm_vec3_f64 a = coupling_world_direction(door, d.connector_axis);
    const mm_vec3_f64 u = coupling_world_direction(door, d.connector_up);
    // Each line ends at the point plus the direction vector, so its length is that vector's
    // length.
    platform.draw_line(view, p, {p.x + a.x, p.y + a.y, p.z + a.z}, axis_color);
    platform.draw_line(view, p, {p.x + u.x, p.y + u.y, p.z + u.z}, up_color);
}

// " Open" or " Close" (or the player's name), " [Locked]" at detail 1, port lines above.
void manual_tooltip(const c_scene_vehicle_component_door& door, uint8_t is_open, mm_string& out, int32_t detail)
{
    // A custom name replaces just the verb; the lock mark and the port lines are still added after
    // it.
    if (door.has_custom_name())
        out = door.custom_name;
    else
    {
        out = mm_string(" ");
        // The text names what using the door would do, not its state: an open door offers to
        // close.
        out.append(localisation_get_text(is_open != 0 ? text_close : text_open));
    }
    // Detail 0 adds nothing, 1 adds the lock mark when `is_on` is set, and 2 or more lists the
    // ports without the mark.
    if (detail == 1 && door.is_on != 0)
    {
        out.append(mm_string(" ["));
        out.append(localisation_get_text(text_locked));
        out.append(mm_string("]"));
    }
    else if (detail > 1)
    {
        mm_string lines;
        door.get_slot_tooltip(lines);
        out.append(lines);
    }
}

} // namespace

void c_scene_vehicle_component_door::draw(c_mesh_render_list& list, const mm_mat4_f64& world_matrix,
                                          const mm_mat4_f64&, bool, const vehicle_component_draw_args& args)
{
    if (definition == nullptr)
        return;
    const door_paint paint = paint_of(*this, args);
    const uint8_t damaged = damage > 0 ? 1 : 0;
    if (leaf != nullptr)
    {
        // No turn is taken back here, because create_slider_leaf gives the leaf the door's own
        // orientation.
        prev_world = world;
        world = leaf->get_transform();
        definition->draw_mesh_0(list, world, prev_world, paint.c1, paint.c2, paint.c3, damaged, 0);
        return;
    }
    if (!args.show_lit)
        return;
    // At rest, at its closed end.
    const float end = definition->door_flipped ? definition->door_upper_limit : definition->door_lower_limit;
    // Limits count quarter units and travel runs along −z, hence −0.25: an unflipped door with a
    // lower limit of −4 is drawn 1.0 along +z, where its physics leaf would start.
    const mm_mat4_f64 at = math_mat4_f64_mul(world_matrix, math_mat4_f64_make_translation(0.0, 0.0, -0.25 * end));
    definition->draw_mesh_0(list, at, at, paint.c1, paint.c2, paint.c3, damaged, 0);
}

void c_scene_vehicle_component_door_manual::draw(c_mesh_render_list& list, const mm_mat4_f64& world_matrix,
                                                 const mm_mat4_f64&, bool, const vehicle_component_draw_args& args)
{
    if (definition == nullptr)
        return;
    draw_hinged_leaf(*this, list, world_matrix, args);
    if (args.show_lit)
        draw_highlight(*definition, list, world_matrix, highlight_intensity);
}

void c_scene_vehicle_component_door_manual::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                                       const mm_mat4&, mm_physics_scene_object*, const mm_vec3&)
{
    if (definition != nullptr)
        draw_dock_lines(*this, platform, camera);
}

void c_scene_vehicle_component_door_manual::get_tooltip(mm_string& out, const mm_vec3&, int32_t detail) const
{
    manual_tooltip(*this, is_open, out, detail);
}

void c_scene_vehicle_component_door_manual_sliding::get_tooltip(mm_string& out, const mm_vec3&,
                                                                int32_t detail) const
{
    manual_tooltip(*this, is_open, out, detail);
}

void c_scene_vehicle_component_door_dock::draw(c_mesh_render_list& list, const mm_mat4_f64& world_matrix,
                                               const mm_mat4_f64&, bool, const vehicle_component_draw_args& args)
{
    if (definition == nullptr)
        return;
    draw_hinged_leaf(*this, list, world_matrix, args);
    // The tick clears `is_attract` on a damaged door, so outside `show_lit` passes a damaged door
    // stays unlit.
    if (!((is_attract != 0 && partner == nullptr) || args.show_lit))
        return;
    // Ready to dock: as bright as the power allows, full in previews.
    const bool full = args.show_lit || game_settings_get_game_mode_settings().infinite_batteries;
    // An electric factor of 0.5 gives an intensity of 2.5; with infinite batteries it stays at 5.0
    // whatever the charge.
    draw_highlight(*definition, list, world_matrix, highlight_intensity * (full ? 1.0f : electric_factor()));
}

void c_scene_vehicle_component_door_dock::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                                     const mm_mat4&, mm_physics_scene_object*, const mm_vec3&)
{
    if (definition != nullptr)
        draw_dock_lines(*this, platform, camera);
}

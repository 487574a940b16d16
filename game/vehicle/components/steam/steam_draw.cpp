/*
 * Poses the moving meshes from state that the update methods leave behind, such as temperature,
 * fill_fraction, drill_turns and the shared piston and train phases. draw picks the parts by
 * get_kind and builds each pose in the block's own frame, while the drawer holds the current and
 * previous world matrices. It changes none of the component's state, so motion has to come from
 * the updates. Angles are kept in turns and become radians only here. draw_debug shows the segment
 * that update_drill last placed.
 */
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"

#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/framework/display/component_part_drawer.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include <algorithm>
#include <cmath>

// The moving parts of a steam block drawn over its static mesh: the piston's crank, rod and
// piston, a furnace's fuel bed, glow and light, a hopper's coal surface, the drill's head and
// rollers and a train engine's crossheads and rods; and the drill's mining segment.

namespace
{

constexpr double pi = 3.141592653589793;

// With a product of these, the right-hand matrix acts on the mesh first.
mm_mat4_f64 mul(const mm_mat4_f64& a, const mm_mat4_f64& b)
{
    return math_mat4_f64_mul(a, b);
}

// Floor rounds down, so negative turns wrap upward too: -0.25 gives 0.75.
double fraction(double turns)
{
    return turns - std::floor(turns);
}

// asin of a ratio kept inside -1..1, 0 for a ratio that is not a number: a definition with a
// zero length must not turn a part by NaN.
double safe_asin(double ratio)
{
    // This test has to come first, since clamp would pass a NaN through.
    if (!std::isfinite(ratio))
        return 0.0;
    return std::asin(std::clamp(ratio, -1.0, 1.0));
}

} // namespace

void c_scene_vehicle_component_steam::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                           const mm_mat4_f64& previous_world, bool,
                                           const vehicle_component_draw_args& args)
{
    if (definition == nullptr)
        return;
    const component_part_drawer drawer(*this, *definition, list, world, previous_world, args);

    const int32_t kind = get_kind();
    switch (kind)
    {
    case steam_piston:
    {
        // The phase needs no wrapping, as it only feeds sines, cosines and a rotation.
        const double phase = double(starting_rotation) + (piston_island != nullptr ? piston_island->cam_rotation : 0.0);
        const double theta = 2.0 * pi * phase;
        const double cam = double(definition->piston_cam);
        const double length = double(definition->piston_len);
        // The rod leans just enough to bring its far end back to x = 0, where the piston slides:
        // the crank pin sits at -cam * sin(theta), and the lean cancels that offset.
        const double psi = length != 0.0 ? safe_asin(-cam * std::sin(theta) / length) : 0.0;
        drawer.mesh(0, math_mat4_f64_make_rotation_z(theta));
        drawer.mesh(1, mul(math_mat4_f64_make_translation(-cam * std::sin(theta), cam * std::cos(theta), 0.0),
                           math_mat4_f64_make_rotation_z(psi)));
        // With cam 1 and length 2 the piston stands at 3 at phase 0, at about 1.73 after a quarter
        // turn (lean -30 degrees) and at 1 after a half turn.
        drawer.mesh(2, math_mat4_f64_make_translation(0.0, cam * std::cos(theta) + length * std::cos(psi), 0.0));
        break;
    }
    case steam_coal_furnace:
    case steam_electric_furnace:
    case steam_diesel_furnace:
    {
        const double t = double(temperature);
        if (t > 150.0 && kind != steam_electric_furnace)
        {
            // Strength starts from 0 at 150, so the light fades in without a jump. At 300 with a
            // flicker of 1 it is 1, which gives the colour (20, 4, 0).
            const double strength = (t - 150.0) / 150.0 * double(fire_flicker);
            light_record& light = list.add_light();
            light.start = math_mat4_f64_translation(world);
            light.end = math_mat4_f64_translation(previous_world);
            light.color = {float(20.0 * strength), float(4.0 * strength), 0.0f};
            light.range = 5.0f;
        }
        double shift = 0.0;
        double low = 0.0;
        if (kind == steam_coal_furnace)
        {
            const bool large = definition->voxel_max.y > 1;
            shift = large ? 0.1875 : 0.09375;
            low = large ? -0.25 : -0.15;
        }
        // The bed rises from low to 0.1 with the fill: a small coal furnace at half fill puts it
        // at -0.15 + 0.25 * 0.5 = -0.025. show_lit draws it full.
        const double height = args.show_lit ? 0.1 : low + (0.1 - low) * double(fill_fraction);
        drawer.mesh(0, math_mat4_f64_make_translation(shift, height, 0.0));
        // The cap is reached at a temperature of 200. The rising powers bring in red first, then
        // green, then blue: 100 gives (28, 6, 0) and 200 gives (149, 104, 42).
        const double q = std::min(0.8, 0.004 * t);
        mm_color8 glow;
        math_color8_make(glow, uint8_t(std::pow(q, 2.4) * 255.0), uint8_t(std::pow(q, 4.0) * 255.0),
                         uint8_t(std::pow(q, 8.0) * 255.0), 255);
        const uint32_t tint = math_color8_to_u32(glow);
        definition->draw_mesh_1_list(list, world, previous_world, definition->get_primary().mesh_sets[3].opaque_ranges,
                                     tint, tint, tint, float(std::min(1.0, 0.004 * t)), 0);
        break;
    }
    case steam_hopper:
    {
        // An eighth of a metre per voxel is half the block's height. Four voxels give h = 0.5, so
        // the surface travels from -0.275 when empty to 0.225 when full.
        const double h = double(definition->voxel_max.y - definition->voxel_min.y + 1) * 0.125;
        const double empty = 0.225 - h;
        const double full = h - 0.275;
        const double level = args.show_lit ? 1.0 : double(fill_fraction);
        drawer.mesh(0, math_mat4_f64_make_translation(0.0, empty + (full - empty) * level, 0.0));
        break;
    }
    case steam_drill:
    {
        const mm_mat4_f64 head = math_mat4_f64_make_rotation_y(2.0 * pi * double(drill_turns));
        drawer.mesh(0, head);
        const double corners[4][2] = {{0.2, 0.2}, {-0.2, 0.2}, {-0.2, -0.2}, {0.2, -0.2}};
        for (const auto& corner : corners)
        {
            // Each roller leans 45 degrees outward across its radial direction and spins
            // about its own axis.
            const double yaw = std::atan2(-corner[1], corner[0]);
            const mm_mat4_f64 roller =
                mul(mul(mul(math_mat4_f64_make_translation(corner[0], 0.6, corner[1]),
                            math_mat4_f64_make_rotation_y(yaw)),
                        math_mat4_f64_make_rotation_z(-pi / 4.0)),
                    math_mat4_f64_make_rotation_y(-3.0 * pi * double(drill_turns)));
            // The head's matrix goes on the left so that the rollers are carried round with it.
            // Their own spin, -3 pi per turn, is one and a half turns backwards for each turn of
            // the head.
            drawer.mesh(1, mul(head, roller));
        }
        break;
    }
    case steam_train_engine:
    {
        // Without a wheel set there is no phase to pose the rods by, so they are left out.
        if (train_group == nullptr)
            break;
        const double theta = 2.0 * pi * fraction(double(train_group->phase) + double(starting_rotation));
        // Runs from 0 to 1 and back over one turn: 0 at the start, 0.5 at a quarter, 1 at a half.
        const double s = (1.0 - std::cos(theta)) / 2.0;
        const float radius = definition->wheel_radius;
        const double offset = double(definition->wheel_wishbone_offset);
        // The steepest swing of the rod; the rotation below runs from -a to a as s goes from 0 to
        // 1 and is level at s = 0.5.
        const double a = offset != 0.0 ? safe_asin(double(radius) / offset) : 0.0;
        // Two wheel sizes shift the crosshead to fit their definitions' meshes.
        const double slide = 2.0 * double(definition->wheel_wishbone_length) * s + (radius == 0.2993f ? 0.25 : 0.0);
        // Both radius tests compare exactly, so a definition whose radius differs even slightly
        // loses its shift.
        const double drop = radius == 0.5594f ? -0.25 : 0.0;
        const double margin = double(definition->wheel_wishbone_margin);
        const double pivot_height = double(definition->wheel_suspension_height);
        for (const double side : {1.125, -1.125})
        {
            drawer.mesh(1, math_mat4_f64_make_translation(slide, drop, side));
            // Moving to the pivot, turning and moving back makes the rod swing about the point
            // (-margin, pivot_height) rather than the block's origin.
            drawer.mesh(0, mul(mul(math_mat4_f64_make_translation(-margin, pivot_height, side),
                                   math_mat4_f64_make_rotation_z(a * (2.0 * s - 1.0))),
                               math_mat4_f64_make_translation(margin, -pivot_height, 0.0)));
        }
        break;
    }
    default:
        break;
    }
}

void c_scene_vehicle_component_steam::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                                 const mm_mat4&, mm_physics_scene_object*, const mm_vec3&)
{
    // update_drill creates the segment and fills both end points in the same call, so a live
    // handle means there is a line to draw.
    if (get_kind() != steam_drill || drill_segment.get() == nullptr)
        return;
    mm_camera view;
    camera.copy_to_camera(view);
    mm_color8 colour;
    math_color8_make(colour, 255, 30, 0, 255);
    platform.draw_line(view, drill_segment_start, drill_segment_end, colour);
}

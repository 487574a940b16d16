/*
 * Builds the matrices for one bogie's moving parts and hands them to the definition's two meshes,
 * wheels first and then rods. The component's draw picks the axle positions for the layout and
 * runs one axle_drawer over them, which does the matrix work for the current and the previous
 * world transform alike. Wheel angle and group phase are only read here; the tick sets the wheel
 * angle, so drawing changes nothing on the bogie.
 */
#include "game/vehicle/components/train/c_scene_vehicle_component_train.h"

#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/definitions/component_coupling_definition.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include <bit>
#include <cmath>
#include <numbers>

// The bogie's wheel sets, turned by the wheel angle, and on driven wheel sets the coupling
// rods at their crank positions, a quarter turn apart from side to side. The frame is part
// of the body's mesh.

namespace
{

// Distance of each rod from the bogie's centre line, along z; used with both signs.
constexpr double rod_side = 1.05;
constexpr double two_pi = 2.0 * std::numbers::pi;

// Writes only the scale entries, so it relies on a default-constructed matrix being the identity.
mm_mat4_f64 diagonal(double x, double y, double z)
{
    mm_mat4_f64 m;
    m.m[0] = x;
    m.m[5] = y;
    m.m[10] = z;
    return m;
}

mm_mat4_f64 translation(double x, double y, double z)
{
    mm_mat4_f64 m;
    math_mat4_f64_translation(m) = {x, y, z};
    return m;
}

// Whether a coupling on the block's +x face joins a bogie of the same wheel size and
// coupling kind: then the rods run on to the partner.
bool rods_continue(const c_scene_vehicle_component_train& bogie)
{
    // One matching coupling is enough. The wheel radii are compared exactly, so sizes that differ
    // even slightly end the rods.
    for (const c_vehicle_component_coupling* coupling : bogie.couplings)
    {
        if (coupling == nullptr || !coupling->is_joined() || coupling->definition == nullptr ||
            coupling->partner_definition == nullptr || coupling->partner->definition == nullptr)
            continue;
        if (coupling->definition->orientation == 0 &&
            coupling->partner->definition->wheel_radius == bogie.definition->wheel_radius &&
            coupling->definition->coupling_type == coupling->partner_definition->coupling_type)
            return true;
    }
    return false;
}

// Holds references to the caller's matrices and list, so it must not outlive the draw call that
// fills it.
struct axle_drawer
{
    const c_scene_vehicle_component_train& bogie;
    c_mesh_render_list& list;
    const mm_mat4_f64& world;
    const mm_mat4_f64& previous_world;
    uint32_t colors[3];
    uint8_t damaged;

    void draw(double x, bool rod) const
    {
        const component_definition& d = *bogie.definition;
        const mm_mat4_f64 mirror = math_mat4_f64_from_mat4(d.mirror_matrix);
        // Each of the low three flag bits mirrors one axis. An odd number of mirrors reverses
        // handedness, while two cancel into a rotation: flags 3 has two bits set and is even,
        // flags 1 is odd.
        const bool odd = (std::popcount(uint32_t(d.mirror_flags & 7u)) & 1) != 0;
        const double height = d.wheel_suspension_height;

        mm_mat4_f64 turn;
        // For an odd mirror the turn carries a reflection of its own, the x flip below. It cancels
        // the one inside the mirror matrix, so the wheel is not drawn inside out.
        math_mat4_f64_set_rotation_z(turn, odd ? std::numbers::pi / 2.0 - double(bogie.wheel_angle)
                                               : -double(bogie.wheel_angle));
        if (odd)
            turn = math_mat4_f64_mul(turn, diagonal(-1.0, 1.0, 1.0));

        // The definition's draw adds the variant's mirror after the matrix it is handed, so
        // the mirror is taken back off here.
        mm_mat4_f64 wheel[2];
        mm_mat4_f64 axle[2];
        const mm_mat4_f64* frames[2] = {&world, &previous_world};
        for (int i = 0; i < 2; ++i)
        {
            const mm_mat4_f64 n = math_mat4_f64_mul(*frames[i], mirror);
            // The point goes through the mirrored frame, so an upside-down block gets its wheels
            // on its own flipped side.
            const mm_vec3_f64 centre = math_mat4_f64_transform_point(n, {x, height, 0.0});
            wheel[i] = math_mat4_f64_mul(n, turn);
            math_mat4_f64_translation(wheel[i]) = centre;
            wheel[i] = math_mat4_f64_mul(wheel[i], mirror);
            // Rods take an axle frame without the wheel's turn. For an odd mirror the z flip
            // restores the handedness.
            axle[i] = odd ? math_mat4_f64_mul(n, diagonal(1.0, 1.0, -1.0)) : n;
            math_mat4_f64_translation(axle[i]) = centre;
        }
        d.draw_mesh_0(list, wheel[0], wheel[1], colors[0], colors[1], colors[2], damaged, 0);

        const train_group* group = bogie.train_group;
        if (!rod || group == nullptr || group->member_count <= 1)
            return;
        const double length = d.wheel_wishbone_length;
        const double phase = double(group->phase);
        // A quarter turn apart. With phase 0.25 these are 1.0 and 0.75, which the fraction below
        // turns into 0 and 0.75: the first rod sits at x = -length and y = 0, the second at x = 0
        // and y = -length.
        const double turns[2] = {phase + 0.75, phase + 0.5};
        const double sides[2] = {rod_side, -rod_side};
        for (int r = 0; r < 2; ++r)
        {
            const double angle = two_pi * (turns[r] - std::floor(turns[r]));
            // The offset only shifts the rod and never rotates it, so the rod stays level while
            // its ends go round the crank circle.
            const mm_mat4_f64 offset = translation(-std::cos(angle) * length, std::sin(angle) * length, sides[r]);
            d.draw_mesh_1(list, math_mat4_f64_mul(math_mat4_f64_mul(axle[0], offset), mirror),
                          math_mat4_f64_mul(math_mat4_f64_mul(axle[1], offset), mirror), colors[0], colors[1],
                          colors[2], damaged, 0);
        }
    }
};

} // namespace

void c_scene_vehicle_component_train::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                           const mm_mat4_f64& previous_world, bool,
                                           const vehicle_component_draw_args& args)
{
    if (definition == nullptr)
        return;
    axle_drawer drawer{*this,
                       list,
                       world,
                       previous_world,
                       {math_color8_to_u32(args.override_colors ? args.override_color : color_base),
                        math_color8_to_u32(args.override_colors ? args.override_color : color_base_2),
                        math_color8_to_u32(args.override_colors ? args.override_color : color_base_3)},
                       uint8_t(damage != 0 ? 1 : 0)};
    // Only the last axle depends on the coupling; the axles ahead of it always ask for a rod,
    // which the drawer still skips outside a group of two or more.
    const bool last = rods_continue(*this);
    // door_side_dist is used as the number of axles. The positions must match those in
    // get_wheel_points, or sparks would leave from places where no wheel is drawn.
    switch (definition->door_side_dist)
    {
    case 1:
        drawer.draw(0.0, last);
        break;
    case 2:
        drawer.draw(1.05, true);
        drawer.draw(-1.05, last);
        break;
    case 3:
        drawer.draw(2.122, true);
        drawer.draw(0.0, true);
        drawer.draw(-2.122, last);
        break;
    default:
        break;
    }
}

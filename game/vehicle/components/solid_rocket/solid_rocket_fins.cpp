// The fins of a rocket section with a composite input: two crossed pairs around the long
// (local y) axis, each pair on an electric servo driven by one number channel. They push
// against the flow through their planes once it is faster than 15 m/s, eight times harder
// at and below the water.

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/foundation/math/mm_vec3_f64_offset.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"
#include "game/vehicle/components/solid_rocket/c_scene_vehicle_component_solid_rocket.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/mesh_set_draw.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

// The servo moves this share of its travel per unit of charge.
constexpr float servo_step = 0.099999994f;
// A command of 10 or more means full travel: 10 × 0.1 = 1.
constexpr float command_scale = 0.1f;
constexpr float coefficient_cap = 0.01f;
// The cap of 0.01 is reached at a mass of about 333; a body of mass 200 gets 0.006.
constexpr float coefficient_per_mass = 0.00003f;
// Height above the surface, in metres, below which a section already counts as in the water.
constexpr float water_band = 0.25f;
constexpr float water_factor = 8.0f;
constexpr float min_flow_speed = 15.0f;
constexpr float area_scale = 10.0f;
constexpr float impulse_maximum = 80.0f;

constexpr mm_color8 debug_red{255, 0, 0, 255};
constexpr mm_color8 debug_green{0, 255, 0, 255};
constexpr mm_color8 debug_blue{0, 0, 255, 255};
constexpr mm_color8 debug_white{255, 255, 255, 255};

// One servo: towards its command, as far as the charge it gets pays.
void move_servo(c_vehicle_electric_slot& port, float command, bool mirrored, float& position)
{
    // NaN and infinity both mean centre. Without this a NaN would leave the servo where it is,
    // since the energy test below fails, and an infinity would send it to full travel.
    if (!std::isfinite(command))
        command = 0.0f;
    // A command of 5 gives a target of 0.5, or -0.5 when mirrored.
    const float target = std::clamp(command_scale * command * (mirrored ? -1.0f : 1.0f), -1.0f, 1.0f);
    const float travel = target - position;
    const float energy = std::fabs(travel) * servo_step;
    // Also keeps the division below away from zero once the servo has arrived.
    if (!(energy > 0.0f))
        return;
    const float supplied = electric_slot_draw(port, energy);
    // Part of the charge pays for the same part of the way. From 0 to 0.5 costs 0.05; if 0.02 is
    // supplied, the servo moves 0.4 × 0.5 = 0.2. The clamp keeps it from overshooting or running
    // backwards.
    position += std::clamp(supplied / energy, 0.0f, 1.0f) * travel;
}

// Maps -1 to 1 linearly onto low to high. With limits of -0.5 and 0.5, position 0.5 gives -0.5 +
// 1.5 × 0.5 × 1 = 0.25. Position 0 is the middle of the range, which is angle zero only when the
// limits are symmetrical.
float fin_angle(float position, float low, float high)
{
    const float angle = low + (position + 1.0f) * 0.5f * (high - low);
    // Unlike std::clamp, this stays defined when low is greater than high; the result is then
    // high.
    return std::min(std::max(angle, low), high);
}

// A rotation about a diagonal halfway between the local z axis and plus or minus x. The factor n
// makes the axis a unit vector.
mm_mat4_f64 hinge(double angle, double axis_x)
{
    mm_mat4_f64 m;
    const double n = std::numbers::sqrt2 / 2.0;
    math_mat4_f64_set_axis_angle(m, angle, {axis_x * n, 0.0, n});
    return m;
}

} // namespace

// Needs a definition, which it reads without a check. Both servos draw from the one electric port,
// channel 1 first.
void c_scene_vehicle_component_solid_rocket::update_fin_servos()
{
    const bool damaged = damage > 0;
    // A damaged section ignores its input and steers back to centre, which still costs charge.
    move_servo(electric_port, damaged ? 0.0f : input_fins.value().values[0], fin_mirror_1 != 0, fin_position_1);
    move_servo(electric_port, damaged ? 0.0f : input_fins.value().values[1], fin_mirror_2 != 0, fin_position_2);
    const float low = definition->dynamic_min_rotation;
    const float high = definition->dynamic_max_rotation;
    fin_angle_1 = fin_angle(fin_position_1, low, high);
    fin_angle_2 = fin_angle(fin_position_2, low, high);
}

// The servos must move first because the plane normals are built from the new angles. The results
// are kept in members so that draw_debug can show them later.
void c_scene_vehicle_component_solid_rocket::update_fins(const vehicle_component_update_args& args,
                                                         const component_world_point& at)
{
    update_fin_servos();
    // At angle zero the normals are the local x and z axes, so flow along the rocket passes both
    // planes without force. An angle tips normal 1 towards +y and normal 2 towards -y: at 0.1 rad,
    // a flow of 100 along y has about 10 through plane 1.
    fin_normal_1 = at.to_world({std::cos(fin_angle_1), std::sin(fin_angle_1), 0.0f});
    fin_normal_2 = at.to_world({0.0f, -std::sin(fin_angle_2), std::cos(fin_angle_2)});
    math_vec3_sub(fin_flow, at.velocity, args.wind_velocity);

    const mm_physics_scene_object* body_object = args.physics_object;
    // Without a body the coefficient is zero, and so are both forces.
    float coefficient = body_object != nullptr ? std::min(coefficient_cap, body_object->mass * coefficient_per_mass)
                                               : 0.0f;
    if (const c_vehicle_world_ocean* ocean = args.world != nullptr ? args.world->ocean : nullptr)
    {
        const double height = ocean->get_surface_height(at.position);
        // True when the section is less than 0.25 above the surface or at any depth below it.
        if (2.0f * (water_band - float(at.position.y - height)) > 0.0f)
            coefficient *= water_factor;
    }
    // Only the speed above the threshold counts, so the force grows from zero instead of jumping
    // in at 15 m/s.
    const float excess = std::max(0.0f, math_vec3_length(fin_flow) - min_flow_speed);
    const float scale = coefficient * excess * fin_factor * definition->rudder_surface_area * area_scale;
    // The minus sign makes each force oppose the flow through its plane. For mass 200 in air, with
    // factor and area 1, a flow of 25 m/s straight through plane 1 gives scale 0.006 × 10 × 10 =
    // 0.6 and a force of 15; in water it is 120.
    math_vec3_mul_scalar(fin_force_1, fin_normal_1, -math_vec3_dot(fin_flow, fin_normal_1) * scale);
    math_vec3_mul_scalar(fin_force_2, fin_normal_2, -math_vec3_dot(fin_flow, fin_normal_2) * scale);

    // Every peer has computed the forces by now, but only the server pushes the body. A section
    // inside a compartment is not pushed, though its servos and stored forces still change.
    if (network_is_server() && compartment == nullptr && args.scene != nullptr && args.physics_object != nullptr)
    {
        mm_vec3 total;
        math_vec3_add(total, fin_force_1, fin_force_2);
        args.scene->apply_impulse_clamped(args.physics_object, total, at.offset, false, impulse_maximum,
                                          args.island_mass);
    }
}

void c_scene_vehicle_component_solid_rocket::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                                  const mm_mat4_f64& previous_world, bool,
                                                  const vehicle_component_draw_args& args)
{
    if (definition == nullptr || !has_fins())
        return;
    // The mesh comes from the primary definition, while the mirror matrix and parity come from
    // this section's own definition.
    const component_definition& primary = definition->get_primary();
    const c_mesh_set& set = primary.mesh_sets[2];
    const mm_mat4_f64 mirror = math_mat4_f64_from_mat4(definition->mirror_matrix);
    const mm_mat4_f64 w = math_mat4_f64_mul(world, mirror);
    const mm_mat4_f64 wp = math_mat4_f64_mul(previous_world, mirror);
    // The servo positions already contain the mirror sign, and w mirrors the geometry again. These
    // signs take the first one back, so that the drawn fins are not turned twice.
    const double s1 = fin_mirror_1 != 0 ? -1.0 : 1.0;
    const double s2 = fin_mirror_2 != 0 ? -1.0 : 1.0;
    const double a1 = double(fin_angle_1);
    const double a2 = double(fin_angle_2);
    // Servo 1 stands for a turn about z and servo 2 for one about x; each hinge gets the share of
    // both that lies along its diagonal. With no mirroring and both angles at 0.1, the first pair
    // stays still and the second turns by 0.2 / √2, about 0.141. With only angle 1 at 0.1, both
    // pairs turn by about 0.071.
    const mm_mat4_f64 g1 = hinge((s1 * a1 - s2 * a2) / std::numbers::sqrt2, -1.0);
    const mm_mat4_f64 g2 = hinge((s1 * a1 + s2 * a2) / std::numbers::sqrt2, 1.0);
    const uint32_t c1 = math_color8_to_u32(args.override_colors ? args.override_color : color_base);
    const uint32_t c2 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_2);
    const uint32_t c3 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_3);
    const double half_pi = std::numbers::pi / 2.0;
    const struct
    {
        // One fin mesh serves all four places, a quarter turn apart about y. Opposite fins share a
        // hinge and so move as a pair.
        double turn;
        const mm_mat4_f64* hinge;
    } fins[4] = {{half_pi, &g1}, {3.0 * half_pi, &g1}, {2.0 * half_pi, &g2}, {4.0 * half_pi, &g2}};
    for (const auto& fin : fins)
    {
        // The fin is first turned to its place and then tilted, so the hinge axis stays fixed to
        // the section and does not follow the turn.
        const mm_mat4_f64 local = math_mat4_f64_mul(*fin.hinge, math_mat4_f64_make_rotation_y(fin.turn));
        render_list_add_mesh_instances(set, list, math_mat4_f64_mul(w, local), math_mat4_f64_mul(wp, local),
                                       definition->mirror_parity, set.opaque_ranges, c1, c2, c3, damage > 0 ? 1 : 0,
                                       1.0f, 0);
    }
}

void c_scene_vehicle_component_solid_rocket::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                                        const mm_mat4&, mm_physics_scene_object* body_physics_object,
                                                        const mm_vec3& center_of_mass)
{
    if (definition == nullptr)
        return;
    mm_camera view;
    camera.copy_to_camera(view);
    // The hit list is refilled only by apply_physics, so the test hides old hits once the burn is
    // over.
    if (is_burning())
        for (const mm_vec3_f64& hit : exhaust_hit_positions)
            platform.draw_box_wire(view, mm_mat4_f64{}, {hit.x - 0.1, hit.y - 0.1, hit.z - 0.1},
                                   {hit.x + 0.1, hit.y + 0.1, hit.z + 0.1}, debug_red);
    if (!has_fins())
        return;
    const component_world_point at = component_world_point_get(*this, body_physics_object, center_of_mass);
    const mm_vec3_f64& f = at.position;
    mm_vec3 total;
    math_vec3_add(total, fin_force_1, fin_force_2);
    platform.draw_line(view, f, math_vec3_f64_offset(f, total), debug_red);
    platform.draw_line(view, f, math_vec3_f64_offset(f, fin_normal_1), debug_green);
    platform.draw_line(view, f, math_vec3_f64_offset(f, fin_normal_2), debug_blue);
    const uint8_t mirror = definition->mirror_flags;
    // The half-unit lines show the local x and z axes, reversed where the definition is mirrored,
    // for comparison with the fin normals.
    platform.draw_line(view, f, math_vec3_f64_offset(f, at.to_world({(mirror & 1u) != 0 ? -0.5f : 0.5f, 0.0f, 0.0f})),
                       debug_green);
    platform.draw_line(view, f, math_vec3_f64_offset(f, at.to_world({0.0f, 0.0f, (mirror & 4u) != 0 ? -0.5f : 0.5f})),
                       debug_blue);
    platform.draw_line(view, f, math_vec3_f64_offset(f, fin_flow), debug_white);
}

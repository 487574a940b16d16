/*
 * Runs the rotor through a tick: publishes its noise, measures the flow along its axis, trades
 * spin for thrust and drives its sounds. update carries out a requested blade rebuild and stores
 * axial_speed, which post_update combines with the inputs to find the force. prop_vel is the state
 * that links the steps: the flow from torque_value refills it, and the exchange in post_update
 * spends it. The host alone applies thrust, while the exchange, the rotor angle and the sounds are
 * worked out on clients as well.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "game/vehicle/components/force_emitter/c_scene_vehicle_component_force_emitter.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/vehicle_world.h"
#include "game/vehicle/body/render/water_bubbles_emit_box.h"

#include <cmath>
#include <numbers>

namespace
{

constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;
// Thrust and reaction impulses per unit of island mass never exceed this.
constexpr float max_impulse = 100.0f;
constexpr float hinge_max_motor_impulse = 1000.0f;
constexpr int32_t collision_no_response = 4;

mm_vec3 add(const mm_vec3& a, const mm_vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

mm_vec3 sub(const mm_vec3& a, const mm_vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

mm_vec3 scale(const mm_vec3& a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}

float dot(const mm_vec3& a, const mm_vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

mm_vec3 cross(const mm_vec3& a, const mm_vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The body's rotation applied to a body vector.
mm_vec3 turn(const mm_physics_scene_object& body_object, const mm_vec3& v)
{
    const mm_vec3_f64 w = math_mat4_f64_rotate_vec3(body_object.get_transform(), {v.x, v.y, v.z});
    return {float(w.x), float(w.y), float(w.z)};
}

// Stays in doubles, unlike turn, because a world position can be large where a rotated offset is
// small.
mm_vec3_f64 world_point(const mm_physics_scene_object& body_object, const mm_vec3& local)
{
    return math_mat4_f64_transform_point(body_object.get_transform(), {local.x, local.y, local.z});
}

// The level of one of the three speed bands: rising from `fade_in` to full at `full_at`,
// full until `full_until`, falling to nothing at `fade_out`.
struct sound_band
{
    float fade_in;
    float full_at;
    float full_until;
    float fade_out;
    float pitch_divisor;

    float level(float s) const
    {
        // The middle stretch keeps the level at 1. Speeds outside the band come out of the slopes
        // negative and are clamped to 0, so there is no separate test for them.
        float l = 1.0f;
        if (s < full_at)
            l = (s - fade_in) / (full_at - fade_in);
        else if (s > full_until)
            l = (fade_out - s) / (fade_out - full_until);
        return math_clamp_or_low(l, 0.0f, 1.0f);
    }
};

// Neighbouring bands overlap by one unit and their levels add up to 1 there. At a speed of 4.5 the
// first two both give 0.5, with pitches of 1.5 and 0.75. The first band starts at 0, so a rotor at
// rest is silent.
constexpr sound_band bands[3] = {
    {0.0f, 2.0f, 4.0f, 5.0f, 3.0f},
    {4.0f, 5.0f, 7.0f, 8.0f, 6.0f},
    {7.0f, 8.0f, 120.0f, 200.0f, 9.0f},
};

} // namespace

void c_scene_vehicle_component_force_emitter::pre_update(mm_physics_scene&, mm_physics_scene_object* body_object,
                                                         const mm_vec3& center_of_mass, float,
                                                         c_vehicle_world_sources* sources)
{
    if (sources == nullptr || body_object == nullptr)
        return;
    mm_shared_data<component_noise_source> noise;
    noise.reset(new component_noise_source());
    noise.get()->position = world_point(*body_object, get_local_position(center_of_mass));
    // Uses the speed that post_update left behind. A maximum force of 4000 at a speed of 0.5 gives
    // a loudness of 0.5, whichever way the rotor turns.
    noise.get()->loudness = std::fabs(get_max_force() * prop_vel / 4000.0f);
    sources->noise_sources.push_back(noise);
}

void c_scene_vehicle_component_force_emitter::update(const vehicle_component_update_args& args)
{
    // The rebuild waits for update because it needs the scene and the hull. It runs before the
    // collision flags are set at the end, so a new body gets the right flags in the same call.
    if (rebuild_blades)
    {
        if (args.scene != nullptr)
            rebuild_blade_body(*args.scene, args.physics_object, args.center_of_mass);
        rebuild_blades = false;
    }
    if (definition == nullptr)
        return;
    mm_physics_scene_object* body_object = args.physics_object;
    if (!folded && body_object != nullptr)
    {
        const mm_mat3 r = get_rotation_matrix();
        const mm_vec3 lp = get_local_position(args.center_of_mass);
        const mm_vec3_f64 p = world_point(*body_object, lp);
        const bool marine = (definition->flags & flag_marine) != 0;
        const c_vehicle_world_ocean* ocean = args.world != nullptr ? args.world->ocean : nullptr;
        // Bubbles need a marine rotor that is turning and whose centre is below the surface; with
        // no ocean there is no surface to be below.
        if (marine && prop_vel > 1.0f && ocean != nullptr && args.bubbles != nullptr &&
            p.y - ocean->get_surface_height(p) < 0.0)
        {
            // Two turns are needed for each particle vector: the component's matrix takes it to
            // body axes, and the body's rotation takes it to the world.
            const mm_vec3 offset = turn(*body_object, math_mat3_mul_vec3(r, definition->particle_offset));
            const mm_vec3_s32& d = definition->particle_direction;
            const mm_vec3 direction = turn(*body_object, math_mat3_mul_vec3(r, {float(d.x), float(d.y), float(d.z)}));
            const mm_vec3 bounds = turn(*body_object, math_mat3_mul_vec3(r, definition->particle_bounds));
            water_bubbles_emit_box(*args.bubbles, 1.0f, {p.x + offset.x, p.y + offset.y, p.z + offset.z},
                                   scale(direction, definition->particle_speed), bounds);
        }
        const mm_vec3 axis = turn(*body_object, math_mat3_mul_vec3(r, definition->force_dir));
        const mm_vec3 arm = turn(*body_object, lp);
        const mm_vec3 velocity = add(body_object->linear_velocity, cross(body_object->angular_velocity, arm));
        // In air, positive means flow along the thrust axis: still air and a climb of 5 along the
        // axis give -5. In water the wind plays no part. A folded rotor keeps the old value, but
        // post_update returns before using it.
        axial_speed = marine ? -dot(velocity, axis) : dot(sub(args.wind_velocity, velocity), axis);
    }
    // Set on every update, so unfolding gives the blades their collision response back with no
    // extra step.
    if (blade_body != nullptr && args.scene != nullptr)
        args.scene->set_collision_flags(blade_body, folded ? collision_no_response : 0);
}

void c_scene_vehicle_component_force_emitter::post_update(const vehicle_component_post_update_args& args)
{
    if (definition == nullptr)
        return;
    mm_physics_scene_object* body_object = args.physics_object;
    const mm_vec3 lp = get_local_position(args.center_of_mass);
    mm_vec3_f64 p = {lp.x, lp.y, lp.z};
    if (body_object != nullptr)
        p = world_point(*body_object, lp);
    const double at[3] = {p.x, p.y, p.z};
    const float a_force = get_max_force() / 1000.0f;
    const bool driven = torque_value.island != nullptr;

    if (folded)
    {
        if (driven)
        {
            // demand has to be written before the flow replaces prop_vel. Folded, the rotor takes
            // half the flow, so a flow of 10 leaves it at 5, and no thrust is worked out.
            torque_value.demand = prop_vel;
            torque_value.mass = a_force;
            prop_vel = torque_value.flow * 0.5f;
        }
        if (sounds != nullptr)
            sounds->main.update(false, at, 0.0f, 1.0f, 0.0f);
        return;
    }

    const bool marine = (definition->flags & flag_marine) != 0;
    // Without an ocean every emitter is in air.
    const c_vehicle_world_ocean* ocean = args.world != nullptr ? args.world->ocean : nullptr;
    // Negative below the surface and positive above it, so the 1.0 used without an ocean counts as
    // air.
    const double depth = ocean != nullptr ? p.y - ocean->get_surface_height(p) : 1.0;

    if ((definition->flags & flag_single_input) != 0)
    {
        // The x axis takes the place of the collective here, and blade_command leaves out the
        // cyclic part under the same flag.
        collective = x_axis_value.value;
    }
    else
    {
        input_value = {x_axis_value.value, y_axis_value.value};
        collective = collective_value.value;
    }
    input_value.x = math_clamp_or_low(input_value.x, -1.0f, 1.0f);
    input_value.y = math_clamp_or_low(input_value.y, -1.0f, 1.0f);
    collective = math_clamp_or_low(collective, -1.0f, 1.0f);

    if (driven)
    {
        // Keeps the speed left over from the last exchange for the hinge motor, the drawn angle
        // and the sound bands. This and demand must both be set before the flow overwrites
        // prop_vel.
        render_rotation_vel = prop_vel;
        torque_value.mass = a_force;
        torque_value.demand = prop_vel;
        prop_vel = torque_value.flow;
    }
    prop_vel *= 0.9999f;

    const float rs = definition->force_emitter_rotation_speed;
    const float pitch = math_clamp_or_low(float(blade_pitch) + collective, -1.0f, 1.0f);
    // Both terms carry pitch, so neutral pitch gives 0. The product with two_pi is the speed of
    // the blade tip, counted at three quarters, to which the flow along the axis is added.
    const float thrust_base = (pitch * axial_speed +
                               0.75f * pitch * (two_pi * prop_vel * rs * definition->force_emitter_blade_physics_length)) *
                              definition->force_emitter_blade_efficiency * float(get_blade_count_present()) * 0.32f;
    // No blades, or no force at neutral pitch: 0 / 0 stands for no exchange at all.
    float x = thrust_base == 0.0f && a_force == 0.0f ? 0.0f : thrust_base * 0.5f / a_force;
    // Thrust with no maximum force divides to infinity and ends at 10 or -10. NaN is the one value
    // unequal to itself and becomes 0; let through, it would reach prop_vel and stay there.
    x = x != x ? 0.0f : std::fmax(-10.0f, std::fmin(10.0f, x));
    // Applied after the clamp, so under water x can reach 100.
    if (depth < 0.0)
        x *= 10.0f;
    // The share of the spin given up in this tick, from 0 to just under 1: x = 1 gives 0.5 and x =
    // 10 gives about 0.99. Squaring drops the sign of x, so the force takes its direction from
    // pitch.
    const float k = 1.0f - 1.0f / (1.0f + x * x);
    const float force =
        (pitch >= 0.0f ? 1.0f : -1.0f) * k * prop_vel * a_force * 1500.0f * definition->force_emitter_efficiency;
    // Must follow the force, which is worked out from the speed before the loss. With k = 0.5 a
    // speed of 10 produces the force and leaves 5. The spin is spent even if the checks below stop
    // the push.
    prop_vel -= k * prop_vel;

    const mm_vec3 flip = get_flip_signs();
    const float parity = get_flip_parity();
    const float spin_sign = mirrored ? -1.0f : 1.0f;
    // The motor runs only while a torque source drives the rotor. The target is negated because
    // the hinge measures the hull against the blades.
    if (hinge != nullptr && args.scene != nullptr)
        args.scene->set_constraint_hinge_power(hinge, driven, hinge_max_motor_impulse,
                                               -(render_rotation_vel * spin_sign * rs * parity * flip.y));

    const float marine_pitch = math_clamp_or_low(std::fabs(prop_vel / (rs * 10.0f)), 0.1f, 2.0f);
    // A marine rotor above the surface and an air rotor below it do not push. At a depth of
    // exactly 0 both kinds do.
    const bool medium_fits = !(depth > 0.0 && marine) && !(depth < 0.0 && !marine);
    const bool pushes = medium_fits && compartment == nullptr && network_is_server() && body_object != nullptr &&
                        args.scene != nullptr;
    if (pushes)
    {
        const mm_mat3 r = get_rotation_matrix();
        // The input leans the thrust and moves its point of application the opposite way, so both
        // tip the body toward the input. With force_dir (0, 1, 0), signs of 1 and an input x of 1,
        // the force runs along (0.4, 1, 0), about 22 degrees over, and acts at x = -4.
        const mm_vec3 tilted = add(definition->force_dir,
                                   {0.4f * flip.x * input_value.x, 0.0f, 0.4f * flip.z * input_value.y});
        const mm_vec3 moved = {-4.0f * flip.x * input_value.x, 0.0f, -4.0f * flip.z * input_value.y};
        const mm_vec3 f = scale(turn(*body_object, math_mat3_mul_vec3(r, tilted)), spin_sign * force);
        const mm_vec3 at_point = turn(*body_object, add(math_mat3_mul_vec3(r, moved), lp));
        if (impulse_memory.get() == nullptr)
            impulse_memory.construct_vec3();
        args.scene->apply_impulse_threshold(body_object, f, impulse_memory, at_point, max_impulse, args.island_mass);

        if ((definition->flags & flag_adjustable_blades) != 0)
        {
            const float p2 = math_clamp_or_low(std::fabs(float(blade_pitch) + collective + 0.1f), 0.0f, 1.0f);
            const mm_vec3 x_axis = math_mat3_column(r, 0);
            const mm_vec3 z_axis = math_mat3_column(r, 2);
            // The reaction torque is made as a pair: equal and opposite pushes along the
            // component's x axis, one unit either side of it on z. They cancel as a force and
            // leave a turn about y. p2 is never negative, so the sense comes from thrust_base and
            // parity.
            const mm_vec3 f2 = scale(turn(*body_object, x_axis), p2 * thrust_base * parity * 800.0f);
            args.scene->apply_impulse_clamped(body_object, scale(f2, -1.0f), turn(*body_object, add(lp, z_axis)),
                                              false, max_impulse, args.island_mass);
            args.scene->apply_impulse_clamped(body_object, f2, turn(*body_object, sub(lp, z_axis)), false,
                                              max_impulse, args.island_mass);
        }
    }

    // Saved before the step so that draw has the angle of the frame before. At rs 1 and a speed of
    // 60, a marine rotor steps by -2 radians and any other by 0.5.
    prev_prop_rot = prop_rot;
    if (marine)
        prop_rot -= rs * render_rotation_vel * 2.0f / 60.0f;
    else
        prop_rot += rs * render_rotation_vel * 0.5f / 60.0f;
    // prev_prop_rot is not wrapped along with it: going from 6.2 to 6.4 stores about 0.117. The
    // full turn between them does no harm, because draw makes a separate rotation from each angle.
    prop_rot = std::fmod(prop_rot, two_pi);

    // Without a definition that has any of its loops the block has none to drive or hear.
    if (sounds == nullptr)
        return;
    looped_sound_instance* heard = &sounds->low;
    if (marine)
    {
        // Full level is reached at a speed of 10, so 5 gives 0.5, in either direction of spin.
        const float level = math_clamp_or_low(std::fabs(prop_vel) / 10.0f, 0.0f, 1.0f);
        sounds->main.update(level > 0.0f, at, level, marine_pitch, 0.0f);
        heard = &sounds->main;
    }
    else
    {
        const float s = std::fabs(rs * render_rotation_vel);
        looped_sound_instance* const bands_heard[3] = {&sounds->low, &sounds->mid, &sounds->high};
        for (int i = 0; i < 3; ++i)
        {
            const float level = bands[i].level(s);
            bands_heard[i]->update(level > 0.0f, at, level * 0.5f, s / bands[i].pitch_divisor, 0.0f);
        }
    }
    c_vehicle_world_sources* sources = args.world != nullptr ? args.world->sources : nullptr;
    // The definition is checked because the range is read from it. Volume shortens the range: 0.25
    // with an outer range of 40 is reported as 10.
    if (sources != nullptr && heard->definition != nullptr && heard->state != looped_state_idle)
        sources->add_sound_source({heard->position[0], heard->position[1], heard->position[2]},
                                  heard->volume * heard->definition->range_outer);
}

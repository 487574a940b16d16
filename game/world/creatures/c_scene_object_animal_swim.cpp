/*
 * Moves a sea animal by one tick: steering forces while it lives, then the effects of the water
 * around it. update() steers first and measures the water second, so swim() works with the
 * submersion left by the previous tick. Sharks and whales go through couple_to_water(), while the
 * kraken is prepared by swim_kraken(), shares swim() and leaves the water to its limbs. swim()
 * adds one ray per tick to the probe history, from which probe_hit_ratio() and wanted_direction()
 * derive thrust and heading.
 */
#include "game/world/creatures/c_scene_object_animal.h"

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/effects/c_water_splash.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/scene/vehicle_compartment_water.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

constexpr float animal_ticks_per_second = 60.0f;
constexpr float animal_pi = 3.14159265f;
// Ticks in the air before a hard landing splashes, and in the water before the splash is let go.
constexpr uint32_t animal_splash_dry_ticks = 30;
constexpr uint32_t animal_splash_wet_ticks = 60;
// Near the surface an animal may not aim upward more than this, so it never leaps out.
constexpr float animal_surface_depth = -5.0f;
constexpr float animal_surface_climb = 0.1f;

// How each kind swims.
struct animal_swim_row
{
    // Distance from the body's centre to the start of the ray, in multiples of size_multiplier *
    // type_scale.
    float probe_start;
    // Scales the spread of the rays. The outer ones lean 0.75 sideways per unit forward, about 37
    // degrees; 0.2 pulls them in to 0.15, about 8.5 degrees.
    float probe_narrowing;
    // When set, a hit object whose record has a nonzero id is ignored even if it has no owner.
    bool filter_second_word;
    // The three torque factors are multiplied by m * m * t in swim(), the same scaling as the mass
    // there.
    float yaw_torque;
    float pitch_torque;
    float righting_torque;
};

constexpr animal_swim_row animal_swim_shark{2.75f, 1.0f, true, 5000.0f, 1000.0f, 200.0f};
constexpr animal_swim_row animal_swim_megalodon{2.75f, 0.2f, true, 7500.0f, 3000.0f, 300.0f};
constexpr animal_swim_row animal_swim_whale{2.75f, 1.0f, false, 5000.0f, 1000.0f, 200.0f};
constexpr animal_swim_row animal_swim_kraken{1.5f, 0.2f, true, 7500.0f, 3000.0f, 300.0f};

mm_vec3 animal_axis(const mm_mat4_f64& m, const mm_vec3& local)
{
    const mm_vec3_f64 r = math_mat4_f64_rotate_vec3(m, {double(local.x), double(local.y), double(local.z)});
    return {float(r.x), float(r.y), float(r.z)};
}

mm_vec3 animal_scaled(const mm_vec3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

mm_vec3 animal_turned(const mm_vec3& v, const mm_vec3& axis, float angle)
{
    mm_mat4_f64 turn;
    math_mat4_f64_set_axis_angle(turn, double(angle), {double(axis.x), double(axis.y), double(axis.z)});
    return animal_axis(turn, v);
}

} // namespace

void c_scene_object_animal::update(mm_physics_scene& physics, const animal_update_context& context)
{
    advance_animation();
    // A dead animal gets no steering but still goes through the water step below, so it goes on
    // being lifted and dragged.
    if (alive != 0)
    {
        if (type == animal_type_kraken)
            swim_kraken(physics, context);
        else
            swim(physics, context);
    }
    else
        set_animation_state(6);

    if (type == animal_type_kraken)
    {
        limbs.update_water(physics, context.ocean, foam_trail, foam_particles, alive != 0);
        // Limb 0 supplies the submersion, except in state 3, when the head bone's limb does. An
        // index outside the limb list leaves last tick's value in place.
        int32_t limb = 0;
        if (behaviour_state == 3 && limbs.head_bone != nullptr)
            limb = limbs.head_bone->index;
        if (limb >= 0 && uint32_t(limb) < limbs.limbs.size())
            submersion = limbs.limbs.at(uint32_t(limb))->submersion;
    }
    else if (body != nullptr)
        couple_to_water(physics, context);
}

// Measures at a point 0.25 above the origin and returns the submerged fraction, with d the point's
// height over the water. For mt = 1 the result is 0 at d = 0.5, 0.5 at the surface and 1 at d =
// -0.5. The other two ramps are wider: damping goes from 0 at d = 1.8 to 1 at d = 0.2, foam from 0
// at d = 1 to 1 at d = -1.
float c_scene_object_animal::sample_water(const c_scene_ocean* ocean,
                                          std::span<c_scene_vehicle_body* const> vehicle_bodies, double& water_height,
                                          mm_vec3& water_velocity, float& damping_fraction,
                                          float& foam_fraction) const
{
    const mm_vec3_f64 base = math_mat4_f64_translation(body != nullptr ? body->transform : transform);
    const mm_vec3_f64 p{base.x, base.y + 0.25, base.z};
    water_velocity = {0.0f, 0.0f, 0.0f};
    // With no ocean the surface is put so far down that all the fractions come out 0, unless the
    // compartment lookup changes the height.
    water_height = ocean != nullptr ? double(ocean->get_surface_height_and_velocity(p, water_velocity)) : -1.0e9;
    vehicle_compartment_water_at(vehicle_bodies, p, water_height, water_velocity);
    const float d = float(p.y - water_height);
    const float mt = size_multiplier * type_scale;
    const float h = 0.5f * mt;
    const float q = 0.8f * mt;
    const float s = std::clamp((d - h) / (-2.0f * h), 0.0f, 1.0f);
    damping_fraction = std::clamp((d - 1.0f - q) / (-2.0f * q), 0.0f, 1.0f);
    foam_fraction = std::clamp((d - mt) / (-2.0f * mt), 0.0f, 1.0f);
    // The flow fades with depth, reaching nothing 10 units below the surface, and also with the
    // submerged fraction.
    water_velocity = animal_scaled(water_velocity,
                                   std::clamp(1.0f - float(water_height - p.y) / 10.0f, 0.0f, 1.0f) * s);
    return s;
}

void c_scene_object_animal::couple_to_water(mm_physics_scene& physics, const animal_update_context& context)
{
    double water_height = 0.0;
    mm_vec3 w{};
    float a = 0.0f;
    float b = 0.0f;
    const float s = sample_water(context.ocean, context.vehicle_bodies, water_height, w, a, b);
    submersion = s;
    const mm_vec3 v = body->linear_velocity;
    const float m = size_multiplier;
    const float t = type_scale;
    // The drag part pulls the body toward the water's own velocity; the lift part acts upward
    // only. Fully submerged, the lift is 82 * 60 / 500 = 9.84 per unit of the mass swim() uses,
    // close to earth gravity, so changing either constant alone makes animals sink or rise.
    physics.apply_impulse(body,
                          {2.0f * s * (w.x - v.x) * animal_ticks_per_second,
                           (2.0f * s * (w.y - v.y) + 82.0f * s * m * m * t) * animal_ticks_per_second,
                           2.0f * s * (w.z - v.z) * animal_ticks_per_second},
                          {0.0f, 0.0f, 0.0f}, true);
    // The first damping value runs from 0.05 in the air to 0.75 in the water, the second from 0.05
    // to 0.98.
    physics.set_damping(body, 0.7f * a + 0.05f, 0.93f * a + 0.05f);

    const mm_vec3_f64& position = math_mat4_f64_translation(body->transform);
    // Positive when the body falls faster than the water moves. Half submerged and falling at 5 in
    // still water gives 2 * 0.5 * 5 = 5, which makes a splash of strength 3.
    const float impact = 2.0f * s * (w.y - v.y);
    // This test reads ticks_out_of_water before the counters below reset it; after the reset no
    // landing could pass it.
    if (impact > 2.0f && ticks_out_of_water > animal_splash_dry_ticks && context.splashes != nullptr)
    {
        // The old splash must be marked released before its pointer is overwritten, as this object
        // has no other way to reach it.
        if (splash != nullptr)
            splash->released = true;
        splash = water_splash_create(context.resources, position, *context.splashes, impact - 2.0f);
    }
    if (splash != nullptr && impact > 2.0f)
        splash->add_bubbles(impact - 2.0f, 0.5f, position);
    physics.activate(body);

    if (s > 0.0f)
    {
        ticks_out_of_water = 0;
        ++ticks_in_water;
        if (ticks_in_water > animal_splash_wet_ticks && splash != nullptr)
        {
            splash->released = true;
            splash = nullptr;
        }
    }
    else
    {
        ++ticks_out_of_water;
        ticks_in_water = 0;
        if (splash != nullptr)
            splash->released = true;
        splash = nullptr;
    }

    std::vector<mm_vec3_f64> trail_points;
    std::vector<mm_vec3_f64> droplet_points;
    float strength = 0.0f;
    // Foam is made only while the body cuts the surface: at 0 it is clear of the water, at 1 it is
    // fully under.
    if (b > 0.0f && b < 1.0f && context.ocean != nullptr)
    {
        strength = v.y / -0.1f;
        // Largest when the foam fraction is 0.5. There 16 points are made, while a fraction of
        // 0.25 gives big = 0.5 and 8 points on an ellipse half as large.
        const float big = 1.0f - 2.0f * std::fabs(b - 0.5f);
        const uint32_t n = uint32_t(16.0f * big);
        const float r = get_body_radius();
        const float stretch = (r + 1.37f * m * t) / r;
        for (uint32_t i = 0; i < n; ++i)
        {
            const float angle = float(mm_rand() & 0x7FFF) / 32767.0f * 2.0f * animal_pi;
            // A point on an ellipse in the body's local y-z plane; the stretch makes the y
            // half-axis (r + 1.37 * m * t) * big, against r * big along z.
            const mm_vec3_f64 local{0.0, double(r * big * std::cos(angle) * stretch), double(r * big * std::sin(angle))};
            const mm_vec3_f64 point = math_mat4_f64_transform_point(body->transform, local);
            trail_points.push_back({point.x, context.ocean->get_surface_height(point), point.z});
            const float vy = body->get_velocity_at_point({float(point.x - position.x), float(point.y - position.y),
                                                          float(point.z - position.z)})
                                 .y;
            // Only falling points add strength: one moving down at 1 adds 20. Those falling faster
            // than 1 also throw droplets.
            strength += std::max(0.0f, vy / -0.05f);
            if (vy < -1.0f)
                droplet_points.push_back(point);
        }
    }
    // Both are updated every tick, with empty lists when the animal is not cutting the surface.
    foam_trail.update(trail_points);
    foam_particles.update_from_points(strength, droplet_points);
}

void c_scene_object_animal::swim(mm_physics_scene& physics, const animal_update_context& context)
{
    // The kraken is driven by its body in state 3 and by its head otherwise; the other kinds have
    // a single body.
    mm_physics_scene_object* driven = body;
    if (type == animal_type_kraken)
        driven = behaviour_state == 3 ? limbs.body_body : limbs.head_body;
    if (driven == nullptr)
        return;
    // Out of the water there is nothing to push against, so no force is applied and no ray is
    // cast.
    if (submersion <= 0.0f)
    {
        set_animation_state(3);
        return;
    }
    const bool megalodon = is_megalodon();
    const animal_swim_row& row = type == animal_type_kraken ? animal_swim_kraken
                                 : type == animal_type_whale ? animal_swim_whale
                                 : megalodon                 ? animal_swim_megalodon
                                                             : animal_swim_shark;
    const float m = size_multiplier;
    const float t = type_scale;
    const float mt = m * t;
    const float mass = 500.0f * m * m * t;
    const mm_mat4_f64& at = driven->transform;
    const mm_vec3_f64& position = math_mat4_f64_translation(at);
    const mm_vec3 f = animal_axis(at, forward_axis);
    const mm_vec3 u = animal_axis(at, up_axis);
    mm_vec3 s;
    // The order of the operands fixes the sign of s, on which the probe columns, the yaw command
    // and the righting couple all depend.
    math_vec3_cross(s, u, f);

    // One ray of the sixteen per tick.
    const int32_t k = int32_t(context.tick) % 16;
    // The rays form a 4 by 4 grid with offsets -0.75, -0.25, 0.25 and 0.75 before narrowing. Tick
    // 22 gives k = 6, so column 2 and row 1: u = 0.25, v = -0.25. A full sweep takes 16 ticks.
    whisker_probe probe;
    probe.u = (float(k % 4) - 1.5f) * 0.5f * row.probe_narrowing;
    probe.v = (float(k / 4) - 1.5f) * 0.5f * row.probe_narrowing;
    probe.start = {position.x + double(f.x * row.probe_start * mt), position.y + double(f.y * row.probe_start * mt),
                   position.z + double(f.z * row.probe_start * mt)};
    const mm_vec3 ray{(f.x + probe.v * u.x + probe.u * s.x) * 10.0f * mt,
                      (f.y + probe.v * u.y + probe.u * s.y) * 10.0f * mt,
                      (f.z + probe.v * u.z + probe.u * s.z) * 10.0f * mt};
    probe.end = {probe.start.x + double(ray.x), probe.start.y + double(ray.y), probe.start.z + double(ray.z)};
    mm_vec3_f64 hit_point;
    mm_physics_scene_object* hit_object = nullptr;
    if (physics.ray_cast_closest({probe.start, probe.end}, hit_point, hit_object, 127, 255))
    {
        probe.hit = 1;
        // The cast requires the user_data of whatever the ray can hit to be null or a
        // physics_user_record. Objects without a record count as obstacles; those with an owner do
        // not.
        const physics_user_record* owner =
            hit_object != nullptr ? static_cast<const physics_user_record*>(hit_object->user_data) : nullptr;
        if (owner != nullptr && (owner->owner != nullptr || (row.filter_second_word && owner->id != 0)))
            probe.hit = 0;
    }
    probes.push_back(probe);
    while (probes.size() > probe_limit)
        probes.pop_front();

    const float ratio = probe_hit_ratio();
    const float thrust = swim_thrust(ratio);
    mm_vec3 thrust_point{0.0f, 0.0f, 0.0f};
    float thrust_limit = 20.0f;
    if (type == animal_type_kraken)
    {
        thrust_point = animal_scaled(f, 5.0f);
        thrust_limit = 40.0f;
    }
    mm_vec3 push = animal_scaled(f, thrust * submersion * m * m * t);
    // The limbs' summed force is taken off before clamping, so the limit applies to the combined
    // push.
    if (type == animal_type_kraken)
        push = {push.x - limbs.force_sum.x, push.y - limbs.force_sum.y, push.z - limbs.force_sum.z};
    physics.apply_impulse_clamped(driven, push, thrust_point, true, thrust_limit, mass);

    const mm_vec3 wanted = wanted_direction(f, u, s, position.y);
    float yaw_command = math_vec3_dot(wanted, s);
    float pitch_command = math_vec3_dot(wanted, u);
    // When the goal lies behind, the dot products shrink toward 0 just as the error is largest, so
    // only their sign is kept. A goal directly behind gives -1 for both, clamped to -0.5, and the
    // animal still turns.
    if (math_vec3_dot(wanted, f) < 0.0f)
    {
        yaw_command = yaw_command > 0.0f ? 1.0f : -1.0f;
        pitch_command = pitch_command > 0.0f ? 1.0f : -1.0f;
    }
    yaw_command = std::clamp(yaw_command, -0.5f, 0.5f);
    pitch_command = std::clamp(pitch_command, -0.5f, 0.5f);

    // Each turn is a couple: equal and opposite forces at either end of the body.
    const float couple_scale = m * m * t;
    auto couple = [&](const mm_vec3& lever, const mm_vec3& force) {
        physics.apply_impulse_clamped(driven, force, lever, true, 20.0f, mass);
        physics.apply_impulse_clamped(driven, animal_scaled(force, -1.0f), animal_scaled(lever, -1.0f), true, 20.0f,
                                      mass);
    };
    const mm_vec3 nose = animal_scaled(f, 2.0f * mt);
    couple(nose, animal_scaled(s, yaw_command * row.yaw_torque * couple_scale));
    couple(nose, animal_scaled(u, pitch_command * row.pitch_torque * couple_scale));
    // 0 when upright, 0.5 lying on its side, 1 upside down. The top is pushed toward whichever
    // side points up, and since side is never 0 an inverted animal also gets righted.
    const float tilt = (1.0f - u.y) / 2.0f;
    const float side = s.y > 0.0f ? 1.0f : -1.0f;
    couple(animal_scaled(u, 2.0f * mt), animal_scaled(s, side * tilt * row.righting_torque * couple_scale));

    if (type == animal_type_whale)
    {
        const float turn = math_vec3_dot(swim_direction, s);
        // The whale's clip follows the direction it wants to go, not the avoidance command, and
        // the grab handling below is skipped.
        set_animation_state(turn < -0.25f ? 5 : turn > 0.25f ? 4 : 0);
        return;
    }
    if (behaviour_state == 4)
    {
        set_animation_state(2);
        if (grab_constraint == nullptr)
            return;
        // A holding kraken or megalodon drags downward; the other sharks give off bite particles
        // instead, except in mode 2.
        if (type == animal_type_kraken)
            physics.apply_impulse(driven, {0.0f, -500.0f * mt * animal_ticks_per_second, 0.0f}, {0.0f, 0.0f, 0.0f},
                                  true);
        else if (megalodon)
            physics.apply_impulse(driven, {0.0f, -75.0f * mt * animal_ticks_per_second, 0.0f}, {0.0f, 0.0f, 0.0f},
                                  true);
        else if (context.mode != 2 && context.particles != nullptr)
            emit_bite(context);
        return;
    }
    // Commands are clamped to 0.5, so a turning clip starts at half the strongest turn.
    if (yaw_command < -0.25f)
        set_animation_state(5);
    else if (yaw_command > 0.25f)
        set_animation_state(4);
    else
        set_animation_state(behaviour_state == 0 ? 0 : 2);
}

float c_scene_object_animal::probe_hit_ratio() const
{
    uint32_t hits = 0;
    for (const whisker_probe& p : probes)
        hits += p.hit != 0 ? 1 : 0;
    // The lower bound of 1 makes an empty history give 0 instead of dividing by zero.
    return float(hits) / float(std::max<uint32_t>(probes.size(), 1));
}

float c_scene_object_animal::swim_thrust(float ratio) const
{
    if (type == animal_type_kraken)
        return behaviour_state == 3 ? 16000.0f : (limbs.sway + 0.9f) * 20000.0f;
    if (type != animal_type_shark)
        return 4000.0f;
    // A shark in state 2 or 3 sprints only while fewer than half its probes hit; at exactly half
    // it drops to 4000. A megalodon gets three times either value.
    const float thrust = (behaviour_state == 2 || behaviour_state == 3) && ratio < 0.5f ? 12000.0f : 4000.0f;
    return is_megalodon() ? thrust * 3.0f : thrust;
}

mm_vec3 c_scene_object_animal::wanted_direction(const mm_vec3& f, const mm_vec3& u, const mm_vec3& s,
                                                double height) const
{
    float left = 0.0f, right = 0.0f, down = 0.0f, up = 0.0f;
    for (const whisker_probe& p : probes)
    {
        if (p.hit == 0)
            continue;
        // No ray has u or v equal to 0, so each hit adds 0.1 to one side and to one of up or down.
        left += p.u < 0.0f ? 0.1f : 0.0f;
        right += p.u > 0.0f ? 0.1f : 0.0f;
        down += p.v < 0.0f ? 0.1f : 0.0f;
        up += p.v > 0.0f ? 0.1f : 0.0f;
    }
    // True only when there are no hits at all; the requested direction is then used unchanged.
    if (!(left + right > 0.0f))
        return swim_direction;
    // One unit is 45 degrees. Six hits left and four right give 0.2, or 9 degrees; if over half
    // the probes hit, the full 0.6 is used, or 27 degrees. That also keeps equal sides from
    // cancelling to no turn.
    float yaw = left - right;
    // Mostly blocked: turn fully away from the busier side.
    if (probe_hit_ratio() > 0.5f)
        yaw = right > left ? -right : left;
    const float pitch = up - down;
    mm_vec3 wanted = animal_turned(animal_turned(f, s, pitch * animal_pi / 4.0f), u, yaw * animal_pi / 4.0f);
    if (height > double(animal_surface_depth))
    {
        wanted.y = std::min(wanted.y, animal_surface_climb);
        math_vec3_normalize(wanted);
    }
    return wanted;
}

void c_scene_object_animal::swim_kraken(mm_physics_scene& physics, const animal_update_context& context)
{
    if (limbs.body_body == nullptr || limbs.head_body == nullptr)
        return;
    if (behaviour_state == 3)
    {
        const mm_vec3_f64& at = math_mat4_f64_translation(limbs.body_body->transform);
        const double dx = at.x - target_position.x, dy = at.y - target_position.y, dz = at.z - target_position.z;
        // The squared distance is compared, so mode 2 begins about 31.6 units from the target.
        limbs.mode = dx * dx + dy * dy + dz * dz < 1000.0 ? 2 : 1;
    }
    else
    {
        limbs.mode = 0;
        limbs.sound_ready = 1;
    }
    // Decays toward 0 by 0.5 per tick and rests within 0.5 of it: 2.2 becomes 0.2 after four
    // ticks. Without that band it would swing back and forth across 0.
    if (damage_meter > 0.5f)
        damage_meter -= 0.5f;
    else if (damage_meter < -0.5f)
        damage_meter += 0.5f;
    limbs.steer_legs(physics, context.tick, target_position);
    swim(physics, context);
}

void c_scene_object_animal::emit_bite(const animal_update_context& context)
{
    // The emitter is reused while it lives and replaced once it has died, so a long bite does not
    // create one per tick.
    if (bite_emitter.get() == nullptr || !bite_emitter.get()->alive)
        bite_emitter = context.particles->create_emitter(particle_effect_shark_blood);
    c_vehicle_world_emitter* emitter = bite_emitter.get();
    if (emitter == nullptr || body == nullptr)
        return;
    // The constraint may hold the animal as either object, so the frame on its own side is chosen.
    // The caller has already checked that grab_constraint and the particle system exist.
    const mm_mat4_f64& frame =
        grab_constraint->object_a == body ? grab_constraint->frame_a : grab_constraint->frame_b;
    const mm_vec3_f64 at = math_mat4_f64_transform_point(transform, math_mat4_f64_translation(frame));
    const mm_vec3 f = animal_axis(body->transform, forward_axis);
    const mm_vec3 u = animal_axis(body->transform, up_axis);
    mm_vec3 s;
    math_vec3_cross(s, u, f);
    const mm_vec3 axes[3] = {f, s, u};
    emitter->emit(at, {0.0f, 0.0f, 0.0f}, {0.25f, 0.0f, 0.25f}, 1.0f, 1.0f, axes, 1.0f);
}

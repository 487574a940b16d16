/*
 * Runs the bogie through three phases that must follow one another across the whole body.
 * pre_update zeroes the traction sums, update works out wheel speed and slip and adds this bogie's
 * share to the lead, and post_update turns the totals into the power of the track joint. Slip, the
 * gap between braked wheel speed and rolling speed, is the quantity behind traction, squeal,
 * sparks and the logic output alike.
 */
#include "game/vehicle/components/train/c_scene_vehicle_component_train.h"

#include "engine/audio/audio_sound_table.h"
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_placement.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

// The bogie's tick: wheel speed from the vehicle's speed along the rail, the torque
// network's say, traction summed into the lead, the brake's leash, squeal and sparks; the
// lead's track joint motor after every bogie has had its say.

namespace
{

constexpr float two_pi = 6.2831855f;
// The wheels lag the rolling speed a little, so an undriven bogie drags.
constexpr float wheel_lag = 0.995f;
// Traction weight drops to this share once the wheels slip beyond the threshold.
constexpr float slipping_grip = 0.25f;
// The brake holds the bogie on a leash this long at zero braking.
constexpr float brake_leash = 0.25f;
constexpr float brake_spring = 1000.0f;
// Gain per revolution per second beyond the threshold: slip 13 gives 0.5 and slip 23 reaches full
// gain.
constexpr float squeal_per_slip = 0.05f;
constexpr const char* squeal_file = "audio/fx4/train_brakes.ogg";
constexpr float squeal_range_inner = 5.0f;
constexpr float squeal_range_outer = 100.0f;
constexpr float spark_speed = 10.0f;
constexpr float spark_width = 2.0f;
constexpr float spark_fade = 0.5f;
constexpr float spark_side = 1.03f;
constexpr float motor_force_per_weight = 60000.0f;
// Below this total the motor gets no force, which also keeps the division by the weight away from
// zero.
constexpr float least_drive_weight = 0.001f;

// std::clamp passes a NaN straight through, so values from the logic network are filtered here
// first.
float finite_or_zero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

float uniform_draw()
{
    return float(mm_rand()) / 32767.0f;
}

} // namespace

bool c_scene_vehicle_component_train::lead_on_rail() const
{
    return lead != nullptr && (lead->slider != nullptr || lead->rail_attached != 0);
}

mm_vec3_f64 c_scene_vehicle_component_train::voxel_world_point(const c_scene_vehicle_component_train& bogie,
                                                               const mm_physics_scene_object& body_object,
                                                               const mm_vec3& center_of_mass)
{
    const mm_mat4_f64 local = component_placement_f64(bogie, center_of_mass);
    return math_mat4_f64_transform_point(body_object.get_transform(), math_mat4_f64_translation(local));
}

uint32_t c_scene_vehicle_component_train::get_wheel_points(mm_vec3 out[6]) const
{
    if (definition == nullptr)
        return 0;
    const float y = definition->wheel_suspension_height;
    const float layouts[3][3] = {{0.0f}, {1.05f, -1.05f}, {2.122f, 0.0f, -2.122f}};
    const uint32_t axles = definition->door_side_dist;
    // Checked before the table is indexed: zero axles would wrap to a huge row number, and more
    // than three would overrun both the table and the caller's six points.
    if (axles < 1 || axles > 3)
        return 0;
    uint32_t count = 0;
    for (uint32_t i = 0; i < axles; ++i)
    {
        // Two points per axle, one for each side, so a two-axle bogie returns four.
        out[count++] = {layouts[axles - 1][i], y, spark_side};
        out[count++] = {layouts[axles - 1][i], y, -spark_side};
    }
    return count;
}

void c_scene_vehicle_component_train::pre_update(mm_physics_scene&, mm_physics_scene_object*, const mm_vec3&, float,
                                                 c_vehicle_world_sources*)
{
    // Every bogie clears its own sums, though only the lead's are added to. This has to happen
    // before any bogie updates, or shares already added would be lost.
    drive_weight = 0.0f;
    drive_speed = 0.0f;
}

void c_scene_vehicle_component_train::update(const vehicle_component_update_args& args)
{
    if (lead == nullptr || definition == nullptr || args.physics_object == nullptr)
        return;
    if (box != nullptr)
    {
        // The wheel phases read the lead's forward axis: the block's x axis, the way it runs.
        const mm_mat4_f64& m = box->get_transform();
        forward_axis = {float(m.m[0]), float(m.m[1]), float(m.m[2])};
    }
    const mm_vec3& v = args.physics_object->linear_velocity;
    const float r = definition->wheel_radius;
    const mm_vec3& d = lead->rail_direction;
    // A wheel of no size rolls at no speed rather than at an infinite one.
    const float circumference = two_pi * r;
    // Revolutions per second, negative when the body moves along the rail direction: with a radius
    // of 0.5 and 10 units per second that way, about -3.18.
    const float rolling = circumference > 0.0f ? -(d.x * v.x + d.y * v.y + d.z * v.z) / circumference : 0.0f;
    rotation_speed = rolling;
    // Inverted from the input: 1 is released and 0 is fully braked. An input that is not finite
    // counts as 0 and leaves the brake off.
    const float brake = std::clamp(1.0f - finite_or_zero(input_float.value), 0.0f, 1.0f);

    float g = rolling;
    if (input_torque.island != nullptr)
    {
        // Mass and demand are offered to the torque network, and the flow it already holds becomes
        // the wheel speed.
        input_torque.mass = definition->force_emitter_max_force;
        input_torque.demand = rolling;
        g = input_torque.flow;
    }
    rotation_speed = g;
    // Coupled wheels take speed and angle from the group, so they stay in step: phase 2.25 leaves
    // a quarter turn, about 1.57 radians. A lone bogie adds up its own angle at 60 ticks a second,
    // slowed by the brake: 3 revolutions a second unbraked is 0.05 turn a tick.
    if (train_group != nullptr && train_group->member_count > 1)
    {
        g = train_group->speed;
        rotation_speed = g;
        wheel_angle = (train_group->phase - std::floor(train_group->phase)) * two_pi;
    }
    else
        wheel_angle += g / 60.0f * brake * two_pi;
    // Applied after the angle is set, so the lag affects the stored speed and the traction but not
    // this tick's drawn angle.
    g *= wheel_lag;
    rotation_speed = g;

    if (!lead_on_rail())
    {
        // Off the rail nothing slips: a squeal left playing would never end.
        brake_sound.remove_and_release();
        sparks.release();
        return;
    }

    const float w = g * brake;
    // Signed: the sign later picks which way the sparks fly. Undriven and unbraked at a rolling
    // speed of 10, the wheel does 9.95 and slips by -0.05, which is the small drag.
    const float slip = w - rolling;
    const float e = std::fabs(slip);
    output_bool.value = e > slip_threshold;
    // Grip grows with slip up to the threshold and then falls: slip 1.5 weighs 0.5, slip 3 weighs
    // 1, and slip 3.1 only 0.25.
    float weight = std::clamp(e / slip_threshold, 0.0f, 1.0f);
    if (e > slip_threshold)
        weight *= slipping_grip;
    // Larger wheels count for more through their diameter. Speed is summed with the same weight,
    // so dividing the two sums later gives the weighted mean surface speed.
    lead->drive_weight += weight * 2.0f * r;
    lead->drive_speed += weight * (w * circumference) * 2.0f * r;

    const mm_vec3_f64 p = voxel_world_point(*this, *args.physics_object, args.center_of_mass);
    // While the brake is released the anchor follows the bogie, so braking starts from the spot
    // where it was applied.
    if (brake < 0.99f && args.scene != nullptr)
    {
        const float leash = brake * brake_leash;
        mm_vec3_f64 to_anchor{brake_anchor.x - p.x, brake_anchor.y - p.y, brake_anchor.z - p.z};
        const double distance =
            std::sqrt(to_anchor.x * to_anchor.x + to_anchor.y * to_anchor.y + to_anchor.z * to_anchor.z);
        // An anchor left too far behind is dragged along to the leash's end, which caps the pull.
        // At brake factor 0.5 and radius 0.5 the leash is 0.125 and the spring factor 1000, so the
        // impulse stays at or below 125.
        if (distance > double(leash))
        {
            const mm_vec3_f64 unit = distance > 0.0 ? mm_vec3_f64{to_anchor.x / distance, to_anchor.y / distance,
                                                                  to_anchor.z / distance}
                                                    : mm_vec3_f64{1.0, 0.0, 0.0};
            brake_anchor = {p.x + double(leash) * unit.x, p.y + double(leash) * unit.y, p.z + double(leash) * unit.z};
            to_anchor = {brake_anchor.x - p.x, brake_anchor.y - p.y, brake_anchor.z - p.z};
        }
        const float k = brake_spring * 2.0f * r;
        args.scene->apply_impulse(args.physics_object,
                                  {float(to_anchor.x) * k, float(to_anchor.y) * k, float(to_anchor.z) * k},
                                  {0.0f, 0.0f, 0.0f}, true);
    }
    else
        brake_anchor = p;

    const float q = std::clamp((e - slip_threshold) * squeal_per_slip, 0.0f, 1.0f);
    const double at[3] = {p.x, p.y, p.z};
    if (q > 0.0f)
    {
        // A squeal already playing is moved and its gain changed; starting a new one each tick
        // would stack sounds.
        if (c_audio_positional_sound* playing = brake_sound.get())
        {
            playing->gain = q;
            playing->position[0] = at[0];
            playing->position[1] = at[1];
            playing->position[2] = at[2];
        }
        else if (audio != nullptr && sound_bank != nullptr)
            brake_sound = audio->play_sound(sound_bank->get_slot(audio_sound_id_of(mm_string(squeal_file))), at,
                                            squeal_range_inner, squeal_range_outer, q, 1.0f, 1.0f, true, true);
    }
    else
        brake_sound.remove_and_release();

    c_vehicle_world_particles* particles = args.world != nullptr ? args.world->particles : nullptr;
    // Written as a negation so that a slip that is not a number also ends the sparks.
    if (!(e > slip_threshold))
    {
        sparks.release();
        return;
    }
    if (particles == nullptr)
        return;
    // The world drops a list once it empties, so an empty one is replaced.
    if (sparks.get() == nullptr || !sparks.get()->has_streaks())
        sparks = particles->add_streak_list();
    c_vehicle_world_streak_list* list = sparks.get();
    // While emission is paused the list is kept but gets no new streaks.
    if (list == nullptr || particles->emission_paused)
        return;
    const float side = slip > 0.0f ? 1.0f : -1.0f;
    mm_vec3 direction{d.x * side, d.y * side, d.z * side};
    // Scatter of up to 0.1 either way along x and z, but only upward along y, provided mm_rand
    // stays within 0 to 32767.
    direction.x += uniform_draw() * 0.2f - 0.1f;
    direction.y += uniform_draw() * 0.2f;
    direction.z += uniform_draw() * 0.2f - 0.1f;

    // The points through the bogie's own frame: the block, lifted by a wheel radius.
    const float lift = (definition->mirror_flags & 2u) != 0 ? -r : r;
    mm_mat4_f64 local = component_placement_f64(*this, args.center_of_mass);
    const mm_vec3 offset = math_mat3_mul_vec3(component_rotation_mat3(*this), {0.0f, lift, 0.0f});
    mm_vec3_f64& c = math_mat4_f64_translation(local);
    c = {c.x + double(offset.x), c.y + double(offset.y), c.z + double(offset.z)};
    const mm_mat4_f64 frame = math_mat4_f64_mul(args.physics_object->get_transform(), local);
    mm_vec3 points[6];
    // Zero for an unknown axle layout, in which case the loop adds nothing.
    const uint32_t count = get_wheel_points(points);
    for (uint32_t i = 0; i < count; ++i)
    {
        const mm_vec3_f64 origin = math_mat4_f64_transform_point(
            frame, {double(points[i].x), double(points[i].y), double(points[i].z)});
        list->add_streak(origin, direction, spark_speed, spark_width, spark_fade);
        list->add_streak(origin, direction, spark_speed, spark_width, spark_fade);
    }
}

void c_scene_vehicle_component_train::post_update(const vehicle_component_post_update_args& args)
{
    // Only a bogie with a track joint of its own goes on. One that is not the lead has sums of
    // zero and so ends in the branch without force.
    if (has_physics == 0 || slider == nullptr || args.scene == nullptr)
        return;
    if (drive_weight > least_drive_weight)
    {
        // The force follows the total weight and the target speed is the weighted mean: a total of
        // 0.5 gives a force of 30000.
        args.scene->set_constraint_slider_power(slider, true, drive_weight * motor_force_per_weight,
                                                drive_speed / drive_weight);
        // A sleeping body would not answer the motor, so the vehicle and the bogie's box are both
        // woken while there is traction.
        if (args.physics_object != nullptr)
            args.scene->activate(args.physics_object);
        if (box != nullptr)
            args.scene->activate(box);
    }
    else
        args.scene->set_constraint_slider_power(slider, true, 0.0f, 0.0f);
}

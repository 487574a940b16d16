/*
 * Runs a two-part block whose parts are joined by a slider (constraint type 1) or a hinge (type
 * 0). update moves fluid, and for an oil rig it uses the pump position that post_update last
 * stored. post_update measures the joint, sets its motor, draws charge, wakes the two bodies and
 * ends by passing volume and pitch to update_joint_sound. axis_value, prev_rotation and
 * total_rotation carry over between ticks, so each post_update depends on the one before it.
 * Passive definitions skip both ticks.
 */
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"

#include "engine/foundation/math/mm_scalar.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The jointed block's tick: fluid passes to the child part, and the parent drives its
// hinge or slider from its inputs, geared, scaled by damage and limited by its charge.

namespace
{

constexpr uint32_t every_fluid_type = 0xFFFFFFFFu;
constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;
// Velocity-mode speeds (m/s for sliders, turns/s for hinges) never pass this.
constexpr float speed_limit = 10.0f;

float finite_or_zero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

// The command's speed, 0 when it is not a number, else within ±10.
float limited_speed(float value)
{
    return std::isfinite(value) ? std::clamp(value, -speed_limit, speed_limit) : 0.0f;
}

// Into (-pi, pi].
float wrap_angle(float a)
{
    // std::remainder would pass a NaN on and turns infinity into one, so both end here as 0.
    if (!std::isfinite(a))
        return 0.0f;
    // std::remainder yields -pi to pi with both ends possible; the next line folds -pi onto pi. A
    // step from 3.1 to -3.1 is -6.2 raw and comes out as about 0.083, the short way round.
    a = std::remainder(a, two_pi);
    return a <= -std::numbers::pi_v<float> ? a + two_pi : a;
}

} // namespace

// Each gear step doubles the multiplier: ratio 0 gives 1, ratio 3 gives 8. A ratio outside the
// table, negative ones included, gives 32, so the shift never sees a bad count and callers can
// divide by the result.
float c_scene_vehicle_component_multibody::gear_multiplier(int32_t ratio)
{
    return ratio >= 0 && ratio < int32_t(gear_ratio_count) ? float(1u << ratio) : 32.0f;
}

void c_scene_vehicle_component_multibody::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
}

void c_scene_vehicle_component_multibody::update(const vehicle_component_update_args& args)
{
    // The child is required even for an oil rig, which otherwise works only with this part's own
    // fluid slot.
    if (definition == nullptr || (definition->flags & flag_passive) != 0 || child == nullptr ||
        !fluid.is_connected())
        return;
    const mm_vec3_f64 at = component_world_point_get(*this, args.physics_object, args.center_of_mass).position;
    fluid_volume moved;
    moved.init();
    if ((definition->flags & flag_oil_rig) != 0)
    {
        // The well's oil rises into the network as the stroke lets it.
        const float r = definition->constraint_range_of_motion;
        const float s = float(definition->get_mirror_signs().y);
        // Fraction of the stroke, 0 to 1, with the pump position measured from the middle of its
        // range and flipped for a mirrored block. With r = 4, s = 1 and a position of 1 it is (1 +
        // 2) / 4 = 0.75. No range gives 0 and avoids the division.
        const float h = r > 0.0f ? std::clamp((s * pump_position + r * 0.5f) / r, 0.0f, 1.0f) : 0.0f;
        const float l = contained_volume.vol_total;
        // Stays 0 until the contained volume passes ten times the stroke fraction, then rises to 1
        // over the next unit. At h = 0.75 a volume of 8 gives 0.5.
        const float m = std::clamp(l - 10.0f * h, 0.0f, 1.0f);
        fluid.flow_to_environment(at.x, at.y, at.z, l, contained_volume, definition->pump_pressure, m, false, true,
                                  every_fluid_type, moved);
        return;
    }
    if (child->fluid.is_connected())
        fluid.flow_to_slot(child->fluid, at.x, at.y, at.z, at.x, at.y, at.z, 0.0f, 1.0f, false, every_fluid_type,
                           moved);
}

// Still joints come through here too, with volume 0, so the instance learns that movement has
// ended. The world sound source depends on the instance's state, not on `moving`, and its reach
// scales with loudness: volume 0.5 and an outer range of 40 give 20.
void c_scene_vehicle_component_multibody::update_joint_sound(const vehicle_component_post_update_args& args,
                                                             looped_sound_instance& instance, bool moving,
                                                             float volume, float pitch)
{
    const mm_vec3_f64 at = component_world_point_get(*this, args.physics_object, args.center_of_mass).position;
    const double position[3] = {at.x, at.y, at.z};
    instance.update(moving, position, moving ? std::clamp(volume, 0.0f, 1.0f) : 0.0f, pitch, 0.0f);
    if (args.world != nullptr && args.world->sources != nullptr && instance.definition != nullptr &&
        instance.state != looped_state_idle)
        args.world->sources->add_sound_source(at, instance.volume * instance.definition->range_outer);
}

void c_scene_vehicle_component_multibody::post_update(const vehicle_component_post_update_args& args)
{
    if (definition == nullptr || (definition->flags & flag_passive) != 0)
        return;
    const uint32_t flags = definition->flags;
    // Damage 0 leaves full strength, 1 leaves half, anything higher none. The result scales most
    // motor forces below and also gates waking.
    const float d = max_force_scalar * (damage == 0 ? 1.0f : damage == 1 ? 0.5f : 0.0f);
    const float s = reversed != 0 ? -1.0f : 1.0f;
    // Serves both as the easing rate of axis_value and as a factor on velocity-mode force and on
    // loudness. At 0 the axis keeps its last value.
    const float e = electric.get_supply_factor(false);
    const float g_ratio = gear_multiplier(gear_ratio);
    const float r = definition->constraint_range_of_motion;
    const float max_force = definition->max_motor_force;
    const float max_speed = definition->max_motor_speed;
    const float command = finite_or_zero(input_1_axis.value);
    const bool motorised = (flags & flag_motorised) != 0;
    const bool velocity_mode = motorised && (flags & flag_velocity_mode) != 0;
    mm_physics_scene* scene = args.scene;
    // Null without a scene, which skips the motor calls. Position readings use `constraint` itself
    // and so go on without a scene.
    mm_physics_constraint* joint = scene != nullptr ? constraint : nullptr;
    mm_physics_scene_object* parent_object = args.physics_object;
    mm_physics_scene_object* child_object = joined_body_object;

    bool wake = false;
    bool has_wake_target = false;
    float wake_target = 0.0f;
    bool moving = false;
    float volume = 0.0f;
    float pitch = 0.0f;

    if (definition->constraint_type == 1)
    {
        // With no constraint the old position is reused, so the movement is 0 and the joint stays
        // silent.
        const float p = constraint != nullptr ? finite_or_zero(constraint->get_value()) : prev_rotation;
        const float move = std::fabs(p - prev_rotation);
        total_rotation += p - prev_rotation;
        prev_rotation = p;
        // Loudness starts above 0.01 of travel a tick and is full at 0.11; a move of 0.06 gives
        // volume 0.5 and pitch 0.9.
        volume = std::clamp((move - 0.01f) / 0.1f, 0.0f, 1.0f);
        pitch = std::clamp(move / 0.1f + 0.3f, 0.0f, 1.0f);
        moving = move > 0.01f;
        if (motorised)
        {
            // Covers the share `e` of the remaining distance each tick: from 0 toward 1 with e =
            // 0.25 it reaches 0.25, then 0.4375.
            axis_value += (command * s - axis_value) * e;
            float g = 0.0f;
            if (velocity_mode)
            {
                wake = std::fabs(axis_value * d) > 0.00001f;
                // Here the command decides whether the sound runs, replacing the measured test
                // above; loudness still comes from the measured travel.
                moving = std::fabs(axis_value) > 0.01f;
                axis_value = std::clamp(finite_or_zero(axis_value), -1.0f, 1.0f);
                // The limit applies after gearing: a top speed of 40 at full axis with multiplier
                // 2 is 20, cut to 10. Gearing trades this speed for the force multiplied in below.
                const float w = limited_speed(max_speed * axis_value / g_ratio);
                if (joint != nullptr)
                    scene->set_constraint_slider_power(joint, true, max_force * g_ratio * d * e, w);
                // Charge is drawn for the commanded speed, even when the slider is blocked or has
                // no joint: 10 m/s costs 0.1.
                electric_slot_draw(electric, std::fabs(w) * 0.01f);
            }
            else
            {
                // Two-button sliders ignore the eased axis. Holding both buttons cancels out, and
                // with neither held the motor stays on at speed 0, so it resists movement.
                if ((flags & flag_two_button) != 0)
                {
                    tick_flags[0] = input_bool_0.value ? 1 : 0;
                    tick_flags[1] = input_bool_1.value ? 1 : 0;
                    if (input_bool_0.value || input_bool_1.value)
                        wake = d > 0.0f;
                    if (input_bool_0.value)
                        g -= input_velocity * s * e;
                    if (input_bool_1.value)
                        g += input_velocity * s * e;
                }
                else
                {
                    // A slider without travel holds where it is.
                    const float along = r > 0.0f ? p / (r * 0.5f) : axis_value;
                    // Speed is proportional to the error between target and position, both as
                    // fractions of half the travel. With r = 2 and p = 0.5, `along` is 0.5; a
                    // target of 0.6 gives 1 before the limit. std::clamp needs input_velocity to
                    // be 0 or more.
                    g = std::clamp((axis_value - along) * 10.0f, -input_velocity, input_velocity);
                    moving = std::fabs(g) > 0.01f;
                    has_wake_target = true;
                    wake_target = axis_value;
                }
                g = finite_or_zero(g);
                if (joint != nullptr)
                    scene->set_constraint_slider_power(joint, true, max_force * g_ratio * d,
                                                       max_speed * g / g_ratio);
                electric_slot_draw(electric, std::fabs(max_speed * g) * 0.01f);
            }
        }
        else if ((flags & flag_spring) != 0)
        {
            // The force grows with the distance from -0.5: nothing there, 50000 at 0 and 100000 at
            // 0.5, each times `d`. Only the direction depends on the axis and on reversal.
            if (joint != nullptr)
                scene->set_constraint_slider_power(joint, true, std::fabs(p + 0.5f) * 100000.0f * d,
                                                   definition->constraint_axis != 0 ? s : -s);
        }
        else if ((flags & flag_oil_rig) != 0)
        {
            // The position kept here is what update turns into the stroke fraction for the oil
            // flow.
            pump_prev_position = pump_position;
            pump_position = p;
            if (joint != nullptr)
                scene->set_constraint_slider_power(joint, true, 10000.0f, -1.0f);
        }
        else if (joint != nullptr)
            scene->set_constraint_slider_power(joint, false, 0.0f, 0.0f);
        if (output_float_0.node != nullptr)
            output_float_0.value = p * s;
    }
    else if (definition->constraint_type == 0)
    {
        const float a = constraint != nullptr ? finite_or_zero(constraint->get_value()) : prev_rotation;
        const float delta = wrap_angle(a - prev_rotation);
        // Rebuilds the total as whole turns plus the joint's own angle, so rounding errors cannot
        // pile up. Going from 3.1 to -3.1 with a total of 3.1, the sum rounds to one turn and the
        // total becomes about 3.183.
        total_rotation = std::round((total_rotation + delta - a) / two_pi) * two_pi + a;
        if (!std::isfinite(total_rotation))
            total_rotation = a;
        prev_rotation = a;
        volume = std::clamp((std::fabs(delta) - 0.0001f) / 0.1f, 0.0f, 1.0f);
        pitch = std::clamp(std::fabs(delta) / 0.1f + 0.3f, 0.0f, 1.0f);
        moving = std::fabs(delta) > 0.0001f;
        // Unlike a slider, which still drives at half force when damaged once, a hinge loses its
        // drive at the first damage and falls through to the lock branch.
        if (damage == 0 && motorised)
        {
            axis_value += (command * s - axis_value) * e;
            axis_value = finite_or_zero(axis_value);
            if (velocity_mode)
            {
                wake = std::fabs(axis_value * d) > 0.00001f;
                // This is in turns per second, hence the factor two_pi when it goes to the hinge.
                // Force rises with the square of the gear multiplier: 4 gives a quarter of the
                // speed and 16 times the force.
                const float t = limited_speed(max_speed * axis_value / g_ratio);
                if (joint != nullptr)
                    scene->set_constraint_hinge_power(joint, true, max_force * g_ratio * g_ratio * d * e, t * two_pi);
                electric_slot_draw(electric, std::fabs(t * two_pi) * 0.1f * max_force_scalar);
            }
            else
            {
                // The range is in whole turns centred on 0, so a range of 0.5 at full axis targets
                // a quarter turn, pi / 2.
                const float theta = r * 0.5f * two_pi * axis_value;
                const float g = finite_or_zero(std::clamp((theta - a) * 10.0f, -input_velocity, input_velocity));
                if (joint != nullptr)
                    scene->set_constraint_hinge_power(joint, true, max_force * g_ratio * g_ratio * d,
                                                      max_speed * g / g_ratio);
                has_wake_target = true;
                wake_target = theta;
                electric_slot_draw(electric, std::fabs(g) * 0.01f);
            }
            // Reported in turns. Velocity mode counts past a full turn, so three half turns read
            // 1.5; position mode reports the joint's current angle.
            if (output_float_0.node != nullptr)
                output_float_0.value = (velocity_mode ? total_rotation : a) / two_pi * s;
        }
        else
        {
            // Damaged or undriven, the first button holds the hinge where it is.
            const uint8_t locked = input_bool_0.value ? 1 : 0;
            // Only a change of the lock wakes the bodies, so holding the button does not keep them
            // awake. tick_flags[0] remembers the last state for this comparison.
            if (locked != tick_flags[0] && d > 0.0f)
                wake = true;
            tick_flags[0] = locked;
            if (joint != nullptr)
                scene->set_constraint_hinge_power(joint, locked != 0, locked != 0 ? max_force * d : 0.0f, 0.0f);
        }
    }

    if (scene != nullptr && wake)
    {
        if (parent_object != nullptr)
            scene->activate(parent_object);
        if (child_object != nullptr)
            scene->activate(child_object);
    }
    // Position modes pass their target here instead of setting `wake`. Each body has its own entry
    // in shared_values, so the two must not share one.
    if (scene != nullptr && has_wake_target)
    {
        if (parent_object != nullptr)
            scene->set_activate_threshold(parent_object, wake_target, shared_values[0]);
        if (child_object != nullptr)
            scene->set_activate_threshold(child_object, wake_target, shared_values[1]);
    }

    update_joint_sound(args, sound, moving, e * volume, pitch);
}

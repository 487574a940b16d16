#include "game/vehicle/components/wheel/c_scene_vehicle_component_wheel.h"

#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The wheel's drive and brake: the hinge's turn since the last tick is offered to the torque
// network, and the network's speed (less the brake) drives the hinge motor.

namespace
{

constexpr float inertia_factor_revision_1 = 0.175f;
constexpr float inertia_factor = 0.05f;
constexpr float full_brake_impulse = 10000.0f;
constexpr float impulse_per_torque = 1000.0f;
constexpr float ticks_per_second = 60.0f;

// The angle's change wrapped into -pi..pi, so a turn past the seam counts as the short way.
float wrapped_delta(float angle, float previous)
{
    const float pi = std::numbers::pi_v<float>;
    float delta = angle - previous;
    if (delta > pi)
        delta -= 2.0f * pi;
    else if (delta < -pi)
        delta += 2.0f * pi;
    return delta;
}

} // namespace

void c_scene_vehicle_component_wheel::post_update(const vehicle_component_post_update_args& args)
{
    is_on = input_bool.value && damage == 0;
    // The handbrake brakes even a damaged wheel.
    float brake = 1.0f;
    if (!input_bool.value)
        brake = std::isfinite(input_float.value) ? std::clamp(input_float.value, 0.0f, 1.0f) : 0.0f;

    if (hinge == nullptr || args.scene == nullptr || definition == nullptr)
        return;
    const float sign = drive_flip ? -1.0f : 1.0f;
    const float angle = hinge->get_value();
    const float delta = wrapped_delta(angle, prev_rotation);
    prev_rotation = angle;
    float speed = delta * ticks_per_second * sign;

    float torque = 0.0f;
    if (input_torque.island != nullptr)
    {
        input_torque.mass = definition->mass * (is_revision_1() ? inertia_factor_revision_1 : inertia_factor);
        input_torque.demand = speed;
        speed = input_torque.flow;
        torque = input_torque.island_mass;
    }

    rotation_speed = (1.0f - brake) * speed;
    const float max_impulse = (full_brake_impulse - impulse_per_torque * torque) * brake + impulse_per_torque * torque;
    args.scene->set_constraint_hinge_power(hinge, true, max_impulse, rotation_speed * sign);

    const float drive = input_torque.island != nullptr ? input_torque.flow : 0.0f;
    wheel_wake_on_change(wake_inputs, {brake, steering_rotation, drive}, *args.scene, args.physics_object, sphere);
}

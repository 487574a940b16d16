// The gyro's controller, once a tick on every peer: its fault cycle, its power, the inputs
// latched, the body's local velocities, and the corrections and throttle.

#include "engine/foundation/math/mm_mat3.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/logic/intermittent_fault.h"
#include "game/vehicle/components/gyro/c_scene_vehicle_component_gyro.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float max_axis = 1.0f;
constexpr float max_climb_command = 4.0f;
constexpr float max_attitude_target = 0.1f;
// Vertical speed per unit of the w command, m/s.
constexpr float climb_per_unit = 10.0f;

// An input that is not a number counts as 0.
float latched(float value, float limit)
{
    return std::isfinite(value) ? std::clamp(value, -limit, limit) : 0.0f;
}

} // namespace

void c_scene_vehicle_component_gyro::update(const vehicle_component_update_args& args)
{
    if (damage == 1)
    {
        if (!intermittent_fault_works(damage_counter, damage_phase))
            return;
    }
    else if (damage >= 2)
    {
        clear_outputs();
        return;
    }
    if (electric_slot_draw(electric, power_draw) <= electric_charge_powered_fraction)
    {
        clear_outputs();
        return;
    }

    const float x = latched(input_x_value.value, max_axis);
    const float y = latched(input_y_value.value, max_axis);
    const float z = latched(input_z_value.value, max_axis);
    const float w = latched(input_w_value.value, max_climb_command);
    axis_value = {x, y, z, w};

    // The body's axes in world space, one a column; its inverse takes world vectors to
    // the body's own axes.
    mm_mat3 axes;
    mm_vec3 linear{};
    mm_vec3 angular{};
    if (const mm_physics_scene_object* object = args.physics_object)
    {
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                axes.m[column * 3 + row] = float(object->transform.m[column * 4 + row]);
        linear = object->linear_velocity;
        angular = object->angular_velocity;
    }
    const mm_vec3 vl = math_mat3_inverse_mul_vec3(axes, linear);
    const mm_vec3 wl = math_mat3_inverse_mul_vec3(axes, angular);

    if (definition == nullptr || definition->gyro_type == gyro_basic)
    {
        float e = x;
        float d = y - wl.x;
        if (input_bool_value.node != nullptr && input_bool_value.value)
        {
            const mm_vec3& p = vel_value;
            const float tx = axes.m[1];
            const float tz = axes.m[7];
            const float k = std::clamp(-((x - vl.x) * 0.1f - (vl.x - p.x)), -max_attitude_target, max_attitude_target);
            const float l = std::clamp(-((y - vl.z) * 0.1f - (vl.z - p.z)), -max_attitude_target, max_attitude_target);
            e = x - 2.0f * (k - tx);
            d = y - 2.0f * (l - tz) - wl.x;
        }
        const float f = 2.0f * z - wl.y;
        output_x_value.value = std::clamp((wl.z + e) * delta_damping.x, -1.0f, 1.0f);
        output_y_value.value = std::clamp(2.0f * d * delta_damping.y, -1.0f, 1.0f);
        output_z_value.value = std::clamp(f * delta_damping.z, -1.0f, 1.0f);
        const float t = std::clamp((climb_per_unit * w - vl.y) * 0.5f + 0.5f, 0.0f, 1.0f);
        output_w_value.value = throttle_min + (throttle_max - throttle_min) * t;
    }
    vel_value = vl;
}

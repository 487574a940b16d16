/*
 * Derives the motion sensors' readings from the block's world position and velocity and the body's
 * angular velocity. step_motion takes one velocity and one facing axis for the tick and branches
 * on the type; several sensors keep their last reading in input_float_1_val and write the port
 * only on a change. step_physics_sensor fills a composite output with 17 channels. Directions go
 * through get_world_axis, which adds the block's mirroring, and angles leave as turns except for
 * three Euler angles.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include <cmath>

namespace
{

constexpr float two_pi = 6.2831855f;
constexpr float sensor_demand = 0.0001f;

// Writes the value when it differs from the remembered one.
void write_cached(float value, float& remembered, c_vehicle_logic_slot_output_f32& port)
{
    // NaN differs even from itself, so it always passes this test and goes through
    // math_float_or_zero.
    if (value == remembered)
        return;
    remembered = value;
    port.value = math_float_or_zero(value);
}

// The signed angle of the axis's horizontal part from world +z, in turns; an upright axis
// counts as pointing along +z.
float heading_of(const mm_vec3& axis)
{
    float x = axis.x;
    float z = axis.z;
    // Within about 1.8 degrees of upright the horizontal part is so short that a slight wobble
    // would swing the heading right round, so it is fixed at 0.
    if (x * x + z * z < 0.001f)
    {
        x = 0.0f;
        z = 1.0f;
    }
    const float length = std::sqrt(x * x + z * z);
    mm_vec2 flat = length > 0.0f ? mm_vec2{x / length, z / length} : mm_vec2{1.0f, 0.0f};
    return math_vec2_signed_angle({0.0f, 1.0f}, flat) / two_pi;
}

} // namespace

mm_vec3 c_scene_vehicle_component_logic_gate::get_world_axis(const component_world_point& point,
                                                             const mm_vec3& local) const
{
    // The signs are applied in the block's own axes, before the rotation: on a block mirrored in
    // y, (0, 1, 0) goes in as (0, -1, 0). With no definition nothing is flipped.
    const mm_vec3_s32 signs = definition != nullptr ? definition->get_mirror_signs() : mm_vec3_s32{1, 1, 1};
    return point.to_world({local.x * float(signs.x), local.y * float(signs.y), local.z * float(signs.z)});
}

void c_scene_vehicle_component_logic_gate::step_motion(e_logic_gate_type type,
                                                       const vehicle_component_update_args& args)
{
    const component_world_point point = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    const mm_vec3 u = point.velocity;
    const mm_vec3 facing = get_world_axis(point, {0.0f, 1.0f, 0.0f});
    switch (type)
    {
    case logic_gate_altimeter:
        write_cached(float(point.position.y), input_float_1_val, output_float_1);
        break;
    case logic_gate_linear_speed_sensor:
    {
        float s = 0.0f;
        // With a velocity of (3, 4, 0) mode 0 gives 5, mode 2 gives 3 and mode 3 gives 4. Modes 1
        // and 3 keep a sign, and an unknown mode reads 0.
        switch (lss_mode)
        {
        case 0:
            s = std::sqrt(math_vec3_dot(u, u));
            break;
        case 1:
            s = math_vec3_dot(u, facing);
            break;
        case 2:
            s = std::sqrt(u.x * u.x + u.z * u.z);
            break;
        case 3:
            s = u.y;
            break;
        default:
            break;
        }
        write_cached(s, input_float_1_val, output_float_1);
        break;
    }
    case logic_gate_rotation_sensor:
        // 0.25 with the axis straight up, 0 level and -0.25 straight down. The bounds keep
        // rounding from taking asin outside its range, where it gives NaN.
        output_float_1.value = math_float_or_zero(std::asin(std::fmax(-1.0f, std::fmin(1.0f, facing.y))) / two_pi);
        break;
    case logic_gate_accelerometer:
        // Measures nothing: it shows the remembered value.
        output_float_1.value = math_float_or_zero(input_float_1_val);
        break;
    case logic_gate_angular_speed_sensor:
    {
        const mm_vec3 w = args.physics_object != nullptr ? args.physics_object->angular_velocity : mm_vec3{};
        const float speed = math_vec3_dot(w, facing);
        // The remembered value stays in radians and the port gets turns, so the comparison has to
        // come before the division: a speed of two pi is put out as 1.
        if (speed != input_float_1_val)
        {
            input_float_1_val = speed;
            output_float_1.value = math_float_or_zero(speed / two_pi);
        }
        break;
    }
    case logic_gate_compass_sensor:
        input_bool_1_val = input_bool_1.value;
        // The input decides on the glow and its power draw. The heading is written either way.
        if (input_bool_1_val)
            electric_slot_draw(input_electric, sensor_demand);
        output_float_1.value = math_float_or_zero(heading_of(get_world_axis(point, {1.0f, 0.0f, 0.0f})));
        break;
    case logic_gate_physics_sensor:
        step_physics_sensor(point, args);
        break;
    default:
        break;
    }
}

void c_scene_vehicle_component_logic_gate::step_physics_sensor(const component_world_point& point,
                                                               const vehicle_component_update_args& args)
{
    const mm_vec3 x_axis = get_world_axis(point, {1.0f, 0.0f, 0.0f});
    const mm_vec3 y_axis = get_world_axis(point, {0.0f, 1.0f, 0.0f});
    const mm_vec3 z_axis = get_world_axis(point, {0.0f, 0.0f, 1.0f});
    const mm_vec3 w = args.physics_object != nullptr ? args.physics_object->angular_velocity : mm_vec3{};
    const mm_vec3 u = point.velocity;
    // Shifts the numbering to start at one: channel[1] is values[0] and channel[17] is values[16].
    // Index 0 is not to be used.
    float* channel = output_composite.edit_value().values - 1;

    // Power decides on the position channels alone; the remaining ones are filled without it.
    const bool powered = electric_slot_draw(input_electric, sensor_demand) > electric_charge_powered_fraction;
    channel[1] = powered ? float(point.position.x) : 0.0f;
    channel[2] = powered ? float(point.position.y) : 0.0f;
    channel[3] = powered ? float(point.position.z) : 0.0f;

    // The block's own world transform, unmirrored, gives the angles.
    mm_mat4_f64 block;
    const mm_vec3 columns[3] = {point.to_world({1.0f, 0.0f, 0.0f}), point.to_world({0.0f, 1.0f, 0.0f}),
                                point.to_world({0.0f, 0.0f, 1.0f})};
    for (int c = 0; c < 3; ++c)
    {
        block.m[c * 4 + 0] = columns[c].x;
        block.m[c * 4 + 1] = columns[c].y;
        block.m[c * 4 + 2] = columns[c].z;
    }
    math_mat4_f64_translation(block) = point.position;
    double angle_y = 0.0;
    double angle_x = 0.0;
    double angle_z = 0.0;
    math_mat4_f64_to_euler(block, angle_y, angle_x, angle_z);
    // The conversion hands back y, x, z, while the channels run x, y, z.
    channel[4] = float(angle_x);
    channel[5] = float(angle_y);
    channel[6] = float(angle_z);

    channel[7] = math_float_or_zero(math_vec3_dot(u, x_axis));
    channel[8] = math_float_or_zero(math_vec3_dot(u, y_axis));
    channel[9] = math_float_or_zero(math_vec3_dot(u, z_axis));
    // The angular velocity stays in world axes, unlike the linear velocity above, which is
    // projected onto the block's mirrored axes.
    channel[10] = math_float_or_zero(w.x / two_pi);
    channel[11] = math_float_or_zero(w.y / two_pi);
    channel[12] = math_float_or_zero(w.z / two_pi);
    channel[13] = math_float_or_zero(std::sqrt(math_vec3_dot(u, u)));
    channel[14] = math_float_or_zero(std::sqrt(math_vec3_dot(w, w)) / two_pi);
    // The tilt of the block's z axis against the horizon, then that of its x axis, both from -0.25
    // to 0.25 turns.
    channel[15] = std::asin(std::fmax(-1.0f, std::fmin(1.0f, z_axis.y))) / two_pi;
    channel[16] = std::asin(std::fmax(-1.0f, std::fmin(1.0f, x_axis.y))) / two_pi;
    // Taken from the z axis, whereas the compass sensor uses the x axis, so the two readings
    // differ on the same block.
    channel[17] = heading_of(z_axis);
}

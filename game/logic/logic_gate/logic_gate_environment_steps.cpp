/*
 * Runs one tick of the sensors that read the surroundings and writes the result to the block's
 * output ports. step_environment finds the block's world position and velocity, then branches on
 * the type; where the world or the part it needs is absent, the reading falls back to zero or
 * keeps its last target. step_wind also uses output_float_2 and output_float_val as state from
 * tick to tick, and the drawing code takes them as the vane's angle and the rotor's spin.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/world/c_vehicle_world_clock.h"
#include "game/vehicle/world/c_vehicle_world_environment.h"
#include "game/vehicle/world/c_vehicle_world_weather.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float two_pi = 6.2831855f;
constexpr float sensor_demand = 0.0001f;
// The probe samples the world on every sixteenth world tick.
constexpr uint32_t temperature_sample_ticks = 16;

float wrap_half_turn(float turns)
{
    // Corrects by one turn at most, so the input must lie within 1.5 turns of zero. 0.7 becomes
    // -0.3.
    if (turns < -0.5f)
        return turns + 1.0f;
    if (turns > 0.5f)
        return turns - 1.0f;
    return turns;
}

} // namespace

void c_scene_vehicle_component_logic_gate::step_environment(e_logic_gate_type type,
                                                            const vehicle_component_update_args& args)
{
    const vehicle_world* world = args.world;
    const component_world_point point = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    switch (type)
    {
    case logic_gate_humidity_sensor:
    case logic_gate_rain_sensor:
    {
        float rain = 0.0f;
        float humidity = 0.0f;
        if (world != nullptr && world->weather != nullptr)
        {
            // Sampled at the body's origin.
            const mm_vec3_f64 origin = args.physics_object != nullptr
                                           ? math_mat4_f64_translation(args.physics_object->get_transform())
                                           : mm_vec3_f64{};
            world->weather->sample_rain_and_humidity(origin, rain, humidity);
        }
        output_float_1.value = math_float_or_zero(type == logic_gate_rain_sensor ? rain : humidity);
        break;
    }
    case logic_gate_wind_sensor:
        step_wind(point, args.wind_velocity);
        break;
    case logic_gate_clock:
    {
        input_bool_1_val = input_bool_1.value;
        float day = 0.0f;
        // The test for zero guards the division. Tick 6000 of a 24000-tick day gives 0.25.
        if (world != nullptr && world->clock != nullptr && world->clock->get_ticks_per_day() != 0)
            day = float(world->clock->get_tick_of_day()) / float(world->clock->get_ticks_per_day());
        output_float_1.value = math_float_or_zero(day);
        // The input switches the glow and its power draw. The result of the draw isn't used, so
        // the time is put out with or without power.
        if (input_bool_1_val)
            electric_slot_draw(input_electric, sensor_demand);
        break;
    }
    case logic_gate_temperature_probe:
    {
        output_float_1.value = 0.0f;
        // Leaves the output at 0 and the blend untouched, so an undamaged probe carries on from
        // its earlier reading.
        if (damage != 0)
            break;
        sensing_state& state = sensing_for_write();
        c_math_blend_value<float>& temperature_blend = state.temperature_blend;
        // The target changes on sampling ticks, but the blend is updated on each undamaged step. A
        // compartment's own temperature takes precedence over the environment's.
        if (world != nullptr && world->clock != nullptr &&
            world->clock->get_tick_total() % temperature_sample_ticks == 0)
        {
            if (state.compartment != nullptr)
                temperature_blend.set_target(state.compartment->contents.temp);
            else if (world->environment != nullptr)
                temperature_blend.set_target(world->environment->get_temperature(point.position));
        }
        temperature_blend.update();
        output_float_1.value = temperature_blend.get();
        break;
    }
    case logic_gate_impact_sensor:
    {
        mm_vec3 jump;
        mm_vec3& previous_point_velocity = sensing_for_write().previous_point_velocity;
        // The change in velocity since the last tick, not the speed: steady motion gives zero at
        // any speed. The velocity is stored during the starting delay too, so the first real
        // comparison has a valid predecessor.
        math_vec3_sub(jump, point.velocity, previous_point_velocity);
        previous_point_velocity = point.velocity;
        output_bool.value =
            ticks_since_start > 60 && std::sqrt(math_vec3_dot(jump, jump)) > tuning().impact_sensor_threshold.value;
        break;
    }
    case logic_gate_radiation_detector:
        output_float_1.value = 0.0f;
        if (damage == 0 && world != nullptr && world->environment != nullptr)
            output_float_1.value = world->environment->get_radiation(point.position, sensing().compartment);
        break;
    case logic_gate_pressure_sensor:
        // Without its plunger slider the sensor stays off.
        output_bool.value = is_plunger_pressed();
        break;
    default:
        break;
    }
}

void c_scene_vehicle_component_logic_gate::step_wind(const component_world_point& point, const mm_vec3& wind)
{
    const mm_vec3 up = point.to_world({0.0f, 1.0f, 0.0f});
    const mm_vec3 forward = point.to_world({0.0f, 0.0f, 1.0f});
    const mm_vec3 right = point.to_world({1.0f, 0.0f, 0.0f});
    mm_vec3 relative;
    // Wind as felt on the block: moving at 10 through still air reads as 10.
    math_vec3_sub(relative, wind, point.velocity);
    const float along_up = math_vec3_dot(relative, up);
    const mm_vec3 flat{relative.x - up.x * along_up, relative.y - up.y * along_up, relative.z - up.z * along_up};
    const float speed = std::sqrt(math_vec3_dot(flat, flat));
    output_float_1.value = math_float_or_zero(speed);
    // Written as a negation so that NaN returns here as well. In still air there is no direction
    // to divide out, and the vane and rotor keep their positions.
    if (!(speed > 0.01f))
        return;
    const mm_vec3 direction{flat.x / speed, flat.y / speed, flat.z / speed};
    // Rounding can push the product just past 1, where acos gives NaN. acos has no sign, so the
    // right axis supplies it.
    float angle = std::acos(std::clamp(math_vec3_dot(direction, forward), -1.0f, 1.0f));
    if (math_vec3_dot(direction, right) < 0.0f)
        angle = -angle;
    // The vane's spin, drawn with the block.
    output_float_val += speed * 0.02f;
    if (output_float_val > two_pi)
        output_float_val -= two_pi;
    // Takes the short way round: from -0.45 to 0.45 the difference of 0.9 becomes -0.1.
    const float gap = wrap_half_turn(angle / two_pi - output_float_2.value);
    // The share of the gap closed per tick: a quarter at a speed of 25, the whole of it from 100
    // up.
    const float k = std::clamp(speed / 100.0f, 0.0f, 1.0f);
    output_float_2.value = math_float_or_zero(wrap_half_turn(output_float_2.value + k * gap));
}

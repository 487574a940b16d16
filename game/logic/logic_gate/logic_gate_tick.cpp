/*
 * Runs one gate for one tick: advances its start counter, decides whether damage lets it work,
 * then hands it to the step method for its type. A gate stopped by damage has its outputs cleared
 * and runs no step, so the state its step keeps stands still until it works again. The GPS is the
 * exception that is computed right here, from the physics object's transform.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/logic/intermittent_fault.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

namespace
{

constexpr float gps_demand = 0.0001f;

} // namespace

// Clears the bool and float ports so that connected components do not go on seeing the last good
// values. The torque, audio and composite outputs and the remembered values are left alone. update
// calls this on each tick that damage stops the gate.
void c_scene_vehicle_component_logic_gate::write_off_outputs()
{
    output_bool.value = false;
    output_bool_2.value = false;
    output_float_1.value = 0.0f;
    output_float_2.value = 0.0f;
    output_float_3.value = 0.0f;
    output_float_4.value = 0.0f;
    // A broken or faulting jammer stops jamming; else it would jam for as long as it stays broken.
    jammer_active = false;
}

void c_scene_vehicle_component_logic_gate::update(const vehicle_component_update_args& args)
{
    // Stops at the limit instead of wrapping round, and counts before the damage test, so ticks
    // spent broken count too.
    if (ticks_since_start < ticks_since_start_limit)
        ++ticks_since_start;
    // Damage of 2 or more stops the gate outright. At damage 1 the intermittent fault decides tick
    // by tick, and the order of the tests means it is asked only then.
    if (damage >= 2 || (damage == 1 && !intermittent_fault_works(damage_counter, intermittent_phase)))
    {
        write_off_outputs();
        return;
    }

    const e_logic_gate_type type = get_logic_type();
    // A type not listed here gets no step, and its ports keep their values. The step methods
    // switch on the type again with defaults of their own, so adding a type to a group may need a
    // case there too: step_gates would treat an unknown one as an and gate.
    switch (type)
    {
    case logic_gate_and:
    case logic_gate_or:
    case logic_gate_xor:
    case logic_gate_not:
    case logic_gate_bool_constant:
    case logic_gate_light_point_sensor:
        step_gates(type);
        break;
    case logic_gate_float_threshold:
    case logic_gate_float_less_than:
    case logic_gate_float_greater_than:
    case logic_gate_float_switch_output:
    case logic_gate_float_switch_input:
    case logic_gate_float_add:
    case logic_gate_float_subtract:
    case logic_gate_float_invert:
    case logic_gate_float_multiply:
    case logic_gate_float_clamp:
    case logic_gate_float_modulo:
    case logic_gate_divide:
    case logic_gate_abs:
    case logic_gate_float_constant:
        step_arithmetic(type);
        break;
    case logic_gate_sin:
    case logic_gate_exponent:
        step_function_of_one(type);
        break;
    case logic_gate_function:
        step_expression();
        break;
    case logic_gate_up_down:
    case logic_gate_push_to_toggle:
    case logic_gate_blink:
    case logic_gate_bool_delay:
    case logic_gate_capacitor:
    case logic_gate_sr_latch:
    case logic_gate_jk_flipflop:
    case logic_gate_memory_register:
    case logic_gate_counter:
    case logic_gate_ping_pong_counter:
    case logic_gate_pid_controller:
    case logic_gate_rail_junction:
        step_memory(type, args);
        break;
    case logic_gate_altimeter:
    case logic_gate_linear_speed_sensor:
    case logic_gate_rotation_sensor:
    case logic_gate_accelerometer:
    case logic_gate_angular_speed_sensor:
    case logic_gate_compass_sensor:
    case logic_gate_physics_sensor:
        step_motion(type, args);
        break;
    case logic_gate_humidity_sensor:
    case logic_gate_rain_sensor:
    case logic_gate_wind_sensor:
    case logic_gate_clock:
    case logic_gate_temperature_probe:
    case logic_gate_impact_sensor:
    case logic_gate_radiation_detector:
    case logic_gate_pressure_sensor:
        step_environment(type, args);
        break;
    case logic_gate_distance_sensor:
        step_distance_sensor(args);
        break;
    case logic_gate_radar:
        step_radar(args);
        break;
    case logic_gate_radar_detector:
    case logic_gate_transponder:
    case logic_gate_transponder_locator:
    case logic_gate_player_sensor:
    case logic_gate_mic:
    case logic_gate_speaker:
    case logic_gate_sonar_jammer:
        step_signal(type, args);
        break;
    case logic_gate_gps:
    {
        float x = 0.0f;
        float z = 0.0f;
        // The draw stands first in the condition, so the GPS uses charge even without a physics
        // object. If either test fails, both coordinates go out as 0, not as the last position.
        if (electric_slot_draw(input_electric, gps_demand) > electric_charge_powered_fraction &&
            args.physics_object != nullptr)
        {
            // The gate's position within the body is carried into the world in double precision
            // and narrowed to float only at the end, which limits rounding far from the origin.
            const mm_vec3 p = get_body_position(args.center_of_mass);
            const mm_vec3_f64 world =
                math_mat4_f64_transform_point(args.physics_object->get_transform(), {p.x, p.y, p.z});
            x = float(world.x);
            z = float(world.z);
        }
        // The outputs are world x and world z; the height, y, is not given.
        output_float_1.value = math_float_or_zero(x);
        output_float_2.value = math_float_or_zero(z);
        break;
    }
    default:
        // The torque add and torque meter have no step.
        break;
    }
}

/*
 * Runs one tick of the gates whose output depends on earlier ticks. step_memory copies the inputs,
 * compares them with the remembered ones where a gate reacts to changes, and updates state kept in
 * fields that the types share, such as timer, output_bool_val and output_float_val. The counters
 * keep their running value in the output port itself. The rail junction has its own step, which
 * searches for a node once and then toggles its switch.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/logic/nodes/microprocessor_duration_ticks.h"
#include "game/vehicle/world/c_vehicle_world_rails.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>

namespace
{

// Junction nodes join at least three track ends.
constexpr uint32_t junction_link_count = 3;
// The square of 30, compared with squared distances so that no root is needed.
constexpr double junction_reach_squared = 900.0;

} // namespace

void c_scene_vehicle_component_logic_gate::step_memory(e_logic_gate_type type, const vehicle_component_update_args& args)
{
    const bool b1 = input_bool_1.value;
    const bool b2 = input_bool_2.value;
    const float f1 = input_float_1.value;
    switch (type)
    {
    case logic_gate_up_down:
    {
        input_bool_1_val = b1;
        input_bool_2_val = b2;
        input_float_1_val = f1;
        const tuning_settings& lever = tuning();
        const float low = lever.min_lever_value.value;
        const float high = lever.max_lever_value.value;
        // The change per tick. With limits of 0 and 1 and a sensitivity of 1 it is 1/60, so full
        // travel takes 60 ticks.
        const float step = (high - low) * sensitivity / 60.0f;
        float t = output_float_val;
        if (b1)
            t = output_float_val + step;
        if (b2)
            t = t - step;
        // Both buttons together cancel out, and the number input adds its own share of a step. The
        // port is written only when the clamped value moves.
        const float v = std::min(std::max(f1 * step + t, low), high);
        if (v != output_float_val)
        {
            output_float_val = v;
            output_float_1.value = math_float_or_zero(v);
        }
        break;
    }
    case logic_gate_push_to_toggle:
        // Acts on the change from off to on. Without the remembered input a held button would flip
        // the output on each tick.
        if (b1 != input_bool_1_val)
        {
            input_bool_1_val = b1;
            if (b1)
                output_bool.value = !output_bool.value;
        }
        break;
    case logic_gate_blink:
    {
        // The on time comes from the second scalar and the off time from the first. With 3 on and
        // 2 off, the timer shows 0, 1 and 2 lit, 3 and 4 dark, then returns to 0. Any input change
        // restarts it, so a blink begins with the lit part.
        const uint32_t on = microprocessor_duration_ticks(timer_scalar_2);
        const uint32_t off = microprocessor_duration_ticks(timer_scalar_1);
        if (b1 != input_bool_1_val)
        {
            input_bool_1_val = b1;
            timer = 0;
        }
        else if (++timer >= uint64_t(on) + off)
            timer = 0;
        output_bool.value = input_bool_1_val && timer < on;
        break;
    }
    case logic_gate_bool_delay:
    {
        // A change restarts the wait, so a pulse shorter than the delay never reaches the output.
        // With a delay of 3 the value passes on the third tick after the change; the timer then
        // stays at 3 and the port isn't written again.
        const uint32_t delay = microprocessor_duration_ticks(timer_scalar_1);
        if (b1 != input_bool_1_val)
        {
            input_bool_1_val = b1;
            timer = 0;
        }
        else if (timer < delay && ++timer == delay)
            output_bool.value = input_bool_1_val;
        break;
    }
    case logic_gate_capacitor:
    {
        const uint32_t charge = microprocessor_duration_ticks(timer_scalar_1);
        const uint32_t discharge = microprocessor_duration_ticks(timer_scalar_2);
        // Either edge clears both timers, so a partial charge is lost as soon as the input drops.
        if (b1 != input_bool_1_val)
        {
            input_bool_1_val = b1;
            timer = 0;
            timer_2 = 0;
        }
        if (output_bool_val)
        {
            if (input_bool_1_val)
                timer_2 = 0;
            else
            {
                if (timer_2 == discharge)
                    output_bool_val = false;
                ++timer_2;
            }
        }
        else if (input_bool_1_val)
        {
            // Tested before counting. With a charge of 3 the timer is 0, 1 and 2 on the first
            // three ticks, and the output comes on with the fourth. Discharging counts the same
            // way in timer_2.
            if (timer == charge)
                output_bool_val = true;
            ++timer;
        }
        output_bool.value = output_bool_val;
        break;
    }
    case logic_gate_sr_latch:
    {
        const bool old1 = input_bool_1_val;
        const bool old2 = input_bool_2_val;
        input_bool_1_val = b1;
        input_bool_2_val = b2;
        if (b1 == old1 && b2 == old2)
            break;
        // Reset is tested first, so it wins when both inputs are on.
        if (b2)
            output_bool_val = false;
        else if (b1)
            output_bool_val = true;
        else
            break;
        output_bool.value = output_bool_val;
        output_bool_2.value = !output_bool_val;
        break;
    }
    case logic_gate_jk_flipflop:
    {
        const bool old1 = input_bool_1_val;
        const bool old2 = input_bool_2_val;
        input_bool_1_val = b1;
        input_bool_2_val = b2;
        // A change of either input acts as the clock. With the first held, switching the second on
        // toggles the state, and switching it off sets the state to true.
        if (b1 == old1 && b2 == old2)
            break;
        if (b1 && b2)
            output_bool_val = !output_bool_val;
        else if (b1)
            output_bool_val = true;
        else if (b2)
            output_bool_val = false;
        output_bool.value = output_bool_val;
        output_bool_2.value = !output_bool_val;
        break;
    }
    case logic_gate_memory_register:
    {
        input_bool_1_val = b1;
        input_bool_2_val = b2;
        input_float_1_val = f1;
        float v = output_float_val;
        if (b1)
        {
            output_float_val = f1;
            v = f1;
        }
        // Tested after the store, so the reset value wins when both are on. Neither input waits
        // for an edge: while held, the store follows the number input.
        if (b2)
        {
            v = property_output_float_val.value;
            output_float_val = v;
        }
        output_float_1.value = math_float_or_zero(v);
        break;
    }
    case logic_gate_counter:
        input_float_1_val = f1;
        output_float_1.value = math_float_or_zero(output_float_1.value + f1);
        break;
    case logic_gate_ping_pong_counter:
    {
        input_float_1_val = f1;
        // Passing a limit clamps the value and reverses the direction. From 0.8 with an input of
        // 0.4 the sum of 1.2 becomes 1, and the next tick gives 0.6.
        float v = float(counter_direction) * f1 + output_float_1.value;
        if (v > 1.0f)
        {
            counter_direction = -1;
            v = 1.0f;
        }
        else if (v < -1.0f)
        {
            counter_direction = 1;
            v = -1.0f;
        }
        output_float_1.value = math_float_or_zero(v);
        break;
    }
    case logic_gate_pid_controller:
    {
        input_float_1_val = f1;
        input_float_2_val = input_float_2.value;
        input_bool_1_val = b1;
        if (!b1)
        {
            pid_controller_error = 0.0f;
            pid_controller_prev_error = 0.0f;
            input_bool_2_val = false;
            output_float_1.value = 0.0f;
            break;
        }
        const float e = input_float_2_val - input_float_1_val;
        pid_controller_error += e;
        const tuning_settings& gains = tuning();
        const float ki = gains.pid_controller_ki.value;
        if (gains.pid_controller_max_error.value > 0.0f)
        {
            // Bounds the sum so that its share of the output stays within the maximum: with a
            // maximum of 10 and ki of 0.5 the limit is 20, and 0.5 * 20 = 10. The floor under ki
            // avoids dividing by zero. A maximum of 0 leaves the sum unbounded.
            const float limit = gains.pid_controller_max_error.value / std::max(ki, 0.00000001f);
            pid_controller_error = std::min(std::max(pid_controller_error, -limit), limit);
        }
        // input_bool_2_val here means that a previous error exists. On the first active tick the
        // derivative is 0, which avoids a jump in the output.
        const float derivative = input_bool_2_val ? e - pid_controller_prev_error : 0.0f;
        output_float_1.value = math_float_or_zero(ki * pid_controller_error + gains.pid_controller_kp.value * e +
                                                  gains.pid_controller_kd.value * derivative);
        pid_controller_prev_error = e;
        input_bool_2_val = true;
        break;
    }
    case logic_gate_rail_junction:
        step_rail_junction(args);
        break;
    default:
        break;
    }
}

void c_scene_vehicle_component_logic_gate::step_rail_junction(const vehicle_component_update_args& args)
{
    c_vehicle_world_rails* rail = args.world != nullptr ? args.world->rail : nullptr;
    // Here the flag means that the search has been done. It is set even when nothing was found, so
    // the search isn't repeated while it stays set.
    if (!expression_evaluated)
    {
        rail_node = -1;
        if (rail != nullptr && args.physics_object != nullptr)
        {
            const mm_vec3 p = get_body_position(args.center_of_mass);
            const mm_vec3_f64 at = math_mat4_f64_transform_point(args.physics_object->get_transform(), {p.x, p.y, p.z});
            double best = junction_reach_squared;
            for (uint32_t i = 0; i < rail->get_node_count(); ++i)
            {
                const c_rail_node* candidate = rail->get_node(i);
                if (candidate == nullptr || candidate->edges.size() < junction_link_count)
                    continue;
                const mm_vec3_f64 node = candidate->position;
                const double dx = node.x - at.x;
                const double dy = node.y - at.y;
                const double dz = node.z - at.z;
                const double d = dx * dx + dy * dy + dz * dz;
                // Strictly less, so of equally near nodes the lowest index wins.
                if (d < best)
                {
                    best = d;
                    rail_node = int32_t(i);
                    sensing_for_write().rail_node_position = node;
                }
            }
            if (rail_node >= 0)
                rail->set_switch_flag(uint32_t(rail_node), rail_node_state ? 1 : 0);
        }
        expression_evaluated = true;
    }
    // Written before the input is handled, so a toggle reaches the output port one tick after it
    // reaches the rails.
    output_bool.value = rail_node_state;
    const bool b1 = input_bool_1.value;
    if (b1 != input_bool_1_val)
    {
        input_bool_1_val = b1;
        if (b1)
        {
            rail_node_state = !rail_node_state;
            if (rail_node >= 0 && rail != nullptr)
                rail->set_switch_flag(uint32_t(rail_node), rail_node_state ? 1 : 0);
        }
    }
}

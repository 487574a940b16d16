/*
 * Fluid moves straight from the first port's network to the second's, and nothing is stored in the
 * block. Each step works out an opening, a mask of the fluids let through and an added pressure,
 * then makes one flow_to_slot call. The valves vary the opening, the filter varies the mask and
 * the turbocharger varies the pressure.
 */
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

#include "engine/foundation/math/mm_scalar.h"

#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/water/water_shared_rules.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"

#include "game/vehicle/definitions/component_definition.h"

#include <algorithm>
#include <cmath>

// Passages between two networks: the five valves, the fluid filter and the gas and liquid
// filter.

void c_scene_vehicle_component_water::update_valve(const vehicle_component_update_args&,
                                                   const component_world_point& at, int32_t kind)
{
    const bool infinite = game_settings_get_game_mode_settings().infinite_batteries;
    bool open = true;
    float factor = 1.0f;
    // Starts at 1 so that a valve which draws no power counts as powered in the damage rule below.
    float powered = 1.0f;
    const double position[3] = {at.position.x, at.position.y, at.position.z};

    if (kind == water_valve_on_off)
    {
        if (infinite)
            input_activate = input_switch.value;
        else if (input_electric.island == nullptr)
            powered = 0.0f;
        else
        {
            // Without charge the valve keeps its last state.
            powered = electric_slot_draw(input_electric, electric_draw);
            if (powered > 0.0f)
                input_activate = input_switch.value;
        }
        open = input_activate;
    }
    else if (kind == water_valve_variable)
    {
        // The order of the tests matters: infinite batteries skip the draw, and the island is
        // checked before anything is drawn from it. Without supply the last opening stays.
        if (infinite || (input_electric.island != nullptr && electric_slot_draw(input_electric, electric_draw) != 0.0f))
            input_rotation.x = input_pivot.value;
        // The cube gives fine control near shut: an input of 0.5 opens by 0.125. Negative inputs
        // clamp to shut, and anything from 1 up is fully open.
        const float x = input_rotation.x;
        // A NaN opening stays shut.
        factor = math_clamp_or_low(x * x * x, 0.0f, 1.0f);
    }
    else if (kind == water_valve_manual)
    {
        // The blend moves only the handle. The passage itself switches at once with
        // input_interactive.
        handle_blend.set_target(input_interactive ? 1.0f : 0.0f);
        handle_blend.update();
        // A one-shot flag, used up here so that each change starts the sound once. It is cleared
        // even when the block has no sounds.
        if (input_changed)
        {
            input_changed = false;
            if (sounds != nullptr)
                sounds->water.start(1.0f, 1.0f, position, false);
        }
        if (sounds != nullptr)
            sounds->water.set_blend_level(1.0f, 1.0f, 0.0f);
        open = input_interactive;
    }

    // A damaged valve with power sticks open.
    if (damage > 0 && powered > 0.0f)
    {
        open = true;
        factor = 1.0f;
    }
    if (!open)
        factor = 0.0f;
    fluid_volume moved = water_fresh_moved();
    // The 0.0f is the added pressure, so a valve never pumps. The same argument carries the
    // turbocharger's boost.
    fluid_1.flow_to_slot(fluid_2, position[0], position[1], position[2], position[0], position[1], position[2], 0.0f,
                         factor, kind == water_valve_flow, fluid_filter, moved);
}

void c_scene_vehicle_component_water::update_filter(const component_world_point& at)
{
    // Bit 3 lets all of gas_mask through and bit 0 all of liquid_mask. A filter of 9 gives both,
    // and one with neither bit leaves the mask at 0.
    uint32_t mask = 0;
    if ((fluid_filter & (1u << 3)) != 0)
        mask |= gas_mask;
    if ((fluid_filter & 1u) != 0)
        mask |= liquid_mask;
    const mm_vec3_f64& p = at.position;
    fluid_volume moved = water_fresh_moved();
    fluid_1.flow_to_slot(fluid_2, p.x, p.y, p.z, p.x, p.y, p.z, 0.0f, 1.0f, false, mask, moved);
}

void c_scene_vehicle_component_water::update_turbocharger(const component_world_point& at)
{
    const float pump_pressure = definition != nullptr ? definition->pump_pressure : 0.0f;
    float speed = 0.0f;
    if (torque_value.island != nullptr)
    {
        // The block puts a load on the shaft in proportion to its pump pressure and reads the
        // shaft's flow as its speed.
        torque_value.mass = pump_pressure * 0.1f;
        torque_value.demand = 0.0f;
        speed = torque_value.flow;
    }
    const mm_vec3_f64& p = at.position;
    fluid_volume moved = water_fresh_moved();
    // The spin direction does not matter: a speed of -5 with a pump pressure of 2 adds 5 * 4 * 2 =
    // 40. Without a torque network the passage stays open but adds no pressure.
    fluid_1.flow_to_slot(fluid_2, p.x, p.y, p.z, p.x, p.y, p.z, std::fabs(speed) * 4.0f * pump_pressure, 1.0f, false,
                         all_fluids_mask, moved);
}

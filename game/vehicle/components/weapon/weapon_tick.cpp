/*
 * Runs one tick of a weapon block. The two switch inputs are first masked by damage, the ammo
 * count goes out on the number port, and the role then picks which routine gets the tick. What a
 * gun or feed routine returns is passed on to the sounds, and for a rotary autocannon to the spin
 * as well. Ammo weight and the ammo box check run on the server alone, after the role's own work.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

namespace
{

// What one tick of running asks of the network: the float just below 0.05.
constexpr float weapon_power_demand = 0.049999997f;

} // namespace

bool c_scene_vehicle_component_weapon::draw_power()
{
    return electric_slot_draw(electric, weapon_power_demand) >= electric_charge_powered_fraction;
}

void c_scene_vehicle_component_weapon::update(const vehicle_component_update_args& args)
{
    // The counter stops at its limit instead of wrapping round to zero.
    if (tick_count < tick_count_limit)
        ++tick_count;
    // A badly damaged weapon ignores its inputs.
    const bool working = damage <= repair_floor;
    const bool trigger = working && input_bool_0.value;
    const bool breech_command = working && input_bool_1.value;
    // Taken before the role switch, so a count the switch changes shows on this output one tick
    // later.
    output_float_0.value =
        get_role() == weapon_type_ammo_box ? float(get_stored_total()) : float(ammo_loaded);

    switch (get_role())
    {
    case weapon_type_pulse_charge:
    case weapon_type_explosive_charge:
        update_charge(args);
        break;
    case weapon_type_gun:
    {
        const bool fired_trigger = update_gun(args, trigger, breech_command);
        update_heat(args);
        if (get_class() == weapon_class_rotary_autocannon)
            update_spin(fired_trigger);
        update_sounds(args, fired_trigger);
        break;
    }
    case weapon_type_ammo_feed:
        update_sounds(args, update_feed(trigger));
        break;
    case weapon_type_launcher:
        update_launcher(args, trigger);
        break;
    default:
        break;
    }

    if (network_is_server())
    {
        if (args.scene != nullptr && args.physics_object != nullptr)
            apply_ammo_weight(*args.scene, args.physics_object, args.center_of_mass, args.island_mass);
        if (get_role() == weapon_type_ammo_box)
            check_box(args);
    }
    // Runs whatever the role or the damage, on clients as well as on the server.
    if (cook_off_active != 0)
        update_cook_off(args);
}

bool c_scene_vehicle_component_weapon::update_feed(bool trigger)
{
    if (ammo_shift_counter != 0)
        --ammo_shift_counter;
    if (ammo_shift_counter == 0)
        ammo_shift_offset = {};
    const bool feeder = get_belt_type() == weapon_belt_powered_feeder;
    // Power is drawn on each triggered tick, even while the shift counter still runs, but a push
    // waits for zero. The result can therefore be true on a tick that pushes nothing.
    if (feeder)
    {
        if (trigger)
            trigger = draw_power();
        if (trigger && ammo_shift_counter == 0)
            push_ammo(nullptr);
    }
    if (get_belt_type() == weapon_belt_feed_connector)
        output_bool_1.value = connector_partner != nullptr;
    output_bool_0.value = ammo_loaded != 0;
    return feeder && trigger;
}

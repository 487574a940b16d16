#include "game/session/c_game_state_logic.h"

#include "engine/net/server_to_client_events_character.h"
#include "engine/net/server_to_client_events_map.h"
#include "engine/net/server_to_client_events_vehicle.h"
#include "engine/net/server_to_client_events_vehicle_component.h"
#include "game/session/server_event_applier_context.h"
#include "game/session/server_event_routes.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

bool c_game_state_logic::apply_routed_event(const c_server_to_client_event& event,
                                            const server_event_applier_context& context)
{
    // A kind number belongs to exactly one event class.
    switch (event.kind)
    {
    case c_server_to_client_event_use_interactable::event_kind:
    {
        const auto& use = static_cast<const c_server_to_client_event_use_interactable&>(event);
        apply_use_interactable(context.session, use.peer_id, use.interactable_id, use.is_start);
        return true;
    }
    case c_server_to_client_event_repair_vehicle::event_kind:
    {
        const auto& repair = static_cast<const c_server_to_client_event_repair_vehicle&>(event);
        apply_repair_vehicle(repair.vehicle_id, repair.body_index, repair.voxel_position, repair.repair_position,
                             repair.value, context.resources);
        return true;
    }
    case c_server_to_client_event_use_vehicle_button::event_kind:
    {
        const auto& button = static_cast<const c_server_to_client_event_use_vehicle_button&>(event);
        apply_use_vehicle_button(button.vehicle_id, button.body_index, button.voxel_position, button.input_value,
                                 button.press_point, button.is_release);
        return true;
    }
    case c_server_to_client_event_set_vehicle_button_float_input::event_kind:
    {
        const auto& keypad = static_cast<const c_server_to_client_event_set_vehicle_button_float_input&>(event);
        apply_set_vehicle_button_float_input(keypad.vehicle_id, keypad.body_index, keypad.voxel_position,
                                             keypad.value, keypad.value_index, context.logic_to_game);
        return true;
    }
    case c_server_to_client_event_set_vehicle_tank_level::event_kind:
    {
        const auto& tank = static_cast<const c_server_to_client_event_set_vehicle_tank_level&>(event);
        apply_set_vehicle_tank_level(tank.vehicle_id, tank.body_index, tank.voxel_position, tank.amount,
                                     tank.fluid_type);
        return true;
    }
    case c_server_to_client_event_set_vehicle_hopper_level::event_kind:
    {
        const auto& hopper = static_cast<const c_server_to_client_event_set_vehicle_hopper_level&>(event);
        apply_set_vehicle_hopper_level(hopper.vehicle_id, hopper.body_index, hopper.voxel_position, hopper.amount,
                                       hopper.ore_type);
        return true;
    }
    case c_server_to_client_event_set_vehicle_battery_level::event_kind:
    {
        const auto& battery = static_cast<const c_server_to_client_event_set_vehicle_battery_level&>(event);
        apply_set_vehicle_battery_level(battery.vehicle_id, battery.body_index, battery.voxel_position,
                                        battery.charge);
        return true;
    }
    case c_server_to_client_event_set_vehicle_gun::event_kind:
    {
        const auto& gun = static_cast<const c_server_to_client_event_set_vehicle_gun&>(event);
        apply_set_vehicle_gun(gun.vehicle_id, gun.body_index, gun.voxel_position, gun.ammo_count);
        return true;
    }
    case c_server_to_client_event_create_connection::event_kind:
    {
        const auto& connection = static_cast<const c_server_to_client_event_create_connection&>(event);
        scene->vehicles.couple_components(scene->physics, connection.vehicle_id_a, connection.voxel_position_a,
                                          connection.vehicle_id_b, connection.voxel_position_b);
        return true;
    }
    case c_server_to_client_event_destroy_connection::event_kind:
    {
        const auto& connection = static_cast<const c_server_to_client_event_destroy_connection&>(event);
        scene->vehicles.uncouple_component(scene->physics, connection.vehicle_id, connection.voxel_position);
        return true;
    }
    case c_server_to_client_event_purchase_fuel_from_vehicle::event_kind:
    {
        const auto& fuel = static_cast<const c_server_to_client_event_purchase_fuel_from_vehicle&>(event);
        apply_purchase_fuel_from_vehicle(fuel.vehicle_id, fuel.body_index, fuel.tank_index, fuel.amount, fuel.price,
                                         fuel.fluid_type);
        return true;
    }
    case c_server_to_client_event_set_currency::event_kind:
    {
        const auto& currency = static_cast<const c_server_to_client_event_set_currency&>(event);
        apply_set_currency(currency.money, currency.research_points);
        return true;
    }
    case c_server_to_client_event_update_transponder_locator::event_kind:
    {
        const auto& locator = static_cast<const c_server_to_client_event_update_transponder_locator&>(event);
        apply_update_transponder_locator(locator.voxel_position, locator.vehicle_id, locator.body_id);
        return true;
    }
    case c_server_to_client_event_set_manual_door::event_kind:
    {
        const auto& door = static_cast<const c_server_to_client_event_set_manual_door&>(event);
        apply_set_manual_door(door.vehicle_id, door.body_index, door.voxel_position, door.is_sliding, door.is_open);
        return true;
    }
    case c_server_to_client_event_activate_radar_detector::event_kind:
        apply_activate_radar_detector(
            static_cast<const c_server_to_client_event_activate_radar_detector&>(event).vehicle_id);
        return true;
    case c_server_to_client_event_extinguish_vehicle_body_fire::event_kind:
    {
        const auto& fire = static_cast<const c_server_to_client_event_extinguish_vehicle_body_fire&>(event);
        apply_extinguish_vehicle_body_fire(fire.vehicle_id, fire.body_id);
        return true;
    }
    case c_server_to_client_event_update_drill_rod_constraints::event_kind:
    {
        dynamic_object_data* record = scene->dynamic_objects.find(
            static_cast<const c_server_to_client_event_update_drill_rod_constraints&>(event).object_id);
        if (record != nullptr && record->type == dynamic_object_type_drill_rod)
            apply_update_drill_rod_constraints(*record);
        return true;
    }
    case c_server_to_client_event_component_drill_rod_constraint::event_kind:
    {
        const auto& link = static_cast<const c_server_to_client_event_component_drill_rod_constraint&>(event);
        apply_component_drill_rod_constraint(link.value_a, link.value_b, link.value_c, link.value_d,
                                             link.voxel_position, link.flag);
        return true;
    }
    case c_server_to_client_event_remove_drill_rod_data::event_kind:
        apply_remove_drill_rod_data(static_cast<const c_server_to_client_event_remove_drill_rod_data&>(event).value);
        return true;
    default:
        // A routed kind without its applier in this build changes nothing here, as an event
        // whose target this peer lacks; the caller must not apply it another way.
        return is_routed_server_event_kind(event.kind);
    }
}

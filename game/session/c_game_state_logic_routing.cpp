#include "game/session/c_game_state_logic.h"

#include "engine/net/server_to_client_events_inventory.h"
#include "engine/net/server_to_client_events_map.h"
#include "engine/net/server_to_client_events_vehicle_component.h"
#include "game/session/server_event_applier_context.h"
#include "game/session/server_event_routes.h"

bool c_game_state_logic::apply_routed_event(const c_server_to_client_event& event,
                                            const server_event_applier_context& context)
{
    // A kind number belongs to exactly one event class.
    switch (event.kind)
    {
    case c_server_to_client_event_set_vehicle_battery_level::event_kind:
    {
        const auto& battery = static_cast<const c_server_to_client_event_set_vehicle_battery_level&>(event);
        apply_set_vehicle_battery_level(battery.vehicle_id, battery.body_index, battery.voxel_position,
                                        battery.charge);
        return true;
    }
    case c_server_to_client_event_play_equipment_sfx::event_kind:
    {
        const auto& sound = static_cast<const c_server_to_client_event_play_equipment_sfx&>(event);
        apply_play_equipment_sfx(sound.character_id, sound.item_type, sound.sound_name, sound.is_start,
                                 sound.volume_factor, sound.pitch_factor);
        return true;
    }
    case c_server_to_client_event_set_currency::event_kind:
    {
        const auto& currency = static_cast<const c_server_to_client_event_set_currency&>(event);
        apply_set_currency(currency.money, currency.research_points);
        return true;
    }
    case c_server_to_client_event_add_local_research::event_kind:
        if (context.logic_to_game != nullptr)
            apply_add_local_research(static_cast<const c_server_to_client_event_add_local_research&>(event),
                                     *context.logic_to_game);
        return true;
    case c_server_to_client_event_remove_local_research::event_kind:
        if (context.logic_to_game != nullptr)
            apply_remove_local_research(static_cast<const c_server_to_client_event_remove_local_research&>(event),
                                        *context.logic_to_game);
        return true;
    case c_server_to_client_event_unlock_research::event_kind:
        if (context.logic_to_game != nullptr)
            apply_unlock_research(static_cast<const c_server_to_client_event_unlock_research&>(event),
                                  *context.logic_to_game);
        return true;
    case c_server_to_client_event_set_inventory::event_kind:
        apply_set_inventory(static_cast<const c_server_to_client_event_set_inventory&>(event));
        return true;
    default:
        // A routed kind without its applier in this build changes nothing here, as an event
        // whose target this peer lacks; the caller must not apply it another way.
        return is_routed_server_event_kind(event.kind);
    }
}

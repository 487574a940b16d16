#include "game/session/c_game_state_logic.h"

#include "engine/net/server_to_client_events_character.h"
#include "engine/net/server_to_client_events_creature.h"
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
    case c_server_to_client_event_character_follow_character::event_kind:
    {
        const auto& follow = static_cast<const c_server_to_client_event_character_follow_character&>(event);
        apply_character_follow_character(context.logic_to_game, context.session, context.application,
                                         context.label_level, follow.character_id_a, follow.character_id_b);
        return true;
    }
    case c_server_to_client_event_attach_character_to_character::event_kind:
    {
        const auto& carry = static_cast<const c_server_to_client_event_attach_character_to_character&>(event);
        apply_attach_character_to_character(carry.carrier_id, carry.carried_id);
        return true;
    }
    case c_server_to_client_event_attach_character_to_ladder::event_kind:
    {
        const auto& ladder = static_cast<const c_server_to_client_event_attach_character_to_ladder&>(event);
        apply_attach_character_to_ladder(ladder.character_id, ladder.vehicle_id, ladder.body_index,
                                         ladder.voxel_position, ladder.ladder_object_id);
        return true;
    }
    case c_server_to_client_event_detach_character_from_ladder::event_kind:
    {
        const auto& ladder = static_cast<const c_server_to_client_event_detach_character_from_ladder&>(event);
        apply_detach_character_from_ladder(ladder.character_id, ladder.velocity);
        return true;
    }
    case c_server_to_client_event_attach_to_handle::event_kind:
    {
        const auto& handle = static_cast<const c_server_to_client_event_attach_to_handle&>(event);
        apply_attach_to_handle(context.session, handle.peer_id, handle.vehicle_id, handle.body_index,
                               handle.voxel_position, handle.is_right_hand, handle.is_hold, handle.hold_copy);
        return true;
    }
    case c_server_to_client_event_attach_character_to_seat::event_kind:
    {
        const auto& seat = static_cast<const c_server_to_client_event_attach_character_to_seat&>(event);
        apply_attach_character_to_seat(context.session, context.logic_to_game, seat.character_id, seat.vehicle_id,
                                       seat.body_index, seat.voxel_position);
        return true;
    }
    case c_server_to_client_event_detach_character_from_seat::event_kind:
    {
        const auto& seat = static_cast<const c_server_to_client_event_detach_character_from_seat&>(event);
        apply_detach_character_from_seat(context.session, context.logic_to_game, seat.character_id);
        return true;
    }
    case c_server_to_client_event_pickup_movable_object::event_kind:
    {
        const auto& pickup = static_cast<const c_server_to_client_event_pickup_movable_object&>(event);
        apply_pickup_movable_object(pickup.character_id, pickup.object_id, pickup.is_hold, pickup.hold_point);
        return true;
    }
    case c_server_to_client_event_set_throwing::event_kind:
    {
        const auto& throwing = static_cast<const c_server_to_client_event_set_throwing&>(event);
        apply_set_throwing(context.session, throwing.peer_id, throwing.is_throwing);
        return true;
    }
    case c_server_to_client_event_set_vehicle_battery_level::event_kind:
    {
        const auto& battery = static_cast<const c_server_to_client_event_set_vehicle_battery_level&>(event);
        apply_set_vehicle_battery_level(battery.vehicle_id, battery.body_index, battery.voxel_position,
                                        battery.charge);
        return true;
    }
    case c_server_to_client_event_set_currency::event_kind:
    {
        const auto& currency = static_cast<const c_server_to_client_event_set_currency&>(event);
        apply_set_currency(currency.money, currency.research_points);
        return true;
    }
    case c_server_to_client_event_set_animal_dragging::event_kind:
    {
        const auto& dragging = static_cast<const c_server_to_client_event_set_animal_dragging&>(event);
        apply_set_animal_dragging(dragging.object_id, dragging.vehicle_id, dragging.is_dragging);
        return true;
    }
    default:
        // A routed kind without its applier in this build changes nothing here, as an event
        // whose target this peer lacks; the caller must not apply it another way.
        return is_routed_server_event_kind(event.kind);
    }
}

/*
 * Hands requests about characters, items, research and vehicles to the game logic or, for a few,
 * straight to a broadcast. The entry point tries the character rows first and the vehicle rows
 * after them, and the group that knows the kind ends the search. Where a call is given a peer, it
 * is the sender's id from the context, not a value from the request. The respawn, the discard and
 * several vehicle rows share one deferred resource list, held in the application state.
 */
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/platform/mm_platform.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/server/server_request_sends.h"
#include "game/session/host/host_request_as.h"
#include "game/session/host/server_broadcasts_character.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/scene/c_scene.h"

namespace
{
// The caller names the type, so `request_t` must be the one whose `request_kind` the surrounding
// case has just matched.
template <class request_t>
const request_t& as(const c_client_to_server_request& request)
{
    return host_request_as<request_t>(request);
}

// A player's character that is down leaves its things where it lies before it comes back;
// one that is not down keeps them.
void respawn_player(server_request_context& context)
{
    c_game_state_logic& logic = context.logic;
    const uint16_t peer = context.sender.peer_id;
    // Only a character that is down drops them: the well count is not a count of ticks down.
    const dynamic_object_data* character = sender_character(context);
    // Ticks below `incapacitated_ticks_none` mean down; a character at exactly that value is well.
    // A sender with no character has nothing to drop, but its respawn below still goes ahead.
    if (character != nullptr && character->pseudo_incapacitated_ticks < dynamic_object_data::incapacitated_ticks_none)
        logic.drop_items_for_respawn(context.session, peer, &context.state.resource_events_a);
    logic.handle_respawn_player(context.session, peer);
    // The scripts hear of the respawn last, once the logic has handled it, and only in a world
    // that has scripts.
    if (context.world.scripts != nullptr)
        context.world.scripts->dispatch_on_player_respawn(peer);
}

// Rows of a player's character, items and research.
bool character_handler(server_request_context& context, const c_client_to_server_request& request)
{
    c_game_state_logic& logic = context.logic;
    mm_network_api& session = context.session;
    const uint16_t peer = context.sender.peer_id;
    // Each known case returns true even where it found nothing to do; true says that the kind was
    // recognised, not that anything changed.
    switch (request.kind)
    {
    // No peer is passed here, unlike the dynamic item row below: the logic gets only what the
    // request itself says.
    case c_client_to_server_request_collect_loot::request_kind:
        logic.handle_collect_loot(session, as<c_client_to_server_request_collect_loot>(request));
        return true;
    // Both wardrobe rows skip the game logic and go straight to a broadcast. Entering needs only
    // the sender's id; leaving also carries the outfit.
    case c_client_to_server_request_use_wardrobe::request_kind:
        server_broadcast_use_wardrobe(session, peer);
        return true;
    case c_client_to_server_request_leave_wardrobe::request_kind:
        server_broadcast_leave_wardrobe(session, peer, as<c_client_to_server_request_leave_wardrobe>(request).outfit);
        return true;
    case c_client_to_server_request_respawn_player::request_kind:
        respawn_player(context);
        return true;
    // The character is looked up from the sender, so a peer reports the death of its own character
    // and no other. Without a character the request is used up with no effect.
    case c_client_to_server_request_notify_dead::request_kind:
        if (const dynamic_object_data* character = sender_character(context))
            logic.kill_character(session, character);
        return true;
    // The character id comes from the request and not from the sender, so one player can recover
    // another's character.
    case c_client_to_server_request_recover_character::request_kind:
    {
        const auto& r = as<c_client_to_server_request_recover_character>(request);
        server_broadcast_recover_character(session, r.character_id, r.health_factor_amount, r.revive);
        return true;
    }
    // The values are broadcast as they were reported; this row writes no record itself.
    case c_client_to_server_request_sync_character_health::request_kind:
    {
        const auto& r = as<c_client_to_server_request_sync_character_health>(request);
        server_broadcast_character_health(session, r.character_id, r.damaged, r.health, r.incapacitated_ticks,
                                          r.oxygen, r.temperature);
        return true;
    }
    case c_client_to_server_request_begin_research::request_kind:
        logic.handle_begin_research(session, as<c_client_to_server_request_begin_research>(request));
        return true;
    case c_client_to_server_request_collect_dynamic_item::request_kind:
        logic.handle_collect_dynamic_item(session, peer, as<c_client_to_server_request_collect_dynamic_item>(request));
        return true;
    // The resource list goes in by address here and by reference in the vehicle rows, but it is
    // the same list.
    case c_client_to_server_request_discard_inventory_item::request_kind:
    {
        const auto& r = as<c_client_to_server_request_discard_inventory_item>(request);
        logic.handle_discard_inventory_item(session, r.character_id, r.slot_index, r.item, r.transform, r.motion,
                                            &context.state.resource_events_a);
        return true;
    }
    default:
        return false;
    }
}

// Rows about whole vehicles.
bool vehicle_handler(server_request_context& context, const c_client_to_server_request& request)
{
    c_game_state_logic& logic = context.logic;
    mm_network_api& session = context.session;
    const uint16_t peer = context.sender.peer_id;
    // Held as a reference so that the vehicle rows work on the state's own list and not on a copy.
    c_resource_manager_deferred& resources = context.state.resource_events_a;
    switch (request.kind)
    {
    case c_client_to_server_request_use_workbench::request_kind:
        logic.handle_use_workbench(session, peer, as<c_client_to_server_request_use_workbench>(request), resources);
        return true;
    case c_client_to_server_request_get_vehicle_data::request_kind:
        logic.handle_get_vehicle_data(session, peer, as<c_client_to_server_request_get_vehicle_data>(request));
        return true;
    // The one row here that also needs `logic_to_game`, the state's link from the logic back to
    // the game.
    case c_client_to_server_request_edit_vehicle::request_kind:
        logic.handle_edit_vehicle(session, peer, as<c_client_to_server_request_edit_vehicle>(request),
                                  context.state.logic_to_game, resources);
        return true;
    // The one row here that is given the platform's file system besides the resource list.
    case c_client_to_server_request_teleport_vehicle::request_kind:
        logic.handle_teleport_vehicle(session, peer, as<c_client_to_server_request_teleport_vehicle>(request),
                                      resources, context.platform.file_system);
        return true;
    case c_client_to_server_request_map_vehicle_pressed::request_kind:
        logic.handle_map_vehicle_pressed(session, peer, as<c_client_to_server_request_map_vehicle_pressed>(request));
        return true;
    // Neither the sender nor the resource list is passed on; the request alone says which fire is
    // meant.
    case c_client_to_server_request_extinguish_vehicle_body_fire::request_kind:
        logic.handle_extinguish_vehicle_body_fire(session,
                                                  as<c_client_to_server_request_extinguish_vehicle_body_fire>(request));
        return true;
    default:
        return false;
    }
}
} // namespace

// The second group sees only what the first refused, so a request is never handled by both. False
// tells the caller that neither group knows the kind.
bool server_request_handler(server_request_context& context, const c_client_to_server_request& request)
{
    return character_handler(context, request) || vehicle_handler(context, request);
}

/*
 * Carries out session-wide requests on the host: creative menu settings, sleep, bans, island
 * purchases, clearing vehicles, fast travel, time of day and tile state. The switch at the end
 * matches the request's kind and mostly hands it to a helper, which checks or changes state
 * reached through the context and, where peers must know, pushes events into their open updates.
 * What has to last between requests lives in the session, the world and the all-asleep flag. The
 * helpers differ mainly in who is told: everybody, the sender alone, or the remote peers.
 */
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/server/server_request_sends.h"
#include "game/services/game_rules/creative_menu_settings_current.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/host/host_request_as.h"
#include "game/world/characters/attachments/character_detach_all.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"

namespace
{
// Name the type whose request_kind the switch has just matched, since the request arrives as its
// base class.
template <class request_t>
const request_t& as(const c_client_to_server_request& request)
{
    return host_request_as<request_t>(request);
}

// No player: the scripts read -1.
constexpr uint16_t no_peer = 0xFFFF;

// The creative menu's settings: an admin's stand; a player the menu is open to changes
// them but not the host's lock; anybody else's change is undone on every peer.
void sync_creative_menu_settings(server_request_context& context, const c_creative_menu_settings& sent)
{
    const game_settings::game_mode& mode = game_settings_get_game_mode_settings();
    c_creative_menu_settings settings = sent;
    if (!context.sender.is_admin)
    {
        // With the menu open and no host lock, the player's values pass, but host_lock is put back
        // to the host's value, which is false here. Otherwise the sent values are dropped whole
        // and the host's current ones go out in their place.
        if (mode.creative_menu && !mode.host_lock)
            settings.host_lock = mode.host_lock;
        else
            settings = creative_menu_settings_current(game_settings_get());
    }
    // Nothing is stored by this function: the host's own player gets the settings through the same
    // event as the others.
    send_to_all(context, [&](c_server_to_client_event_list& events) { events.push_sync_creative_menu_settings(settings); });
}

// Everybody in bed: told to every peer when that changes.
void set_sleep(server_request_context& context, bool sleeping)
{
    // Written before the loop, so that the sender's new state takes part in the answer.
    context.sender.is_sleeping = sleeping;
    bool all_asleep = true;
    for (const c_network_peer* peer : context.session.joined_peers)
        all_asleep = all_asleep && peer->is_sleeping;
    uint8_t& kept = context.state.session_flags[c_application_state_game::session_flag_all_asleep];
    // The flag holds the last answer sent. With two of three players asleep it is 0; the third
    // lying down makes all_asleep true, so 1 is stored and the event goes out. A repeated request
    // then finds both equal and sends nothing, and the first player to get up sends false.
    if (all_asleep == (kept != 0))
        return;
    kept = all_asleep ? 1 : 0;
    send_to_all(context, [&](c_server_to_client_event_list& events) { events.push_set_sleep(all_asleep); });
}

// Players of that account leave at the end of this update; the host's own player never.
void ban_steam_id(server_request_context& context, const c_client_to_server_request_ban_steam_id& request)
{
    // Ids are only collected here, so joined_peers does not change while the loop walks it. The
    // drop does not depend on add_to_ban_list: without that flag the player still leaves, but the
    // ban list stays as it was.
    for (const c_network_peer* peer : context.session.joined_peers)
        if (!peer->is_local && peer->steam_id == request.steam_id)
            context.session.peers_to_drop.push_back(peer->peer_id);
    // The lookup keeps an id from being entered twice. An account with no joined player can be
    // entered too.
    if (request.add_to_ban_list && !context.session.permissions.is_banned(request.steam_id))
        context.session.permissions.banned.push_back(request.steam_id);
}

// The host's own player is left out because career is the host's own record. The amounts are read
// as the events are pushed, so call this after changing them.
void send_currency_to_remote(server_request_context& context)
{
    const c_game_data& career = context.world.career;
    send_to_remote(context, [&](c_server_to_client_event_list& events) {
        events.push_set_currency(career.currency, career.research_points);
    });
}

// An island bought, paid from the world's money unless it is free; told to every peer.
bool purchase_island(server_request_context& context, int32_t cell_x, int32_t cell_z, bool is_free)
{
    c_pseudo_data_tile* tile = context.world.tile_layout.find_tile_at_cell(cell_x, cell_z);
    // An unknown cell, a tile not for sale and one already bought are refused before any money
    // moves.
    if (tile == nullptr || !tile->is_purchasable || tile->purchased)
        return false;
    if (!is_free && !game_settings_get_game_mode_settings().infinite_money)
    {
        c_game_data& career = context.world.career;
        // The negative test must come first: cast to unsigned, -1 would read as 4294967295 and pay
        // for anything. Past both tests the cost is at most the currency, so it fits int32_t and
        // the balance cannot fall below zero: 700 against a cost of 700 leaves 0, while 500 is
        // refused.
        if (career.currency < 0 || uint32_t(career.currency) < tile->purchase_cost)
            return false;
        career.currency -= int32_t(tile->purchase_cost);
    }
    send_to_all(context, [&](c_server_to_client_event_list& events) { events.push_purchase_island(cell_x, cell_z); });
    // Sent after the deduction; for a free purchase the amounts are simply unchanged.
    send_currency_to_remote(context);
    return true;
}

// Takes the same path as a single purchase, with is_free set, so no money is taken. Tiles not for
// sale or already bought are turned away there, and each purchase that succeeds pushes its own
// events.
void purchase_islands_all(server_request_context& context)
{
    game_settings_get_game_mode_settings().unlock_all_islands = true;
    // Copied first: the purchases' events change no list here, but the cells are read whole.
    mm_queue<c_pseudo_data_tile*> cells;
    for (c_pseudo_data_tile* tile : context.world.tile_layout.all_cells)
        cells.push_back(tile);
    for (c_pseudo_data_tile* tile : cells)
        if (tile != nullptr)
            purchase_island(context, tile->x, tile->z, true);
}

void clear_all_vehicles(server_request_context& context)
{
    for (c_vehicle_spawn_record* record : context.world.vehicle_spawns.records)
    {
        if (!record->player_created)
            continue;
        // Scripts hear of the despawn while the record is still unmarked, and are given no_peer
        // instead of a player. Without scripts the record is just marked.
        if (context.world.scripts != nullptr)
            context.world.scripts->dispatch_on_vehicle_despawn(record->id, no_peer);
        record->mark_despawn();
    }
}

// The new position is not written to the character here. The host detaches the character, then
// sends the destination as two different events, one for the traveller and one for the remote
// peers.
void fast_travel(server_request_context& context, const c_client_to_server_request_fast_travel& request)
{
    dynamic_object_data* character = sender_character(context);
    // The sender may have no character, or a record without a live instance; the travel events go
    // out all the same.
    if (character != nullptr && character->instance != nullptr && character->instance->character != nullptr)
        character_detach_all(context.world.physics, *character->instance->character);
    send_to_sender(context, [&](c_server_to_client_event_list& events) {
        events.push_fast_travel(request.destination, request.place_on_ground);
    });
    // No send helper covers this set, the remote peers without the sender. The true argument
    // leaves out the host's own player, and the pointer test leaves out a remote traveller.
    for_each_joined_peer_update(context.session, true, [&](c_network_peer& peer, c_server_to_client_event_list& events) {
        if (&peer != &context.sender)
            events.push_teleport_player(context.sender.peer_id, request.destination, request.place_on_ground);
    });
}

void send_time_of_day(server_request_context& context)
{
    world_date_time now;
    context.world.clock.get_date_time(now);
    send_to_sender(context, [&](c_server_to_client_event_list& events) {
        // Minute first, then hour: 18:05 goes out as 5, 18.
        events.push_set_time_of_day(uint32_t(now.minute), uint32_t(now.hour));
    });
}
} // namespace

// The result tells whether the kind has a case here, not whether the request had its effect: a
// refused island purchase still returns true.
bool server_request_session(server_request_context& context, const c_client_to_server_request& request)
{
    switch (request.kind)
    {
    case c_client_to_server_request_sync_creative_menu_settings::request_kind:
        sync_creative_menu_settings(context, as<c_client_to_server_request_sync_creative_menu_settings>(request).settings);
        return true;
    case c_client_to_server_request_set_sleep::request_kind:
        set_sleep(context, as<c_client_to_server_request_set_sleep>(request).wants_sleep);
        return true;
    case c_client_to_server_request_ban_steam_id::request_kind:
        ban_steam_id(context, as<c_client_to_server_request_ban_steam_id>(request));
        return true;
    case c_client_to_server_request_purchase_island::request_kind:
    {
        const auto& r = as<c_client_to_server_request_purchase_island>(request);
        purchase_island(context, r.cell_x, r.cell_z, r.is_free);
        return true;
    }
    case c_client_to_server_request_purchase_islands_all::request_kind:
        purchase_islands_all(context);
        return true;
    case c_client_to_server_request_clear_all_vehicles::request_kind:
        clear_all_vehicles(context);
        return true;
    case c_client_to_server_request_fast_travel::request_kind:
        fast_travel(context, as<c_client_to_server_request_fast_travel>(request));
        return true;
    case c_client_to_server_request_update_time_of_day::request_kind:
        send_time_of_day(context);
        return true;
    case c_client_to_server_request_update_tile_state::request_kind:
    {
        const auto& r = as<c_client_to_server_request_update_tile_state>(request);
        // Only queued, under the sender's peer id; this function pushes no event for it.
        context.world.tile_layout.queue_state_request(context.sender.peer_id, r.cell_x, r.cell_z);
        return true;
    }
    default:
        return false;
    }
}

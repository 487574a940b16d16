/*
 * Takes a connecting peer from its first request to full membership of the session.
 * process_handshakes reads the messages of each peer: a handshake is refused with a reason or
 * accepted, and a loaded message from an accepted peer leads to welcome_new_peer. The peer's state
 * keeps that order, from joining to accepted to joined, and game requests are moved to this
 * state's queues only from a joined or local peer. The welcome gives the player a character, sends
 * the newcomer the world, and tells the peers already there.
 */
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/text/mm_string_utf8_iterator.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/e_network_fail_handshake_reason.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/platform/mm_steam_api.h"
#include "game/app/game/c_application_state_game.h"
#include "game/services/game_rules/join_settings_blob.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/game_rules/creative_menu_settings_current.h"
#include "game/services/game_rules/game_settings.h"
#include "game/app/server/welcome_research_and_stock.h"
#include "game/app/server/welcome_world_blobs.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/dynamic/dynamic_object_bytes.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/map/world_map_data_build.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace
{
// The longest name a player can have on the online service; every list and notice repeats it.
constexpr uint32_t max_player_name_bytes = 64;
// Index of all_asleep among the state's session flags.
constexpr uint32_t all_asleep_flag = 0;

// These are entry numbers in the localisation table; text_players_connected also indexes its
// entries directly.
constexpr uint32_t text_joined = 2;
constexpr uint32_t text_players_connected = 3;
constexpr uint32_t text_player_joined = 4;
constexpr uint32_t text_has_joined = 5;
constexpr uint32_t notification_join = 7;
// The count's text has only a plural; one player reads in the singular while the texts are
// English (a translation's wording is kept as it is).
constexpr const char* one_player_connected = "There is 1 player connected";

// A version beginning with "d" (a development build) matches any version.
bool versions_match(const mm_string& version)
{
    // The "d" may stand on either side, so a development host takes a client of any version.
    // Without it the two strings must be equal to the last character.
    const auto starts_with_d = [](const char* text) { return text != nullptr && text[0] == 'd'; };
    return starts_with_d(version.c_str()) || starts_with_d(network_protocol_version) ||
           std::string_view(version.c_str()) == network_protocol_version;
}

// The name as the player list shows it: malformed UTF-8 replaced, cut at a whole character.
mm_string sanitised_player_name(const mm_string& name)
{
    // The trip through wide text is what replaces malformed bytes, and it can change the length,
    // so the cut comes after it. If a two-byte character starts at the 64th byte, the name keeps
    // 63 bytes.
    mm_string clean;
    clean.assign_wstring(name.to_wstring());
    const uint32_t keep = utf8_whole_prefix_length(clean, max_player_name_bytes);
    return clean.substr(0, int32_t(keep));
}

mm_string decimal(uint32_t value)
{
    // The largest value, 4294967295, takes ten digits and a terminator, so sixteen bytes are
    // enough.
    char text[16];
    std::snprintf(text, sizeof(text), "%u", value);
    return mm_string(text);
}

// This only queues the refusal. The peer's state is left as it was, so a refused peer is still
// joining and a later request from it is checked afresh.
void send_fail(c_network_peer& peer, uint32_t reason)
{
    peer.outgoing_batched.push_server_to_client_fail_handshake(reason);
}

// The checks of a join request in their order; true when the peer may be accepted.
bool check_join_request(mm_network_api& session, c_network_peer& peer,
                        const c_network_message_client_to_server_handshake& request)
{
    // A peer that would fail several checks is told of the first: an outdated client on a full
    // server hears about its version.
    if (!versions_match(request.version))
    {
        send_fail(peer, network_fail_handshake_version);
        return false;
    }
    // With a player_limit of 4, the request is refused once 5 peers are counted.
    if (session.count_counted_peers() >= session.player_limit + 1)
    {
        send_fail(peer, network_fail_handshake_server_full);
        return false;
    }
    const bool open = network_session_is_open();
    // Peers with an id up to 1 get past a session that is not open; the whitelist and the bans
    // below still hold for them.
    if (!open && peer.peer_id > 1)
    {
        send_fail(peer, network_fail_handshake_not_open);
        return false;
    }
    // An empty whitelist lets everyone by; it starts to restrict with its first entry.
    if (!session.permissions.whitelist.empty() && !session.permissions.is_whitelisted(peer.steam_id))
    {
        send_fail(peer, network_fail_handshake_not_whitelisted);
        return false;
    }
    bool passed = true;
    for (uint64_t banned : session.permissions.banned)
    {
        if (banned != peer.steam_id)
            continue;
        send_fail(peer, network_fail_handshake_banned);
        passed = false;
    }
    // A peer let into a session that is not open is done here: neither the password nor the check
    // for a second connection applies to it.
    if (!passed || !open)
        return passed;

    if (!session.password.empty())
    {
        // A missing password has its own reason, so the client can tell it from a wrong one.
        if (request.password.empty())
        {
            send_fail(peer, network_fail_handshake_no_password);
            return false;
        }
        if (std::string_view(request.password.c_str()) != session.password.c_str())
        {
            send_fail(peer, network_fail_handshake_wrong_password);
            return false;
        }
    }
    // When the same account is already in, both connections lose: the older one is put on the drop
    // list and this request is refused. As this peer stays in the joining state, a later request
    // can pass once the older one is gone.
    for (c_network_peer* joined : session.joined_peers)
    {
        // The local peer is left out, so the host's own player is not dropped here over a matching
        // id.
        if (joined == &peer || joined->is_local || joined->steam_id != peer.steam_id)
            continue;
        session.peers_to_drop.push_back(joined->peer_id);
        passed = false;
    }
    if (!passed)
        send_fail(peer, network_fail_handshake_account_connected);
    return passed;
}

// Queues the answer and marks the peer accepted. It is not yet in joined_peers and has no
// character; both wait for its loaded message. The scene must exist, as the seed is read from it.
void accept_join_request(c_application_state_game& state, c_application_data& data, mm_network_api& session,
                         c_network_peer& peer, const c_network_message_client_to_server_handshake& request)
{
    auto* answer = new c_network_message_server_to_client_handshake();
    answer->world_seed = uint32_t(state.scene->start_settings.world_seed);
    answer->peer_id = peer.peer_id;
    answer->host_value = uint32_t(data.custom_game.world_seed);
    answer->player_limit = session.player_limit;
    join_settings_blob_write(game_settings_get(), answer->game_settings);
    // The batch owns the answer from here on, so its fields have to be filled in before this line.
    peer.outgoing_batched.messages.push_back_owned(answer);

    peer.state = network_peer_state_accepted;
    peer.not_counted = false;
    peer.name = sanitised_player_name(request.player_name);
    // The local player gets its rights without a look at the permission lists, and
    // welcome_new_peer keeps them.
    if (peer.is_local)
    {
        peer.is_admin = true;
        peer.is_authorised = true;
        peer.steam_id = steam_get_local_id();
    }
}

// The world's own events for the new peer: the same for the host's own player, whose world
// already holds them, and a remote one.
void welcome_world_state(c_scene& world, c_server_to_client_event_list& events)
{
    const c_world_clock& clock = world.clock;
    // The clock's hour and minute of the day, as its setter takes them back.
    const int32_t hour_ticks = std::max(clock.day_ticks_per_hour(), 1);
    // The lower bound of 1 on both lengths keeps the divisions below from dividing by zero.
    const int32_t minute_ticks = std::max(clock.day_ticks_per_minute(), 1);
    // With 3600 ticks to the hour and 60 to the minute, a time of 49500 gives hour 13, which
    // leaves 2700 ticks, and so minute 45.
    const int32_t hour = clock.time_of_day / hour_ticks;
    const int32_t minute = (clock.time_of_day - hour * hour_ticks) / minute_ticks;
    events.push_set_time_of_day(uint32_t(minute), uint32_t(hour));
    auto* date = new c_server_to_client_event_set_game_date();
    date->day = uint32_t(clock.day);
    date->month = uint32_t(clock.month);
    date->year = uint32_t(clock.year);
    events.push(date);
    const game_settings::game_mode& mode = game_settings_get_game_mode_settings();
    // Stepping is the opposite of the override: a game mode that fixes the weather or the time
    // tells the client not to advance it.
    events.push_set_weather_stepping(!mode.override_weather);
    events.push_set_time_of_day_stepping(!mode.override_time);
    events.push_set_wildlife_enabled(world.start_settings.wildlife);
    const c_scene_ocean& ocean = world.ocean;
    // The wave is sent with its remaining lifetime and present magnitude, so a newcomer picks it
    // up part way through and not from its start.
    events.push_spawn_rogue_wave(ocean.rogue_wave_origin_x, ocean.rogue_wave_origin_z, ocean.rogue_wave_lifetime_left,
                                 uint32_t(ocean.rogue_wave_state), ocean.rogue_wave_magnitude,
                                 ocean.rogue_wave_target_magnitude, ocean.rogue_wave_base_time,
                                 uint32_t(ocean.rogue_wave_type));
}

void push_notification(c_server_to_client_event_list& events, uint32_t title, const mm_string& text)
{
    events.push_add_hud_notification(localisation_get_text(title), text, notification_join);
}

mm_string players_connected_text(uint32_t count)
{
    // The singular is used only when the current text equals the English entry. In another
    // language a count of 1 is inserted into the translated text like any other number.
    const char* english = localisation_get_table().entries[text_players_connected].english;
    if (count == 1 && english != nullptr && localisation_get_text(text_players_connected).equals(mm_string(english)))
        return mm_string(one_player_connected);
    return localisation_get_text_insert(text_players_connected, decimal(count));
}

void push_spawn_player_of(c_server_to_client_event_list& events, c_network_peer& subject)
{
    // A peer without a character gives no event, so callers need not check. The cast relies on
    // character pointing to nothing but a dynamic_object_data.
    auto* record = static_cast<dynamic_object_data*>(subject.character);
    if (record == nullptr)
        return;
    events.push_spawn_player(subject.peer_id, record->id, dynamic_object_write_bytes(*record));
}

// The map's tiles and the cells revealed so far. Cells past what one event carries go one
// by one. The map data resets the receiver's fog: a map cleared whole is cleared again
// after it.
void push_map_data(c_scene& world, c_server_to_client_event_list& events)
{
    auto* map = new c_server_to_client_event_initialise_map_data();
    const world_map_data_built built = world_map_data_build(world.tile_layout, world.map_data, *map);
    // The map goes ahead of the single reveals, because the fog reset on its arrival would wipe
    // out any cell revealed before it.
    events.push(map);
    for (const mm_vec2_s32& cell : built.more_revealed)
        events.push_reveal_tile(cell.x, cell.y);
    if (built.whole_map_cleared)
        events.push_clear_fow();
}

// A remote peer's copy of the tiles and vehicles of the world.
void welcome_remote_world(c_scene& world, c_network_peer& peer, c_server_to_client_event_list& events)
{
    c_world_tile_layout& layout = world.tile_layout;
    // Each cell is described first, live or not; the live ones are then named again below by
    // push_add_tile.
    for (const c_pseudo_data_tile* tile : layout.all_cells)
    {
        auto* event = new c_server_to_client_event_init_tile();
        event->cell_x = tile->x;
        event->cell_z = tile->z;
        event->path = tile->tile_file_name;
        event->flag = tile->purchased;
        events.push(event);
    }
    // The cells the streaming already holds live, as each was told to the peers of its time:
    // without them a new client never loads the tiles round its player, which the host
    // streams in only once.
    for (const c_pseudo_data_tile* tile : layout.active_cells)
        events.push_add_tile(tile->x, tile->z, tile->purchased);

    for (c_vehicle_spawn_record* record : world.vehicle_spawns.records)
    {
        // A record whose vehicle has no entry, is not in the spawned state or has no group is
        // skipped, since the event needs the group's transform.
        c_vehicle_local_container_entry* entry = world.vehicles.find_entry(record->id);
        if (entry == nullptr || entry->state != c_vehicle_local_container_entry::state_spawned ||
            entry->group == nullptr)
            continue;
        events.push_add_vehicle(entry->group->transform, entry->edit_grid_id, entry->custom_tooltip,
                                entry->edit_grid_position, record->id, uint32_t(entry->map_mode), record->is_static,
                                entry->is_render_vehicle != 0, entry->is_first_spawn != 0, entry->is_editable != 0,
                                entry->is_invulnerable != 0);
        // The look-up first keeps the peer from getting a second sent state for the same vehicle.
        if (peer.find_sent_vehicle_state(record->id) == nullptr)
            peer.add_sent_vehicle_state(record->id);
    }
}
}

// Goes through the waiting messages of each peer and leaves its list empty. A state change counts
// at once, so a handshake and a loaded message that arrive together are both handled in one pass.
void c_application_state_game::process_handshakes(mm_platform& platform, c_application_data& data,
                                                  mm_network_api& session)
{
    for (uint32_t p = 0; p < session.peers.size(); ++p)
    {
        c_network_peer& peer = *session.peers.get(p);
        mm_queue_owned<c_network_message>& received = peer.incoming.messages;
        // The index is not advanced in the loop head, because a message moved out below shifts the
        // rest down.
        for (uint32_t i = 0; i < received.size();)
        {
            c_network_message* message = received.get(i);
            switch (message->kind)
            {
            case c_network_message_client_to_server_handshake::message_kind:
                // Answered once per connection: a second request from a joined peer would set
                // it back to accepted and welcome it again. The host's own player starts
                // joined and is accepted unchecked.
                if (peer.is_local)
                    accept_join_request(*this, data, session, peer,
                                        *static_cast<c_network_message_client_to_server_handshake*>(message));
                else if (peer.state == network_peer_state_joining)
                {
                    auto& request = *static_cast<c_network_message_client_to_server_handshake*>(message);
                    if (check_join_request(session, peer, request))
                        accept_join_request(*this, data, session, peer, request);
                }
                break;
            case c_network_message_client_to_server_set_loaded::message_kind:
                // Only an accepted peer is welcomed: a refused one stays outside.
                if (peer.state == network_peer_state_accepted)
                {
                    // The welcome sets the state to joined, so a second loaded message fails the
                    // check above and does not welcome the peer again. The scripts are told
                    // afterwards, when the character and the admin and authorised flags are
                    // settled.
                    welcome_new_peer(platform, data, session, peer);
                    if (scene != nullptr)
                        scene->playlist_scripts.dispatch_on_player_join(peer.steam_id, peer.name, peer.peer_id,
                                                                         peer.is_admin, peer.is_authorised);
                }
                break;
            case c_network_message_client_to_server_request::message_kind:
            case c_network_message_client_to_server_request_spawn_vehicle::message_kind:
                // Requests of peers that have not joined reach nothing.
                if (peer.state == network_peer_state_joined || peer.is_local)
                {
                    // Taking the message out saves it from the clear below and passes it to one of
                    // this state's queues. The next message has then slid into place i, so the
                    // continue has to skip the increment: with A, B and C waiting and B taken at
                    // 1, C is now at 1.
                    c_network_message* taken = received.take_at(i);
                    if (taken->kind == c_network_message_client_to_server_request::message_kind)
                        request_messages.push_back_owned(taken);
                    else
                        spawn_vehicle_messages.push_back_owned(taken);
                    continue;
                }
                break;
            case c_network_message_client_to_server_disconnect::message_kind:
                // The peer is only noted for dropping; removing it here would change session.peers
                // while the outer loop walks it.
                session.peers_to_drop.push_back(peer.peer_id);
                break;
            default:
                break;
            }
            ++i;
        }
        // What is still in the list has been dealt with or is of a kind not handled here, and goes
        // now.
        received.clear();
    }
}

// Brings the newcomer and the others up to date with each other; process_handshakes calls it only
// for an accepted peer. The order matters: the peer enters joined_peers first, because the loops
// below count on finding it there, and its character is spawned before the events that describe
// it.
void c_application_state_game::welcome_new_peer(mm_platform& platform, c_application_data&, mm_network_api& session,
                                                c_network_peer& peer)
{
    c_scene& world = *scene;
    peer.state = network_peer_state_joined;
    session.joined_peers.push_back(&peer);
    // Rights are added and not taken away: a peer that is already an admin, such as the local
    // player, stays one even if the list does not name it.
    peer.is_admin = session.permissions.is_admin(peer.steam_id) || peer.is_admin;
    peer.is_authorised = session.permissions.is_authorised(peer.steam_id) || peer.is_authorised;

    // The number of records tells a new character from a returning one. Going from 12 to 13 means
    // a new record, which is moved to the spawn point; staying at 12 means an old one was found,
    // and its transform is kept.
    const uint32_t records_before = world.dynamic_objects.records.size();
    // The 64-bit account id is passed as its low and then its high 32 bits: 0x0000000100000002
    // goes in as 2 and 1.
    dynamic_object_data* record = world.spawn_player_character(
        world.object_instantiation_context(&platform.file_system, &resource_events_a, &world.tick_players), session,
        peer.peer_id, nullptr, uint32_t(peer.steam_id), uint32_t(peer.steam_id >> 32));
    // A new player appears at the spawn point; one who played here before where they left.
    if (record != nullptr && world.dynamic_objects.records.size() > records_before)
    {
        // The record is out of the registry while its position changes and goes back in with the
        // new one, so the three steps must stay together.
        world.dynamic_objects.unregister_object(record);
        math_mat4_f64_translation(record->transform) = spawn_position;
        world.dynamic_objects.register_object(record);
    }
    // With no character, the spawn point stands in, so the peer still has a usable position.
    peer.position = record != nullptr ? math_mat4_f64_translation(record->transform) : spawn_position;
    // The tile streaming places the player's window on its next pass: a player who starts in
    // the cell its window is centred on by default would otherwise never have one.
    peer.restream_pending = 1;

    // The newcomer starts one tick behind the session: at tick 500 it is told 499, while an update
    // created just below carries 500.
    auto* tick = new c_network_message_server_to_client_set_network_tick();
    tick->network_tick = session.network_tick - 1;
    tick->game_tick_counter = world.clock.total_ticks;
    peer.outgoing_batched.messages.push_back_owned(tick);
    // An update that is already open is reused, so the welcome events join that list in the order
    // they are pushed.
    if (peer.current_update == nullptr)
        peer.current_update = peer.outgoing_batched.push_server_to_client_update(session.network_tick, 0);
    c_server_to_client_event_list& events = peer.current_update->events;
    events.push_set_currency(world.career.currency, world.career.research_points);

    auto* players = new c_network_message_server_to_client_connected_players();
    // The newcomer is in joined_peers by now, so its own entry is part of the list it receives.
    for (c_network_peer* joined : session.joined_peers)
    {
        network_player_entry entry;
        entry.peer_id = int16_t(joined->peer_id);
        entry.name = joined->name;
        entry.not_counted = joined->not_counted;
        entry.admin = joined->is_admin;
        entry.authorised = joined->is_authorised;
        players->players.push_back(entry);
    }
    peer.outgoing_batched.messages.push_back_owned(players);

    // This covers the newcomer's own character as well as those of the peers already joined.
    for (c_network_peer* joined : session.joined_peers)
        push_spawn_player_of(events, *joined);

    welcome_world_state(world, events);

    const bool open = network_session_is_open();
    if (!peer.is_local)
    {
        auto* islands = new c_server_to_client_event_initialise_island_positions();
        world.tile_layout.collect_island_positions(islands->islands);
        events.push(islands);
    }
    if (open && !peer.not_counted)
        push_notification(events, text_joined, players_connected_text(session.count_counted_peers()));
    push_map_data(world, events);

    // Only a remote peer needs copies of the tiles, vehicles and objects. The newcomer's own
    // record is left out of the objects because the spawn event above already carries it, and
    // destroyed objects are not sent.
    if (!peer.is_local)
    {
        welcome_remote_world(world, peer, events);
        welcome_push_world_blobs(world, events);
        for (dynamic_object_data* object : world.dynamic_objects.records)
            if (object != record && !object->is_destroyed())
                events.push_add_object(object->id, dynamic_object_write_bytes(*object));
        welcome_push_research_and_stock(world, events);
    }

    // The others hear of the newcomer through their own updates; a peer with none open at this
    // moment is passed over.
    for (c_network_peer* other : session.joined_peers)
    {
        if (other == &peer || other->current_update == nullptr)
            continue;
        c_server_to_client_event_list& their = other->current_update->events;
        auto* connected = new c_server_to_client_event_player_connected();
        connected->peer_id = peer.peer_id;
        connected->name = peer.name;
        connected->no_name_tag = peer.not_counted;
        connected->admin = peer.is_admin;
        connected->authorised = peer.is_authorised;
        their.push(connected);
        // A peer that is not counted is still announced to the clients, but without a notification
        // for the players.
        if (!peer.not_counted)
            push_notification(their, text_player_joined, localisation_get_text_insert(text_has_joined, peer.name));
        push_spawn_player_of(their, peer);
    }

    // The hint goes to the admins who have an open update and names the command with the peer's
    // id: for peer 7 it ends in "?add_auth 7".
    if (!peer.is_authorised)
    {
        mm_string hint("To authorize ");
        hint.append(peer.name);
        hint.append(mm_string(" to use workbenches and other tools, type: ?add_auth "));
        hint.append(decimal(peer.peer_id));
        for (c_network_peer* admin : session.joined_peers)
            if (admin->is_admin && admin->current_update != nullptr)
                admin->current_update->events.push_chat_message(hint, mm_string("[Server]"));
    }

    // A join ends any sleep: the flag is cleared here and the loop below tells the peers, so both
    // sides agree.
    session_flags[all_asleep_flag] = 0;
    // The settings are read once, so each peer gets the same values; the newcomer receives them
    // through the same loop as the rest.
    const c_creative_menu_settings creative = creative_menu_settings_current(game_settings_get());
    for (c_network_peer* joined : session.joined_peers)
        if (joined->current_update != nullptr)
            joined->current_update->events.push_set_sleep(false);
    for (c_network_peer* joined : session.joined_peers)
        if (joined->current_update != nullptr)
            joined->current_update->events.push_sync_creative_menu_settings(creative);
    // These override values go to the newcomer alone, as events is its own list. Whether the
    // weather advances by itself was already sent by welcome_world_state.
    auto* weather = new c_server_to_client_event_set_weather_parameters();
    weather->rain = world.weather.override_rain_factor;
    weather->fog = world.weather.override_fog_factor;
    weather->wind = world.weather.override_wind_factor;
    weather->value = world.weather.override_wind_dir;
    events.push(weather);
}

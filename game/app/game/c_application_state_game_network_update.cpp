#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/game/client_update_pacing.h"
#include "game/app/game/departed_player_character.h"
#include "game/app/server/server_hopper_intake.h"
#include "game/app/server/server_vehicle_sources.h"
#include "game/app/server/server_voice_sources.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/replication/scene_replication_context.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/states/session_logic_tick.h"
#include "game/session/events/session_tick_game_to_logic_events.h"
#include "game/world/scene/c_scene.h"
#include "game/world/scene/scene_tick_players.h"
#include "game/world/scene/scene_tile_cells.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
constexpr uint32_t logic_row = 0;
constexpr uint32_t cell_net = 1;
constexpr uint32_t cell_event = 2;
constexpr uint32_t cell_messages = 3;
constexpr uint32_t cell_requests = 4;
constexpr uint32_t cell_apply = 5;
constexpr uint32_t cell_dispatch = 6;
constexpr uint32_t cell_spawn_list = 8;
constexpr uint32_t cell_replication = 11;
constexpr uint32_t cell_hoppers = 12;
constexpr uint32_t cell_state = 7;
constexpr uint32_t cell_tile = 9;
constexpr uint32_t cell_vehicle_state = 10;
constexpr uint32_t cell_peers = 13;
// An update never reports more than this much time, however long the pause before it.
constexpr uint32_t elapsed_limit_ms = 100;
// Statistics go out every 16th server update.
constexpr uint32_t net_stats_period = 16;
// The client's own tick times kept for its rate.
constexpr uint32_t client_tick_times_kept = 100;
// A departed player's record waits for its owner to come back.
constexpr int32_t char_type_waiting = 1;

// The session logic exists and has set its world up.
c_game_state_logic* loaded_logic(c_application_state_game& state)
{
    if (state.simulation == nullptr || state.simulation->logic.scene == nullptr ||
        state.simulation->logic.world_ready == 0)
        return nullptr;
    return &state.simulation->logic;
}

// The main thread's queued events, each handed to the session logic and deleted; without a
// loaded world they are only deleted.
void drain_game_to_logic(c_application_state_game& state, mm_platform& platform, c_application_data& data,
                         mm_network_api& session)
{
    if (c_game_state_logic* logic = loaded_logic(state))
    {
        session_tick_game_to_logic_events(*logic, platform, session, state.resource_events_a, state.logic_to_game,
                                          &data, 1, state.game_to_logic);
        return;
    }
    c_event_game_to_logic* event = nullptr;
    while (state.game_to_logic.try_pop(event))
    {
    }
    delete event;
}

// The session tick of the simulation, the world's tick among it. It ends in a render frame for
// the window only while the simulation shows: an editor draws its own picture.
void run_session_tick(c_application_state_game& state, mm_platform& platform, c_application_data& data,
                      mm_network_api& session)
{
    if (c_game_state_logic* logic = loaded_logic(state))
        session_logic_tick(*logic, platform, session, state.resource_events_a, state.logic_to_game, &data, 1,
                           nullptr, state.is_simulation_current(), state.window_aspect.load());
}

// A game state other than the simulation runs its own logic step while no switch is asked.
void run_current_state_update(c_application_state_game& state, mm_platform& platform, c_application_data& data)
{
    c_game_state* current = state.game_states.active_state;
    c_game_state_switch& context = state.game_states.shared;
    if (current != nullptr && !context.is_switch_pending())
        current->update(platform, data, context, state.game_to_logic, state.logic_to_game);
}

// The whole map revealed once, when the rules say the fog of war is off.
void clear_fog_of_war_once(c_application_state_game& state)
{
    if (!game_settings_get_game_mode_settings().clear_fow || state.fog_cleared != 0 || state.scene == nullptr)
        return;
    state.scene->map_data.clear_fog();
    state.fog_cleared = 1;
}

// Where the host places each joined player: the reported world position, or the reported
// place on its parent body carried by the host's own copy of that body. The player's own
// position follows its character, so that the tiles, the replication and the fish around
// it follow the player rather than stay where it joined.
void place_joined_peers(c_scene* world, mm_network_api& session)
{
    for (c_network_peer* peer : session.joined_peers)
    {
        peer->world_position = peer->reported_world_position;
        mm_mat4_f64 body;
        if (world != nullptr && peer->reported_parent_vehicle_id != 0 &&
            world->vehicles.get_body_transform(peer->reported_parent_vehicle_id, peer->reported_parent_body_id,
                                               body))
            peer->world_position = math_mat4_f64_transform_point(body, peer->reported_relative_position);
        const auto* record = static_cast<const dynamic_object_data*>(peer->character);
        if (record != nullptr && record->state == 4 && record->instance != nullptr &&
            record->instance->character != nullptr)
            peer->position = math_mat4_f64_translation(record->instance->character->transform);
    }
}

// The local player's messages of this tick: "loaded" once, then its requests and what other
// code queued on the session, in order.
void queue_local_player_messages(c_application_state_game& state, mm_network_api& session)
{
    c_network_peer* local = session.local_peer;
    if (local == nullptr || local->state != network_peer_state_joined)
        return;
    if (state.set_loaded_sent == 0)
    {
        state.set_loaded_sent = 1;
        local->outgoing_batched.push_client_to_server_set_loaded();
        return;
    }
    c_client_to_server_request_queue queue;
    state.queue_local_requests(session, queue);
    if (!queue.requests.empty())
    {
        c_network_message_client_to_server_request* message =
            local->outgoing_batched.push_client_to_server_request(session.own_peer_id);
        std::swap(message->requests.requests, queue.requests);
    }
    session.pending_single_messages.move_to(local->outgoing_single);
}

// The requests the handshake pass set aside, each dispatched then deleted; then the spawn
// messages, each checked and handed to its handler.
void dispatch_set_aside_messages(c_application_state_game& state, mm_platform& platform, c_application_data& data,
                                 mm_network_api& session)
{
    for (c_network_message* message : state.request_messages)
        if (message->kind == c_network_message_client_to_server_request::message_kind)
            state.server_process_client_requests(
                platform, session, *static_cast<c_network_message_client_to_server_request*>(message), data);
    state.request_messages.clear();

    state.process_deferred_messages(platform, session);

    c_game_state_logic* logic = loaded_logic(state);
    for (c_network_message* message : state.spawn_vehicle_messages)
    {
        if (message->kind != c_network_message_client_to_server_request_spawn_vehicle::message_kind ||
            logic == nullptr)
            continue;
        auto& spawn = *static_cast<c_network_message_client_to_server_request_spawn_vehicle*>(message);
        const c_network_peer* sender = session.find_joined_peer(spawn.requesting_peer_id);
        if (sender == nullptr ||
            state.request_checks.admit(session, *sender, spawn, *logic->scene) != request_admitted)
            continue;
        logic->handle_spawn_vehicle(platform.file_system, session, spawn.requesting_peer_id, spawn);
    }
    state.spawn_vehicle_messages.clear();
}

// The host's own loopback updates of earlier ticks, applied as a client applies the host's.
void apply_pending_updates(c_application_state_game& state, mm_platform& platform, c_application_data& data,
                           mm_network_api& session)
{
    while (!state.pending_updates.empty())
    {
        c_network_message_server_to_client_update* update = state.pending_updates.get(0);
        state.apply_server_events(platform, session, state.resource_events_a, update->events, data);
        state.pending_updates.pop_front();
    }
}

void replicate_world(c_application_state_game& state, mm_platform& platform, mm_network_api& session)
{
    c_game_state_logic* logic = loaded_logic(state);
    if (logic == nullptr)
        return;
    scene_replication_context context;
    context.files = &platform.file_system;
    context.peers = &session.peers;
    context.host_tick = session.network_tick;
    context.resources = &state.resource_events_a;
    context.object_events = &logic->scene->tick_players;
    logic->scene->update_replication(context);
}

// Statistics every 16th update and every player's place every transform_send_interval-th,
// each joined peer told about every other (never about itself for places).
void send_peer_reports(c_application_state_game& state, mm_network_api& session)
{
    bool statistics = false;
    if (++state.net_stats_counter >= net_stats_period)
    {
        state.net_stats_counter = 0;
        statistics = true;
    }
    bool transforms = false;
    if (++state.transform_send_counter >= state.transform_send_interval)
    {
        state.transform_send_counter = 0;
        transforms = true;
    }
    if (!statistics && !transforms)
        return;
    uint32_t rate = 0;
    {
        std::lock_guard<mm_ticket_lock> lock(state.measured_rate_lock);
        rate = state.measured_tick_rate;
    }
    for (c_network_peer* receiver : session.joined_peers)
    {
        if (receiver->current_update == nullptr)
            continue;
        c_server_to_client_event_list& events = receiver->current_update->events;
        for (c_network_peer* subject : session.joined_peers)
        {
            if (statistics)
            {
                auto* stats = new c_server_to_client_event_set_net_stats();
                stats->network_rate = rate;
                stats->peer_id = subject->peer_id;
                stats->client_rate = subject->reported_tick_rate;
                stats->client_updates_waiting = subject->reported_backlog;
                stats->client_statistic_3 = subject->reported_figure;
                stats->reserved = subject->statistics_figure;
                stats->delay_ticks = subject->latency_ticks;
                stats->round_trip_ms = subject->round_trip_ms;
                events.push(stats);
            }
            if (!transforms || subject == receiver || subject->state != network_peer_state_joined ||
                subject->character == nullptr || !subject->transform_valid)
                continue;
            auto* place = new c_server_to_client_event_set_peer_transform();
            place->peer_id = subject->peer_id;
            place->position = subject->reported_relative_position;
            place->vehicle_id = subject->reported_parent_vehicle_id;
            place->body_index = subject->reported_parent_body_id;
            events.push(place);
            auto* animation = new c_server_to_client_event_set_animation_state();
            animation->peer_id = subject->peer_id;
            animation->animation_a = subject->animation.value_a;
            animation->animation_b = subject->animation.value_b;
            animation->flag_a = subject->animation.flags[0] != 0;
            animation->flag_b = subject->animation.flags[1] != 0;
            animation->flag_c = subject->animation.flags[2] != 0;
            animation->flag_d = subject->animation.flags[3] != 0;
            events.push(animation);
        }
    }
}

// Voices keep their place relative to the listener.
void place_voice_emitters(c_application_state_game& state, mm_platform& platform, mm_network_api& session)
{
    mm_vec3_f64 listener;
    if (state.scene != nullptr && state.scene->get_focus_character() != nullptr)
        listener = math_mat4_f64_translation(state.scene->get_focus_character()->transform);
    else if (session.local_player != nullptr)
        listener = session.local_player->position;
    std::lock_guard<mm_ticket_lock> lock(platform.audio.lock);
    for (c_network_player* player : session.players)
        if (player->voice_emitter.get() != nullptr)
            mm_sound_emitter::set_position(player->voice_emitter, listener.x + player->voice_offset.x,
                                           listener.y + player->voice_offset.y,
                                           listener.z + player->voice_offset.z);
}

void announce_leave(c_application_state_game& state, const c_network_peer& peer)
{
    if (state.scene != nullptr)
        state.scene->playlist_scripts.dispatch_on_player_leave(peer.steam_id, peer.name, peer.peer_id, peer.is_admin,
                                                               peer.is_authorised);
}

// Peers whose ticket the service refused (reason 4), then those that left or were removed
// (reason 0).
void drop_leaving_peers(c_application_state_game& state, mm_network_api& session)
{
    // The tick holds the session, the list with it (`logic_lock` on the logic thread).
    mm_queue<uint64_t> refused;
    std::swap(refused, state.peers_to_remove);
    for (uint64_t steam_id : refused)
    {
        for (c_network_peer* peer : session.peers)
        {
            if (peer->steam_id != steam_id || peer->is_local)
                continue;
            announce_leave(state, *peer);
            const uint16_t peer_id = peer->peer_id;
            session.drop_peer(peer_id, network_disconnect_reason_authorisation_failed);
            // Its held answers go with it.
            state.request_checks.forget_peer(peer_id);
            break;
        }
    }
    mm_queue<uint16_t> leaving;
    std::swap(leaving, session.peers_to_drop);
    for (uint16_t peer_id : leaving)
    {
        if (const c_network_peer* peer = session.find_peer(peer_id))
            announce_leave(state, *peer);
        session.drop_peer(peer_id, network_disconnect_reason_ordinary);
        state.request_checks.forget_peer(peer_id);
    }
}

// The characters of players who left: left lying as bodies nobody drives, or removed when
// the rules say so.
void settle_departed_characters(c_application_state_game& state, mm_network_api& session)
{
    const bool despawn = game_settings_get_game_mode_settings().despawn_on_leave;
    for (void* untyped : session.departed_characters)
    {
        auto* record = static_cast<dynamic_object_data*>(untyped);
        c_scene_object_character* character =
            record->instance != nullptr ? record->instance->character : nullptr;
        if (character != nullptr && state.scene != nullptr)
            departed_player_character_release(state.scene->physics, *character);
        if (despawn)
            record->destroy_pending = true;
        else
            record->char_type = char_type_waiting;
    }
    session.departed_characters.clear();
}
}

void c_application_state_game::server_network_update(mm_platform& platform, c_application_data& data,
                                                     mm_network_api& session)
{
    mm_profiler_table& profiler = platform.profiler;
    profiler.begin_cell(logic_row, cell_net);
    const uint32_t now = clock();
    const uint32_t elapsed = std::min(now - last_server_update_ms, elapsed_limit_ms);
    last_server_update_ms = now;

    if (session.host)
    {
        mm_network_host_event* event = nullptr;
        while (session.host.pop_event(event))
        {
            session.handle_server_event(*event);
            delete event;
            event = nullptr;
        }
        ++session.network_tick;
    }
    session.collect_closed();

    queue_local_player_messages(*this, session);
    session.flush_local_peer();
    for (c_network_peer* peer : session.joined_peers)
        peer->current_update = peer->outgoing_batched.push_server_to_client_update(session.network_tick, elapsed);
    place_joined_peers(scene.get(), session);

    profiler.end_cell(logic_row, cell_net);
    profiler.begin_cell(logic_row, cell_event);
    drain_game_to_logic(*this, platform, data, session);
    profiler.end_cell(logic_row, cell_event);

    profiler.begin_cell(logic_row, cell_dispatch);
    process_network_messages(platform, session);
    process_handshakes(platform, data, session);
    dispatch_set_aside_messages(*this, platform, data, session);
    profiler.end_cell(logic_row, cell_dispatch);

    profiler.begin_cell(logic_row, cell_spawn_list);
    if (c_game_state_logic* logic = loaded_logic(*this))
        logic->scene->vehicle_spawns.update_from_container(logic->scene->vehicles);
    profiler.end_cell(logic_row, cell_spawn_list);

    profiler.begin_cell(logic_row, cell_apply);
    apply_pending_updates(*this, platform, data, session);
    profiler.end_cell(logic_row, cell_apply);

    profiler.begin_cell(logic_row, cell_state);
    if (!is_simulation_current())
    {
        if (network_session_is_open())
        {
            // The world keeps running for the other players while the host is in an editor.
            run_session_tick(*this, platform, data, session);
        }
        else if (c_game_state_logic* logic = loaded_logic(*this))
        {
            // Single player with an editor open: the world stands still, only tiles stream.
            // The session tick's timers count no ticks from the time spent in the editor.
            logic->last_tick = session.network_tick;
            c_scene& world = *logic->scene;
            profiler.begin_cell(logic_row, cell_tile);
            // The tiles' events (a fuel point filling its depot) go to this tick's updates: the
            // players the last session tick listed held updates applied and freed since.
            scene_tick_fill_players(world.tick_players, session);
            const tile_cell_world cells = scene_tile_cells(world, resource_events_a, &platform.file_system, session);
            world_tiles_update_streaming(world.tile_layout, session.peers, cells, &world.vehicles.entries, true);
            world.tile_layout.update(cells);
            profiler.end_cell(logic_row, cell_tile);
            profiler.begin_cell(logic_row, cell_vehicle_state);
            world.vehicles.request_loaded_vehicle_states(session.outgoing_requests);
            profiler.end_cell(logic_row, cell_vehicle_state);
        }
    }
    if (is_simulation_current())
    {
        run_session_tick(*this, platform, data, session);
        clear_fog_of_war_once(*this);
    }
    else
    {
        run_current_state_update(*this, platform, data);
    }
    profiler.end_cell(logic_row, cell_state);

    profiler.begin_cell(logic_row, cell_replication);
    replicate_world(*this, platform, session);
    profiler.end_cell(logic_row, cell_replication);
    profiler.begin_cell(logic_row, cell_hoppers);
    if (c_game_state_logic* logic = loaded_logic(*this))
        server_collect_into_hoppers(logic->scene->sources, session);
    profiler.end_cell(logic_row, cell_hoppers);

    send_peer_reports(*this, session);
    if (c_game_state_logic* logic = loaded_logic(*this))
    {
        server_update_voice_sources(logic->scene->sources, session);
        c_scene& world = *logic->scene;
        server_keep_vehicle_transponders(world.sources, world.vehicle_spawns, world.vehicles);
    }
    place_voice_emitters(*this, platform, session);
    drop_leaving_peers(*this, session);

    profiler.begin_cell(logic_row, cell_peers);
    for (c_network_peer* peer : session.joined_peers)
        peer->current_update = nullptr;

    settle_departed_characters(*this, session);

    session.flush_peers();
    counted_players.store(session.count_counted_peers(), std::memory_order_relaxed);
    profiler.end_cell(logic_row, cell_peers);
}

void c_application_state_game::client_network_update(mm_platform& platform, c_application_data& data,
                                                     mm_network_api& session, uint32_t& client_tick_rate_out)
{
    mm_profiler_table& profiler = platform.profiler;
    profiler.begin_cell(logic_row, cell_net);
    session.update_client();
    profiler.end_cell(logic_row, cell_net);
    profiler.begin_cell(logic_row, cell_event);
    drain_game_to_logic(*this, platform, data, session);
    profiler.end_cell(logic_row, cell_event);
    profiler.begin_cell(logic_row, cell_messages);
    process_network_messages(platform, session);
    profiler.end_cell(logic_row, cell_messages);

    c_network_peer* local = session.local_peer;
    if (local == nullptr)
        return;
    if (set_loaded_sent == 0)
    {
        set_loaded_sent = 1;
        local->outgoing_batched.push_client_to_server_set_loaded();
    }
    profiler.begin_cell(logic_row, cell_requests);
    // Sent every tick, even empty: the host counts it as the client's heartbeat.
    c_network_message_client_to_server_request* message =
        local->outgoing_batched.push_client_to_server_request(session.own_peer_id);
    queue_local_requests(session, message->requests);
    session.pending_single_messages.move_to(local->outgoing_single);
    session.flush_local_peer();
    profiler.end_cell(logic_row, cell_requests);

    const uint32_t now = clock();
    const client_update_pace pace =
        client_update_pace_of(now - last_client_update_ms, pending_updates.size(), update_interval_ms);
    if (pending_updates.empty())
        last_client_update_ms = now;
    for (uint32_t count = pace.count; count > 0 && !pending_updates.empty();)
    {
        last_client_update_ms = std::min(now, last_client_update_ms + pace.step_ms);
        profiler.begin_cell(logic_row, cell_apply);
        c_network_message_server_to_client_update* update = pending_updates.get(0);
        session.network_tick = update->network_tick;
        apply_server_events(platform, session, resource_events_a, update->events, data);
        pending_updates.pop_front();
        profiler.end_cell(logic_row, cell_apply);
        --count;
        // The world advances once per applied update, as on the host.
        run_session_tick(*this, platform, data, session);
        clear_fog_of_war_once(*this);
    }

    profiler.begin_cell(logic_row, cell_dispatch);
    process_deferred_messages(platform, session);
    profiler.end_cell(logic_row, cell_dispatch);

    client_tick_times.push_back(now);
    while (client_tick_times.size() > client_tick_times_kept)
        client_tick_times.erase(0);
    std::vector<uint32_t> times;
    for (uint32_t time : client_tick_times)
        times.push_back(time);
    client_tick_rate_out = client_tick_rate_from(times.data(), uint32_t(times.size()));

    profiler.begin_cell(logic_row, cell_state);
    if (!is_simulation_current())
        run_current_state_update(*this, platform, data);
    profiler.end_cell(logic_row, cell_state);
}

/*
 * Sorts the network messages a client has received and applies them in two passes.
 * process_network_messages walks the local peer's incoming list: session changes such as the
 * handshake, player list, ticks and departures take effect at once, while updates move into
 * pending_updates in tick order. Vehicle data and workbench use are moved to deferred_messages,
 * which process_deferred_messages empties in arrival order, because they work on the scene. Both
 * passes share the session's player list and the scene pointer, which may be null, so each use of
 * the scene is guarded.
 */
#include "engine/audio/mm_audio.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/game/client_update_pacing.h"
#include "game/app/game/departed_player_character.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/game_rules/join_settings_blob.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_remove_peer_name.h"
#include "game/session/equipment/character_set_selected_item_slot.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <mutex>
#include <vector>

namespace
{
// Arrivals of the host's updates kept for the measured interval.
constexpr uint32_t update_times_kept = 180;
constexpr float voice_emitter_range = 15.0f;

constexpr uint32_t text_network_conditions = 2147;
constexpr uint32_t text_authorisation_failed = 2148;
constexpr uint32_t text_disconnected = 2220;
constexpr uint32_t text_player_disconnected = 6;
constexpr uint32_t text_has_left = 7;
// Has the same number as text_player_disconnected but is not a text id; it goes to
// push_notification as the last argument, beside the two texts.
constexpr int32_t notification_leave = 6;
// A departed player's record waits for its owner to come back.
constexpr int32_t char_type_waiting = 1;

// Maps a disconnect reason to the id of the text shown as the connection error. A reason without
// its own case gets the general text 2220, so an unknown value still yields a message.
uint32_t disconnect_text_id(uint32_t reason)
{
    switch (reason)
    {
    case network_disconnect_reason_network_conditions:
        return text_network_conditions;
    case network_disconnect_reason_authorisation_failed:
        return text_authorisation_failed;
    default:
        return text_disconnected;
    }
}

// Must run before the player list is applied: accept_connected_players finds the local player by
// comparing each entry with the own_peer_id set here.
void accept_handshake_answer(c_application_state_game& state, mm_network_api& session,
                             const c_network_message_server_to_client_handshake& answer)
{
    session.own_peer_id = uint16_t(answer.peer_id);
    session.local_peer->state = network_peer_state_joined;
    if (state.scene != nullptr)
        state.scene->start_settings.world_seed = int32_t(answer.world_seed);
    // The host's rules, and with them the clock's day and the sky, hold from the first tick.
    game_settings settings = game_settings_get();
    // The blob is read over a copy of the current settings, so the global ones change only in the
    // branches below, once reading is done.
    join_settings_blob_read(answer.game_settings, settings);
    // With a running simulation the rules go through its logic; before that there is nothing to
    // notify and they are stored directly in the global settings.
    if (state.simulation != nullptr && state.simulation->logic.scene != nullptr)
        state.simulation->logic.set_game_settings(settings);
    else
        game_settings_get() = settings;
}

// Keeps the queue in tick order: the new update moves forward past later ticks.
void queue_update(c_application_state_game& state, c_network_message_server_to_client_update* update)
{
    // The queue owns the update from here on. Only the new entry can be out of place, so one
    // backward pass is enough: with ticks 10, 12, 14 and a new 11, it swaps past 14 and 12 and
    // stops at 10. Equal ticks are not swapped and keep their arrival order.
    mm_queue_owned<c_network_message_server_to_client_update>& queue = state.pending_updates;
    queue.push_back_owned(update);
    for (uint32_t i = queue.size() - 1; i > 0 && queue.get(i - 1)->network_tick > queue.get(i)->network_tick; --i)
        std::swap(queue.get(i - 1), queue.get(i));

    // Times are recorded in order of arrival, not of tick, since the interval measures how often
    // updates come in. The 181st record pushes out the oldest.
    state.update_times.push_back({state.clock(), update->network_tick, 0});
    while (state.update_times.size() > update_times_kept)
        state.update_times.erase(0);
    std::vector<uint32_t> arrivals;
    arrivals.reserve(state.update_times.size());
    for (const c_application_state_game::update_time_record& record : state.update_times)
        arrivals.push_back(record.time_ms);
    // The previous interval is passed in along with the arrivals, and the result replaces it.
    state.update_interval_ms =
        update_interval_from_arrivals(arrivals.data(), uint32_t(arrivals.size()), state.update_interval_ms);
}

void accept_connected_players(mm_platform& platform, mm_network_api& session,
                              const c_network_message_server_to_client_connected_players& message)
{
    for (const network_player_entry& entry : message.players)
    {
        const uint16_t peer_id = uint16_t(entry.peer_id);
        c_network_player* player =
            session.add_player(peer_id, entry.name, entry.not_counted, entry.admin, entry.authorised);
        {
            // The lock covers both the creation of the emitter and the write to its range, so the
            // audio side cannot see it half set up. It is dropped before the session's own fields
            // are touched.
            std::lock_guard<mm_ticket_lock> lock(platform.audio.lock);
            mm_sound_emitter_handle emitter;
            platform.audio.create_emitter_unlocked(emitter);
            // The handle may resolve to nothing; the player then keeps that handle and no range is
            // set.
            if (mm_sound_emitter* made = emitter.get())
                made->range = voice_emitter_range;
            // Gives up whatever emitter the player held before the new handle overwrites it.
            player->voice_emitter.release();
            player->voice_emitter = emitter;
        }
        if (peer_id == session.own_peer_id)
        {
            player->is_local = true;
            session.local_player = player;
        }
    }
}

// Removes one player from the session and announces it. An id that is not in the list changes
// nothing and shows no notification.
void player_left(c_application_state_game& state, mm_network_api& session, uint16_t peer_id)
{
    for (uint32_t i = 0; i < session.players.size(); ++i)
    {
        c_network_player* player = session.players.get(i);
        if (player->peer_id != peer_id)
            continue;
        if (auto* record = static_cast<dynamic_object_data*>(player->character))
        {
            if (state.scene != nullptr && record->instance != nullptr && record->instance->character != nullptr)
            {
                c_scene_object_character& character = *record->instance->character;
                departed_player_character_release(state.scene->physics, character);
            }
            // This peer's own record also refreshes the inventory bar.
            character_set_selected_item_slot(state.logic_to_game, record, 0);
            // The record is kept and only marked, while the player entry that pointed to it is
            // erased below.
            record->char_type = char_type_waiting;
        }
        // The notification reads the player's name, so it has to come before the entry is erased.
        if (network_session_is_open())
            state.logic_to_game.push_notification(localisation_get_text(text_player_disconnected),
                                                  localisation_get_text_insert(text_has_left, player->name),
                                                  notification_leave);
        state.logic_to_game.push(new c_event_logic_to_game_remove_peer_name(peer_id));
        // Clears the shortcut pointer first, so it cannot outlive the entry it points to.
        if (session.local_player == player)
            session.local_player = nullptr;
        player->voice_emitter.release();
        // The last player takes over slot i, so the walk could not simply go on to i + 1;
        // returning at once avoids skipping that one.
        session.players.erase_swap_last(i);
        return;
    }
}

// Opens the vehicle editor for a workbench. Every lookup is checked before the shared state is
// written, so a message that names a missing player, tile or edit grid leaves the game state as it
// was.
void use_workbench(c_application_state_game& state, mm_network_api& session,
                   c_network_message_server_to_client_use_workbench& message)
{
    c_network_player* player = session.find_player(message.peer_id);
    if (player == nullptr || player->character == nullptr || state.scene == nullptr)
        return;
    // The tile is found from x and z alone; height plays no part.
    const mm_vec3_f64& at = message.workbench_position;
    c_pseudo_data_tile* cell = state.scene->tile_layout.find_tile_at(at.x, at.z);
    if (cell == nullptr || cell->tile == nullptr)
        return;
    c_scene_object* object = cell->tile->definition.find_object_by_id(message.workbench_id);
    c_scene_object_edit_grid* grid = object != nullptr ? object->as_edit_grid() : nullptr;
    if (grid == nullptr)
        return;
    game_state_set::shared_state& shared = state.game_states.shared;
    // Moves the vehicle out of the message, which is why the parameter is not const. The message
    // must not be read for its vehicle afterwards; the caller pops it next.
    shared.workbench_data = std::move(message.vehicle);
    shared.workbench_object = message.workbench_id;
    shared.workbench = workbench_area_of(*grid);
    // Requested last, after the editor's data, object and area are in place.
    shared.requested = game_state_index_vehicle_editor;
    // Resets the input so that a key held when the editor opens does not go on driving the
    // character.
    if (c_scene_object_character* character = state.scene->get_focus_character())
        character->input = c_input_state();
}
}

void c_application_state_game::process_network_messages(mm_platform& platform, mm_network_api& session)
{
    if (session.local_peer == nullptr)
        return;
    // This list belongs to the local peer, so the reference is valid only while that peer exists.
    mm_queue_owned<c_network_message>& received = session.local_peer->incoming.messages;
    for (uint32_t i = 0; i < received.size();)
    {
        c_network_message* message = received.get(i);
        switch (message->kind)
        {
        case c_network_message_server_to_client_handshake::message_kind:
            accept_handshake_answer(*this, session, *static_cast<c_network_message_server_to_client_handshake*>(message));
            break;
        case c_network_message_server_to_client_update::message_kind:
            // take_at hands over ownership and removes the entry, so slot i now holds a message
            // not yet seen. The continue skips the increment for that reason; raising i here would
            // pass over a message.
            queue_update(*this, static_cast<c_network_message_server_to_client_update*>(received.take_at(i)));
            continue;
        case c_network_message_server_to_client_set_network_tick::message_kind:
            // The host keeps its own tick.
            if (!network_is_server())
            {
                auto& tick = *static_cast<c_network_message_server_to_client_set_network_tick*>(message);
                session.network_tick = tick.network_tick;
                if (scene != nullptr)
                    scene->clock.total_ticks = tick.game_tick_counter;
            }
            break;
        case c_network_message_server_to_client_connected_players::message_kind:
            accept_connected_players(platform, session,
                                     *static_cast<c_network_message_server_to_client_connected_players*>(message));
            break;
        case c_network_message_server_to_client_player_disconnected::message_kind:
        {
            auto& left = *static_cast<c_network_message_server_to_client_player_disconnected*>(message);
            if (left.peer_id == session.own_peer_id)
            {
                // State and error text are set before the disconnect, as left.reason lives in a
                // message that goes away with the list.
                session.connection_state = network_connection_failed;
                session.connection_error = localisation_get_text(disconnect_text_id(left.reason));
                // The disconnect deletes the list this walk is in.
                session.disconnect();
                return;
            }
            player_left(*this, session, left.peer_id);
            break;
        }
        case c_network_message_server_to_client_set_vehicle_data::message_kind:
        case c_network_message_server_to_client_use_workbench::message_kind:
            deferred_messages.push_back_owned(received.take_at(i));
            continue;
        default:
            break;
        }
        ++i;
    }
    // Disposes of the messages handled in place. Those taken out above have new owners and are not
    // affected.
    received.clear();
}

void c_application_state_game::process_deferred_messages(mm_platform&, mm_network_api& session)
{
    while (!deferred_messages.empty())
    {
        // The message stays at the front, still owned by the queue, while it is handled; pop_front
        // ends its life, so no pointer into it may be kept past that.
        c_network_message* message = deferred_messages.get(0);
        if (message->kind == c_network_message_server_to_client_set_vehicle_data::message_kind && scene != nullptr)
        {
            auto& vehicle = *static_cast<c_network_message_server_to_client_set_vehicle_data*>(message);
            vehicle_load_args load;
            load.scene = &scene->physics;
            load.library = &scene->components;
            load.game_data = &scene->career;
            load.is_first_spawn = vehicle.first_spawn;
            load.player_created = vehicle.player_created;
            scene->vehicles.start_load_task(vehicle.vehicle_id, vehicle.definition, vehicle.state, load);
        }
        else if (message->kind == c_network_message_server_to_client_use_workbench::message_kind)
        {
            use_workbench(*this, session, *static_cast<c_network_message_server_to_client_use_workbench*>(message));
        }
        deferred_messages.pop_front();
    }
}

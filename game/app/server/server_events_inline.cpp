/*
 * Applies the host's events on chat, players, spawning, input, sleep, remote characters, rules and
 * rights to this peer. The entry point switches on the event's kind and hands the event, cast to
 * its class, to a handler; its answer says whether the kind belongs here, not whether anything
 * changed. Many handlers go from a peer id to the session's player, then to the character's record
 * and its live character, and stop where a link is missing. Results land in those objects, in the
 * session logic's settings or in the main thread's queue.
 */
#include "game/app/server/server_event_walk.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/transport/c_network_player.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform_base.h"
#include "game/app/game/game_state_set.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/creative_menu_settings_current.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/states/c_game_state_spawning.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/e_pause_menu_view.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>

namespace
{

// Null for an unknown peer and for a player without a character yet. The cast is unchecked, so
// whatever is stored as a player's character has to be a dynamic_object_data.
dynamic_object_data* player_record(server_event_walk& walk, uint16_t peer_id)
{
    c_network_player* player = walk.session.find_player(peer_id);
    return player != nullptr ? static_cast<dynamic_object_data*>(player->character) : nullptr;
}

// A record can exist while nothing of it is live, so both links are tested. Null is accepted as
// input, which lets callers nest a lookup directly inside the call.
c_scene_object_character* live_character(dynamic_object_data* record)
{
    return record != nullptr && record->instance != nullptr ? record->instance->character : nullptr;
}

// (1) The line always reaches the chat; the overlay shows it only where the player is
// not busy elsewhere.
void apply_chat(server_event_walk& walk, const c_server_to_client_event_chat_message& event)
{
    if (walk.logic_to_game != nullptr)
        walk.logic_to_game->push_chat_message(event.sender, event.text);
    // Without a state set the game counts as being in the simulation, so the editor test below
    // cannot hold the overlay back.
    const int32_t current =
        walk.game_states != nullptr ? int32_t(walk.game_states->shared.current) : game_state_index_simulation;
    const bool in_editor = current == game_state_index_vehicle_editor ||
                           current == game_state_index_character_editor ||
                           current == game_state_index_mission_editor;
    const bool paused = walk.logic != nullptr && walk.logic->simulation_paused != 0;
    // The logic's copy of the map's state, and the list's flag the main thread keeps.
    const bool map_open = walk.logic != nullptr && walk.logic->map_minimised == 0;
    const bool player_list_shown = walk.simulation != nullptr && walk.simulation->player_list_shown;
    // Each of these leaves the countdown untouched rather than clearing it: an overlay already
    // counting down runs out normally.
    if (in_editor || paused || map_open || player_list_shown || walk.chat_popup_suppressed ||
        walk.pause_menu == nullptr || walk.pause_menu->current_view == pause_menu_view_main)
        return;
    // The countdown is set to its full length, not added to, so a line that arrives while the
    // overlay still shows restarts it.
    walk.pause_menu->chat_countdown = c_ui_pause_menu_interface::chat_countdown_steps;
}

// (2) A known player keeps its record; its voice plays from a new emitter.
void apply_player_connected(server_event_walk& walk, const c_server_to_client_event_player_connected& event)
{
    // For a peer already in the list the event's name and rights are not taken over; the emitter
    // alone is renewed. A peer that cannot be added returns before an emitter is created for it.
    c_network_player* player = walk.session.find_player(event.peer_id);
    if (player == nullptr)
    {
        player = walk.session.add_player(event.peer_id, event.name, false, event.admin, event.authorised);
        if (player == nullptr)
            return;
        // The payload's first flag marks the hosting peer's own record, which shows no name tag.
        player->is_host = event.no_name_tag;
    }
    mm_sound_emitter_handle emitter;
    // The emitter is created before the guard below takes the audio lock. The lock then covers
    // both the release of the old emitter and the storing of the new one, so nobody holding it
    // sees the player between the two.
    walk.platform.audio.create_emitter(emitter);
    mm_ticket_lock_guard guard(&walk.platform.audio.lock);
    // Released before the assignment, which overwrites the player's handle to the old emitter.
    audio_release_emitter(player->voice_emitter);
    player->voice_emitter = emitter;
}

// (3) The player list's figures; a client also takes the host's tick rate.
void apply_net_stats(server_event_walk& walk, const c_server_to_client_event_set_net_stats& event)
{
    // An unknown peer skips the figures only; the tick rate further down is still taken.
    if (c_network_player* player = walk.session.find_player(event.peer_id))
    {
        // The order is that of the player's statistics array: slot 1 is the waiting updates, slot
        // 4 the delay and slot 5 the round trip. A reader of the array depends on these positions.
        const uint32_t values[6] = {event.client_rate,  event.client_updates_waiting, event.client_statistic_3,
                                    event.reserved,     event.delay_ticks,            event.round_trip_ms};
        // The copy's length comes from the source, so the player's array needs room for at least
        // six values.
        std::copy(std::begin(values), std::end(values), std::begin(player->network_statistics));
        // The two the player list shows.
        player->buffered_frames = int32_t(event.client_updates_waiting);
        player->ping_ms = event.round_trip_ms;
        if (walk.simulation != nullptr)
            walk.simulation->player_list_refresh_requested = true;
    }
    // A server keeps its own rate. The setting and its lock come as a pair: with either one absent
    // nothing is written, since the value may not be touched without the lock.
    if (!network_is_server() && walk.tick_rate_setting != nullptr && walk.tick_rate_lock != nullptr)
    {
        mm_ticket_lock_guard guard(walk.tick_rate_lock);
        *walk.tick_rate_setting = event.network_rate;
    }
}

// (4) The player's character comes into the world; for the local player the spawning
// screen follows, with its view and inventory.
void apply_spawn_player(server_event_walk& walk, const c_server_to_client_event_spawn_player& event)
{
    const dynamic_object_instantiation_context context =
        walk.scene->object_instantiation_context(&walk.platform.file_system, &walk.resources, nullptr);
    // Attaching comes first because everything below reads the record it returns. When it fails,
    // neither the spawning screen nor a name tag is asked for.
    dynamic_object_data* record =
        walk.scene->attach_player_character(context, walk.session, event.peer_id, event.object_id, event.data);
    if (record == nullptr)
        return;
    if (event.peer_id == walk.session.own_peer_id)
    {
        if (walk.game_states != nullptr)
            walk.game_states->request_spawning_state();
        // The flag is only raised here; a character whose look is not generated leaves it as it
        // was.
        if (record->visual_data.is_generated)
            walk.scene->career.is_create_character = true;
        c_character_inventory& inventory = record->inventory_data;
        // The slots are arranged before they are pushed below, so the inventory display gets the
        // arranged order.
        inventory.arrange_slots();
        if (walk.logic_to_game != nullptr)
        {
            // x is the yaw and y the pitch, the same layout as the view angles of the input
            // events.
            walk.logic_to_game->push_set_camera_orientation(record->char_orientation.x, record->char_orientation.y);
            // An empty hand is sent as slot 0, whatever slot was selected last.
            walk.logic_to_game->push_update_inventory_ui(inventory.empty_hand ? 0u : inventory.selected_slot,
                                                         inventory.slots);
        }
    }
    // Runs for local and remote players alike, except the host's own. The last argument tells them
    // apart: if the own id is 3, a spawn of peer 3 passes false and a spawn of peer 4 passes true.
    c_network_player* player = walk.session.find_player(event.peer_id);
    if (player != nullptr && !player->is_host && walk.logic_to_game != nullptr)
        walk.logic_to_game->push_add_peer_name(player->name, event.peer_id,
                                               event.peer_id != walk.session.own_peer_id);
}

// (5) A player's controls reach its character; the local player's own only while a seat
// or ladder takes them from the host.
void apply_set_input(server_event_walk& walk, const c_server_to_client_event_set_input& event)
{
    dynamic_object_data* record = player_record(walk, event.peer_id);
    if (record == nullptr)
        return;
    c_scene_object_character* character = live_character(record);
    // On foot, or with no live character, the local player's event is dropped whole, look angles
    // included, so the host's copy does not overwrite the local controls.
    if (event.peer_id == walk.session.own_peer_id &&
        (character == nullptr || (character->seat == nullptr && character->ladder == nullptr)))
        return;
    if (character == nullptr)
    {
        // Reached for other players only, as the local one has returned above. Keeping the view
        // angles in the record preserves the facing although there is no character to turn yet.
        record->char_orientation = event.input.view_angles;
        return;
    }
    // The whole input is replaced: buttons, axes, movement and angles. The character holds its
    // look angles a second time outside the input, so both copies have to be set together.
    character->input = event.input;
    character->look_yaw = event.input.view_angles.x;
    character->look_pitch = event.input.view_angles.y;
}

// A partial update: the action bits are replaced together, while axes, movement and view angles
// keep what the last event gave them.
void apply_input_buttons(server_event_walk& walk, const c_server_to_client_event_set_input_buttons& event)
{
    if (c_scene_object_character* character = live_character(player_record(walk, event.peer_id)))
        character->input.action_bits = event.action_bits;
}

void apply_input_axis(server_event_walk& walk, const c_server_to_client_event_set_input_axis& event)
{
    // The index comes with the event and is checked before it is used on the array; the valid
    // range is 0 to axis_count - 1, and anything beyond drops the event.
    if (event.axis_index >= c_input_state::axis_count)
        return;
    if (c_scene_object_character* character = live_character(player_record(walk, event.peer_id)))
        character->input.axis_values[event.axis_index] = event.axis_value;
}

void apply_input_move(server_event_walk& walk, const c_server_to_client_event_set_input_move& event)
{
    dynamic_object_data* record = player_record(walk, event.peer_id);
    if (record == nullptr)
        return;
    // The record takes the angles whether or not a character is live. The live character, if there
    // is one, gets them below as well.
    record->char_orientation = event.view_angles;
    if (c_scene_object_character* character = live_character(record))
    {
        // Only movement and angles change here; buttons and axes stay as their own events left
        // them.
        character->input.move = event.move;
        character->input.view_angles = event.view_angles;
        character->look_yaw = event.view_angles.x;
        character->look_pitch = event.view_angles.y;
    }
}

// An AI's hotkeys and trigger as the host's seat had them.
void apply_input_ai(server_event_walk& walk, const c_server_to_client_event_set_input_ai& event)
{
    // An AI has no network player, so it is looked up by object id among the dynamic objects
    // instead of by peer id. Outside a seat there is nothing to press and the event is dropped.
    c_scene_object_character* character = live_character(walk.scene->dynamic_objects.find(event.character_id));
    if (character == nullptr || character->seat == nullptr)
        return;
    c_scene_vehicle_component_seat& seat = *character->seat;
    // The hotkeys come first in ai_inputs and the trigger follows directly after them, so the
    // array needs hotkey_count + 1 entries. If there were 6 hotkeys, entries 0 to 5 would be
    // hotkeys and entry 6 the trigger.
    for (uint32_t i = 0; i < c_scene_vehicle_component_seat::hotkey_count; ++i)
        seat.hotkey_pressed[i] = event.ai_inputs[i] ? 1 : 0;
    seat.trigger_pressed = event.ai_inputs[c_scene_vehicle_component_seat::hotkey_count] ? 1 : 0;
}

// (6) Sleeping runs the clock fast; other players are told while somebody sleeps.
void apply_sleep(server_event_walk& walk, const c_server_to_client_event_set_sleep& event)
{
    // With the value true the clock runs fast and the text is hidden. With false the fast run
    // ends, and the text is shown if a network session is open.
    walk.scene->clock.set_fast_forward(event.value);
    if (walk.logic_to_game != nullptr)
        walk.logic_to_game->push_set_multiplayer_sleep_text_visible(network_session_is_open() && !event.value);
}

// (7) A remote character moves from its last sample to the new one over the interval.
void apply_peer_transform(server_event_walk& walk, const c_server_to_client_event_set_peer_transform& event)
{
    c_scene_object_character* character = live_character(player_record(walk, event.peer_id));
    if (character == nullptr)
        return;
    // The old sample is saved before the new one overwrites it; in the other order both ends of
    // the movement would be equal and there would be no path to play. The vehicle and body travel
    // inside the sample, so the two ends may name different vehicles.
    character->network_sample_previous = character->network_sample;
    character->network_sample.position[0] = event.position.x;
    character->network_sample.position[1] = event.position.y;
    character->network_sample.position[2] = event.position.z;
    character->network_sample.words[0] = event.vehicle_id;
    character->network_sample.words[1] = event.body_index;
    // The age restarts with each new pair of samples. With an interval of 10 the movement is
    // spread over 10 ticks; an interval of 0 is raised to 1.
    character->network_sample_age = 0;
    // The playback divides by the interval.
    character->network_sample_tick = std::max<uint32_t>(walk.transform_interval, 1);
}

// The setters in the order the host's animator took the values: movement state, speed,
// then carrying, crouching and underwater; whether it sprints is the character's own.
void apply_animation_state(server_event_walk& walk, const c_server_to_client_event_set_animation_state& event)
{
    c_scene_object_character* character = live_character(player_record(walk, event.peer_id));
    if (character == nullptr)
        return;
    // The event's field names do not follow the setters: animation_b is the movement state and
    // animation_a the speed; flag_a is crouching, flag_b underwater, flag_c sprinting and flag_d
    // carrying.
    c_character_animator& animator = character->animator;
    animator.set_movement_state(e_character_animation_state(event.animation_b));
    animator.set_speed_level(int32_t(event.animation_a));
    animator.set_carrying(event.flag_d);
    animator.set_crouching(event.flag_a);
    animator.set_underwater(event.flag_b);
    character->is_sprinting = event.flag_c;
}

// (9) The host's creative switches become this peer's rules through the one setter; the
// main thread's menu and map are told, and a local character leaves a third-person view
// the rules no longer allow.
void apply_creative_settings(server_event_walk& walk, const c_server_to_client_event_sync_creative_menu_settings& event)
{
    if (walk.logic == nullptr)
        return;
    // Works on a copy of the current settings: the creative switches are laid over it and the
    // whole is handed back, so settings the event does not carry keep their values.
    game_settings settings = game_settings_get();
    creative_menu_settings_apply(event.settings, settings);
    walk.logic->set_game_settings(settings);
    if (walk.logic_to_game != nullptr)
        walk.logic_to_game->push_creative_settings_synced(event.settings.override_weather, event.settings.override_time,
                                                          event.settings.override_wind);
    c_scene_object_character* character = walk.scene->get_focus_character();
    if (character == nullptr)
        return;
    // Seated and on foot have separate switches. With third_person on and third_person_vehicle
    // off, a seated character loses the view while a walking one keeps it.
    const bool allowed = character->seat != nullptr ? event.settings.third_person_vehicle : event.settings.third_person;
    // Either of the simulation's two first-person flags is enough; with no simulation neither
    // counts.
    const bool first_person = walk.simulation != nullptr &&
                              (walk.simulation->first_person_view != 0 || walk.simulation->first_person_look != 0);
    // The view is only ever switched off here. Rules that allow it again do not bring it back by
    // themselves.
    if (!allowed || first_person)
        character->third_person_view = false;
}

void apply_daylight_hours(server_event_walk& walk, const c_server_to_client_event_set_daylight_hours& event)
{
    if (walk.logic == nullptr)
        return;
    // Read, change three values, hand the whole back: the other settings survive, and the change
    // passes through the same setter as the creative switches.
    game_settings settings = game_settings_get();
    settings.game_mode_settings.sunrise = event.sunrise;
    settings.game_mode_settings.sunset = event.sunset;
    settings.game_mode_settings.day_night_length = event.day_night_length;
    walk.logic->set_game_settings(settings);
}

// (10) Rights as the host changed them; the own record follows for the local player.
void apply_peer_data(server_event_walk& walk, const c_server_to_client_event_update_peer_data& event)
{
    c_network_player* player = walk.session.find_player(event.peer_id);
    if (player == nullptr)
        return;
    player->is_admin = event.admin;
    player->is_authorised = event.authorised;
    // The session keeps the local player apart from the list entry found above, so both are
    // written; otherwise the two could disagree about this peer's rights.
    if (event.peer_id == walk.session.own_peer_id && walk.session.local_player != nullptr)
    {
        walk.session.local_player->is_admin = event.admin;
        walk.session.local_player->is_authorised = event.authorised;
    }
}

} // namespace

// True means the kind is dealt with here, even when the handler found no target and changed
// nothing. The casts below rely on the kind matching the event's real class.
bool server_event_apply_inline(server_event_walk& walk, c_server_to_client_event& event)
{
    switch (event.kind)
    {
    case c_server_to_client_event_chat_message::event_kind:
        apply_chat(walk, server_event_as<c_server_to_client_event_chat_message>(event));
        return true;
    case c_server_to_client_event_voice_message::event_kind:
        server_event_apply_voice(walk, event);
        return true;
    case c_server_to_client_event_player_connected::event_kind:
        apply_player_connected(walk, server_event_as<c_server_to_client_event_player_connected>(event));
        return true;
    case c_server_to_client_event_player_disconnected::event_kind:
    case c_server_to_client_event_set_camera_position::event_kind:
    case c_server_to_client_event_set_weather_gust_offset::event_kind:
    case c_server_to_client_event_place_bomb::event_kind:
        // Accepted and ignored: each is told another way.
        return true;
    // The notice gets through only if the state list reaches the spawning index and the state
    // there really is the spawning one. Otherwise it is dropped and still counts as handled.
    case c_server_to_client_event_notify_ready_to_spawn::event_kind:
        // The host placed this peer's player: the spawning screen may start to finish.
        if (walk.game_states != nullptr && walk.game_states->states.size() > game_state_index_spawning)
            if (auto* spawning =
                    dynamic_cast<c_game_state_spawning*>(walk.game_states->states.get(game_state_index_spawning)))
                spawning->notify_host_ready();
        return true;
    case c_server_to_client_event_set_net_stats::event_kind:
        apply_net_stats(walk, server_event_as<c_server_to_client_event_set_net_stats>(event));
        return true;
    case c_server_to_client_event_spawn_player::event_kind:
        apply_spawn_player(walk, server_event_as<c_server_to_client_event_spawn_player>(event));
        return true;
    case c_server_to_client_event_set_input::event_kind:
        apply_set_input(walk, server_event_as<c_server_to_client_event_set_input>(event));
        return true;
    case c_server_to_client_event_set_input_buttons::event_kind:
        apply_input_buttons(walk, server_event_as<c_server_to_client_event_set_input_buttons>(event));
        return true;
    case c_server_to_client_event_set_input_axis::event_kind:
        apply_input_axis(walk, server_event_as<c_server_to_client_event_set_input_axis>(event));
        return true;
    case c_server_to_client_event_set_input_move::event_kind:
        apply_input_move(walk, server_event_as<c_server_to_client_event_set_input_move>(event));
        return true;
    case c_server_to_client_event_set_input_ai::event_kind:
        apply_input_ai(walk, server_event_as<c_server_to_client_event_set_input_ai>(event));
        return true;
    case c_server_to_client_event_set_sleep::event_kind:
        apply_sleep(walk, server_event_as<c_server_to_client_event_set_sleep>(event));
        return true;
    case c_server_to_client_event_set_peer_transform::event_kind:
        apply_peer_transform(walk, server_event_as<c_server_to_client_event_set_peer_transform>(event));
        return true;
    case c_server_to_client_event_set_animation_state::event_kind:
        apply_animation_state(walk, server_event_as<c_server_to_client_event_set_animation_state>(event));
        return true;
    case c_server_to_client_event_sync_creative_menu_settings::event_kind:
        apply_creative_settings(walk, server_event_as<c_server_to_client_event_sync_creative_menu_settings>(event));
        return true;
    case c_server_to_client_event_set_daylight_hours::event_kind:
        apply_daylight_hours(walk, server_event_as<c_server_to_client_event_set_daylight_hours>(event));
        return true;
    case c_server_to_client_event_update_peer_data::event_kind:
        apply_peer_data(walk, server_event_as<c_server_to_client_event_update_peer_data>(event));
        return true;
    default:
        // Nothing has been touched at this point, so the caller can offer the event to another
        // group of handlers.
        return false;
    }
}

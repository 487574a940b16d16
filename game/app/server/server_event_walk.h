#pragma once

#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/templates/mm_queue.h"
#include "game/session/appliers/server_event_applier_context.h"

#include <cstdint>

class c_application_data;
class c_audio_sound;
class c_event_logic_to_game_queue;
class c_game_state_logic;
class c_game_state_simulation;
class game_state_set;
class c_resource_manager_deferred;
class c_scene;
class c_server_to_client_event;
class c_server_to_client_event_list;
class c_ui_pause_menu_interface;
class mm_network_api;
class mm_platform_base;

// What applying one list of the host's events reaches: the running game's members the
// handlers read and write, gathered once per list. Null parts are absent in this process
// (no world, no simulation, no pause menu yet) and their handlers do nothing.
struct server_event_walk
{
    mm_platform_base& platform;
    mm_network_api& session;
    c_resource_manager_deferred& resources;
    c_application_data& data;
    c_scene* scene = nullptr;
    // The simulation's session logic: the receiver of every applier.
    c_game_state_logic* logic = nullptr;
    c_game_state_simulation* simulation = nullptr;
    // The requested game state; the local player's spawn, respawn and fast travel ask for
    // the spawning state through it.
    game_state_set* game_states = nullptr;
    c_event_logic_to_game_queue* logic_to_game = nullptr;
    c_ui_pause_menu_interface* pause_menu = nullptr;
    // Written on a client only, under its lock.
    uint32_t* tick_rate_setting = nullptr;
    mm_ticket_lock* tick_rate_lock = nullptr;
    // Network ticks between a remote character's transforms.
    uint32_t transform_interval = 10;
    // The research ids the host has unlocked, replaced whole by its event.
    mm_queue<uint32_t>* unlocked_research = nullptr;
    c_audio_sound* door_open_sound_a = nullptr;
    c_audio_sound* door_open_sound_b = nullptr;
    // The tick of the update being applied: the vehicle physics correction runs at it.
    uint32_t network_tick = 0;
    // While set, a chat line does not reveal the chat overlay.
    bool chat_popup_suppressed = false;
    // The music's mood as the host set it, and the ticks since.
    uint32_t* audio_mood = nullptr;
    uint32_t* audio_mood_timer = nullptr;

    // What the session logic's appliers receive.
    server_event_applier_context applier_context() const;
};

// The event as its kind's class; the caller has read the kind.
template <typename T>
const T& server_event_as(const c_server_to_client_event& event)
{
    return static_cast<const T&>(event);
}

// The outcome of one event: the walk goes on, or a stale motion state ends it.
enum class server_event_result
{
    next,
    end_walk,
};

// Applies the list in order; kinds outside 1..173 are skipped, an event whose target is
// missing changes nothing, a stale motion state ends the walk.
void server_event_walk_apply(server_event_walk& walk, const c_server_to_client_event_list& events);
server_event_result server_event_apply_one(server_event_walk& walk, c_server_to_client_event& event);

// The handlers by concern, each true when it owns the event's kind.
// Chat, players, statistics, spawn, input, sleep, remote characters, equipment use, game
// settings and permissions.
bool server_event_apply_inline(server_event_walk& walk, c_server_to_client_event& event);
// Kind 2.
void server_event_apply_voice(server_event_walk& walk, const c_server_to_client_event& event);
// Kinds 45 and 126 to 129; `handled` false for any other kind.
server_event_result server_event_apply_motion(server_event_walk& walk, const c_server_to_client_event& event,
                                              bool& handled);
// Vehicles, trees, tiles, map data, objects, creatures, effects, research, components,
// vehicle records, sounds, wildlife, workbench stock, deposits and drill rods.
bool server_event_apply_world(server_event_walk& walk, c_server_to_client_event& event);
// Kinds 62 and 63: the host's world-state blobs read into the world's parts.
bool server_event_apply_world_state(server_event_walk& walk, const c_server_to_client_event& event);
// Kinds 69 and 72: map render data built for the main thread.
class c_server_to_client_event_initialise_map_data;
class c_server_to_client_event_set_map_label;
void server_event_apply_map_data(server_event_walk& walk, const c_server_to_client_event_initialise_map_data& event);
void server_event_apply_map_labels(server_event_walk& walk, const c_server_to_client_event_set_map_label& event);
// The events the world part that owns their object applies: vehicle state, couplings and
// forces, the map state, tiles, objects, clock, weather and the main thread's notices.
bool server_event_apply_receivers(server_event_walk& walk, c_server_to_client_event& event);

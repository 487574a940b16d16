#pragma once

#include <cstdint>

class c_application_data;
class c_event_logic_to_game_queue;
class c_game_state_logic;
class c_resource_manager_deferred;
class mm_network_api;
class mm_platform_base;

// The logic profiler's row-0 columns of the session tick; the world tick has 30 to 41.
constexpr uint32_t session_tick_column_save = 14;
constexpr uint32_t session_tick_column_scripts = 15;
constexpr uint32_t session_tick_column_physics_join = 16;
constexpr uint32_t session_tick_column_physics_events = 17;
constexpr uint32_t session_tick_column_physics_copy = 18;
constexpr uint32_t session_tick_column_physics_end = 19;
constexpr uint32_t session_tick_column_characters = 20;
constexpr uint32_t session_tick_column_physics = 21;
constexpr uint32_t session_tick_column_photo = 22;
constexpr uint32_t session_tick_column_map = 23;
constexpr uint32_t session_tick_column_trees = 24;
constexpr uint32_t session_tick_column_explosions = 25;
constexpr uint32_t session_tick_column_characters_after = 26;
constexpr uint32_t session_tick_column_audio_after = 27;
constexpr uint32_t session_tick_column_general = 28;
constexpr uint32_t session_tick_column_render = 29;
constexpr uint32_t session_tick_column_audio = 31;

// One logic tick of a running game, the same on the host and on a client, after the queued
// game-to-logic events and the received messages and before the host's replication: the
// finished save collected and a requested one started, the world's physics step joined, the
// world ticked and the next step started while the world runs, the fade advanced, the tiles
// and trees around the player, the blasts and tremors the player feels, what the player looks
// at and the host's button contacts.
// `label_level` is the tooltip's data-label level (0: no text) and `camera_mode` the game
// state's camera mode word, which the tooltip's vehicle cast reads. The main thread's queued
// events are not handled here: the server and client ticks drain them just before, so that
// one place takes them.
// With `build_frame` the tick ends in the render frame for the main thread, for a window of
// `screen_aspect` (width over height); the tick's resource requests in `resources` go with it.
void session_logic_tick(c_game_state_logic& logic, mm_platform_base& platform, mm_network_api& session,
                        c_resource_manager_deferred& resources, c_event_logic_to_game_queue& events,
                        c_application_data* application, int32_t label_level = 1,
                        const int32_t* camera_mode = nullptr, bool build_frame = false, float screen_aspect = 1.0f);

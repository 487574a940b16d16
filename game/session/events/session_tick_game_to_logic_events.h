#pragma once

#include <cstdint>

class c_application_data;
class c_event_game_to_logic_queue;
class c_event_logic_to_game_queue;
class c_game_state_logic;
class c_resource_manager_deferred;
class mm_network_api;
class mm_platform_base;

// The session tick's first step: every event the main thread queued, in order, with what
// the tick itself works with.
void session_tick_game_to_logic_events(c_game_state_logic& logic, mm_platform_base& platform, mm_network_api& session,
                                       c_resource_manager_deferred& resources, c_event_logic_to_game_queue& events,
                                       c_application_data* application, int32_t label_level,
                                       c_event_game_to_logic_queue& game_to_logic);

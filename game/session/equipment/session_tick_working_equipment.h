#pragma once

class c_event_logic_to_game_queue;
class c_game_state_logic;
class c_resource_manager_deferred;
class mm_network_api;

// The items that keep working between presses, once a tick while the world runs: those of
// every live character, then the strobe lights and transponders lying in the world.
void session_tick_working_equipment(c_game_state_logic& logic, mm_network_api& session,
                                    c_resource_manager_deferred& resources, c_event_logic_to_game_queue& events);

#pragma once

#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_application_data;
class c_event_game_to_logic_queue;
class c_game_state;
class c_game_state_switch;
class mm_platform;

// Hands every code queued in a screen root to the state's `handle_ui_command`, in queue
// order, codes that a handler queues during the drain included; then the queue is empty
// and holds no storage.
void drain_ui_command_queue(c_game_state& state, mm_platform& platform, c_application_data& data,
                            c_game_state_switch& game_state_switch, c_event_game_to_logic_queue& game_to_logic,
                            mm_queue<uint32_t>& queue);

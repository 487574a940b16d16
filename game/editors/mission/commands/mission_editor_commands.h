#pragma once

#include <cstdint>

class c_application_data;
class c_event_game_to_logic_queue;
class c_game_state_mission_editor;
class c_game_state_switch;
class mm_platform;

// The editor's answer to one command code of its interface (1 to 62); the frame update
// hands it the codes queued by the interface, oldest first.
void mission_editor_handle_ui_command(c_game_state_mission_editor& editor, mm_platform& platform,
                                      c_application_data& data, c_game_state_switch& game_state_request,
                                      uint32_t code, c_event_game_to_logic_queue& game_to_logic);

#include "game/editors/mission/commands/mission_editor_commands.h"

// No command acts yet: every code is dropped.
void mission_editor_handle_ui_command(c_game_state_mission_editor& editor, mm_platform& platform,
                                      c_application_data& data, c_game_state_switch& game_state_request,
                                      uint32_t code, c_event_game_to_logic_queue& game_to_logic)
{
    (void)editor, (void)platform, (void)data, (void)game_state_request, (void)code, (void)game_to_logic;
}

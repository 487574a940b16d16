#include "game/session/states/drain_ui_command_queue.h"

#include "game/session/states/c_game_state.h"

void drain_ui_command_queue(c_game_state& state, mm_platform& platform, c_application_data& data,
                            c_game_state_switch& game_state_switch, c_event_game_to_logic_queue& game_to_logic,
                            mm_queue<uint32_t>& queue)
{
    // The count is read anew each step: a handler may queue further codes, which may also
    // move the storage, so the code is copied out before the call.
    for (uint32_t i = 0; i < queue.size(); ++i)
    {
        const uint32_t command = queue.get(i);
        state.handle_ui_command(platform, data, game_state_switch, game_to_logic, command);
    }
    queue.clear();
}

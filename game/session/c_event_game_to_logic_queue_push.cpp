/*
 * Wraps the settings in a heap-allocated event and queues it for the logic thread.
 */
#include "game/session/c_event_game_to_logic_queue.h"
#include "game/session/c_event_game_to_logic_set_game_settings.h"

void c_event_game_to_logic_queue::push_set_game_settings(const game_settings& settings)
{
    push(new c_event_game_to_logic_set_game_settings(settings));
}

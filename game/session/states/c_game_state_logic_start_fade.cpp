#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_fade.h"
#include "game/session/states/c_game_state_logic.h"

void c_game_state_logic::start_fade(c_event_logic_to_game_queue& events, float from, float to, uint32_t ticks)
{
    fade_duration = ticks;
    fade_to = to;
    fade_from = from;
    fade_elapsed = 0;
    fade_active = 1;
    float opacity = from;
    // A fade of no ticks has no steps to divide into: it shows where it was going at once.
    if (ticks == 0)
    {
        opacity = to;
        fade_active = 0;
    }
    events.push(new c_event_logic_to_game_set_fade(c_event_logic_to_game_set_fade::black_at(opacity)));
}

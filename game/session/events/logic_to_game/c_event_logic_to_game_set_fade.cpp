#include "game/session/events/logic_to_game/c_event_logic_to_game_set_fade.h"

uint32_t c_event_logic_to_game_set_fade::black_at(float opacity)
{
    // Written so that NaN, which fails every comparison, ends at 0.
    const float clamped = opacity > 0.0f ? (opacity < 1.0f ? opacity : 1.0f) : 0.0f;
    return uint32_t(clamped * 255.0f) << 24;
}

#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// The colour the screen's fade overlay takes; its top byte is the opacity, and 0 there hides
// the overlay.
class c_event_logic_to_game_set_fade : public event_logic_to_game_of_kind<43>
{
public:
    explicit c_event_logic_to_game_set_fade(uint32_t colour_in) : colour(colour_in) {}

    // Black at the opacity: clamped to 0 to 1 (not a number gives 0), then times 255
    // truncated into the top byte.
    static uint32_t black_at(float opacity);

    uint32_t colour = 0xFFFFFFFFu;
};

#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// Settings applied on the main thread that the host shares with every peer.
class c_event_game_to_logic_apply_settings : public event_game_to_logic_of_kind<24>
{
public:
    uint8_t wildlife_enabled = 0;
};

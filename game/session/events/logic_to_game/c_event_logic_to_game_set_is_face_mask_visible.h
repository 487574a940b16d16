#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// Whether the player's outfit covers the face, for the HUD's mask overlay.
class c_event_logic_to_game_set_is_face_mask_visible : public event_logic_to_game_of_kind<25>
{
public:
    explicit c_event_logic_to_game_set_is_face_mask_visible(bool visible_in) : visible(visible_in ? 1 : 0) {}

    uint8_t visible = 0;
};

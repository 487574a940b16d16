#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// What a client's waiting panel shows: hidden while connected, else the status text (the
// reason of a disconnect) in its colour.
struct multiplayer_ui_data
{
    uint8_t shown = 0;
    mm_string text;
    uint32_t colour = 0xFF0000DC;
    // The panel's busy icon.
    uint8_t show_icon = 0;
    // The "Quit To Menu" button.
    uint8_t show_quit_button = 0;
};

class c_event_logic_to_game_refresh_multiplayer_ui : public event_logic_to_game_of_kind<59>
{
public:
    explicit c_event_logic_to_game_refresh_multiplayer_ui(const multiplayer_ui_data& data_in) : data(data_in) {}

    multiplayer_ui_data data;
};

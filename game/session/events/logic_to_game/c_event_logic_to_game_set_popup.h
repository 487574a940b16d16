#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// A script's popup, on the screen or standing in the world, as the host last set it.
struct popup_ui_data
{
    mm_string name;
    uint8_t is_show = 0;
    uint8_t in_world = 0;
    mm_string text;
    // In the world: the position and the distance it shows from. On the screen: the offsets
    // in x and z, 0 in the others.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float value = 0.0f;
    int32_t popup_id = 0;
    // What a world popup follows, 0 for nothing.
    int32_t vehicle_id = 0;
    int32_t object_id = 0;
};

// The popup with the record's id takes its values; an unknown id makes the popup.
class c_event_logic_to_game_set_popup : public event_logic_to_game_of_kind<63>
{
public:
    explicit c_event_logic_to_game_set_popup(const popup_ui_data& data_in) : data(data_in) {}

    popup_ui_data data;
};

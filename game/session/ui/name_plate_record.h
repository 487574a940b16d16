#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

// What the frame hands the network HUD for one remote player's character.
struct name_plate_record
{
    uint16_t peer_id = 0;
    mm_vec3_f64 position;
    // One logic tick earlier.
    mm_vec3_f64 previous_position;
    // The player is transmitting voice chat.
    bool talking = false;
};

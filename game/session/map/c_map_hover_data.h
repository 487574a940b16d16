#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// What lies under the map cursor, worked out on the logic thread for the map screen's
// tooltip and clicks. Kind 0 is nothing; the map's search fills the rest.
class c_map_hover_data
{
public:
    int32_t kind = 0;
    mm_vec3_f64 position;
    // For a zone point of a tile, the tile's threshold value.
    int32_t value = 0;
    mm_string title;
    mm_string text;
    uint8_t second_vehicle_state = 0;
    uint8_t vehicle_flag = 0;
    int32_t vehicle_id = 0;
    int32_t character_ids[2] = {0, 0};
    int32_t store_values[4] = {0, 0, 0, 0};
};

#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// The colour presets of player characters: the character creator's choices for skin,
// hair and clothing, whose first entries are an appearance's defaults, and sixteen fixed
// colours that outfits pick region colours from by index. Read-only once built.
struct character_colors
{
    static constexpr uint32_t fixed_color_count = 16;

    mm_queue<mm_color8> skin_colors;
    mm_queue<mm_color8> hair_colors;
    mm_queue<mm_color8> clothing_colors;
    mm_color8 fixed_colors[fixed_color_count];

    // Empties the lists and fills them and the fixed colours with the table's values.
    void construct();
};

// The process-wide table, built on the first call (safe when first calls race) and the
// same table on every later call.
const character_colors& character_colors_get();

#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The files of one inventory item that the renderer's shared resources load: its world
// mesh (empty for item 0), its first-person held mesh and its male and female hand rigs.
struct render_shared_item_files
{
    mm_string item_mesh;
    mm_string hand_item_mesh;
    mm_string male_rig;
    mm_string female_rig;
};

// Item 0 to 78; an index outside gives four empty paths.
render_shared_item_files render_shared_item_files_get(uint32_t item);

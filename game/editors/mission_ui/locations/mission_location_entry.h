#pragma once

#include "engine/foundation/text/mm_string.h"

// One place a world can be built around: a tile file with its map picture, and the name and
// description the choosers show. The mission editor's catalogue and the new-game screen's
// start bases use the same record.
struct mission_location_entry
{
    mm_string tile_path;
    mm_string map_geometry_path;
    mm_string display_name;
    mm_string description;
};

// "data/tiles/" + tile name + ".xml" and "_map_geometry.bin"; both empty for an empty name.
mission_location_entry mission_location_entry_make(const mm_string& display_name, const mm_string& tile_name,
                                                   const mm_string& description);

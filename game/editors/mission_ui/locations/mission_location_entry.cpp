/*
 * Builds a location record from a tile name: "hills" gives "data/tiles/hills.xml" and
 * "data/tiles/hills_map_geometry.bin". An empty name leaves both paths empty, but the display name
 * and description are still filled in.
 */
#include "game/editors/mission_ui/locations/mission_location_entry.h"

mission_location_entry mission_location_entry_make(const mm_string& display_name, const mm_string& tile_name,
                                                   const mm_string& description)
{
    mission_location_entry entry;
    if (!tile_name.empty())
    {
        const mm_string base = mm_string("data/tiles/").concat(tile_name);
        entry.tile_path = base.concat_c_string(".xml");
        entry.map_geometry_path = base.concat_c_string("_map_geometry.bin");
    }
    entry.display_name = display_name;
    entry.description = description;
    return entry;
}

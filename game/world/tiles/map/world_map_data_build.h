#pragma once

#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_server_to_client_event_initialise_map_data;
class c_world_map_data;
class c_world_tile_layout;

// Marker kind of a fast-travel point (and a respawn point) in a cell's map markers.
constexpr int32_t map_fast_travel_marker_kind = 6;

// The map as the host tells it to a joining player: one entry per cell of the layout
// (tile file name, cell, fast-travel points, purchase points of an island for sale, bought
// flag, price, named places and fuel stations) and the cells revealed so far.
struct world_map_data_built
{
    // Revealed cells that did not fit the event's list; each goes as its own reveal.
    mm_queue<mm_vec2_s32> more_revealed;
    // The whole map is cleared: the receiver clears its fog instead of taking cells.
    bool whole_map_cleared = false;
};

// Fills `out` (emptied first) from the layout and the map data.
world_map_data_built world_map_data_build(const c_world_tile_layout& layout, const c_world_map_data& map,
                                          c_server_to_client_event_initialise_map_data& out);

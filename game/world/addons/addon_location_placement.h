#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_world_tile_layout;
struct c_playlist_location;

// Where one placement of an addon location went: its cell and the cell's world transform.
struct addon_location_placement
{
    c_playlist_location* location = nullptr;
    mm_string playlist_path;
    uint32_t playlist_index = 0;
    mm_vec2_s32 cell{};
    mm_mat4_f64 transform;
};

// The world transform a location placed on a cell gets: no rotation, at the cell's centre.
mm_mat4_f64 cell_transform(const mm_vec2_s32& cell);

// The cell a placement of the location takes by its tile name, not one of `excluded`: for
// "" an empty cell within `open_sea_max` m of the origin; for "arctic_ocean" one within
// that (at most 20000 m) of the arctic's middle; for any other name the nearest cell with
// a tile of that file name, within 150000 m for a name holding "track" and 50000 m
// otherwise, searched from the arctic's middle for its special tiles and from the origin
// for the rest. False when the search finds none.
bool place_location(const c_world_tile_layout& layout, const c_playlist_location& location, float open_sea_max,
                    const mm_queue<mm_vec2_s32>& excluded, mm_vec2_s32& out_cell);

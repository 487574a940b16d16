#pragma once

// The layers of a tile's map traced from its two top-down pictures: the height picture
// (a height code in red, above 127 on land) and the land-colour picture, whose ground colours
// are chosen by the tile's name.

#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/text/mm_string.h"
#include "game/world/tiles/map/map_outline.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"

// Layer slots of c_tile_map_geometry.
constexpr int tile_map_layer_fill = 0;
constexpr int tile_map_layer_grass = 1;
constexpr int tile_map_layer_sand = 2;
constexpr int tile_map_layer_holes = 3;
constexpr int tile_map_layer_snow = 4;
constexpr int tile_map_layer_gravel = 5;
constexpr int tile_map_layer_rock = 6;
constexpr int tile_map_layer_shallows = 7;

// Coast and lakes (red above 127) into fill and holes, the four shallow bands (above 123,
// 119, 115, 111) and the ten contour ribbons (above 127 + 4k), each layer replaced.
void tile_map_trace_heights(const mm_image& height_picture, c_tile_map_geometry& map);
// The pixels of the height picture that the coast takes in: the land, where alone ground
// lies (the land picture's black is rock there and open sea elsewhere).
map_outline_mask tile_map_land(const mm_image& height_picture);
// Sand, grass and rock, gravel for arid and volcanic names, snow for the cold and volcanic
// ones; each region matched to its ground colour as our terrain is painted with it, taken
// only on `land` and cut around the other ground it holds. A layer the name selects no rule
// for keeps what it held. `last` ends with the loops of the last region traced.
void tile_map_trace_ground(const mm_image& land_picture, const map_outline_mask& land, const mm_string& name,
                           c_tile_map_geometry& map, map_outline_loop_list& last);

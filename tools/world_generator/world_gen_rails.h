#pragma once

// The railway's tiles: every track piece the rail network lays and the stations it places,
// and the geometry of a track across a tile. A cell's sides are numbered 0 N (+z), 1 NE,
// 2 E (+x), 3 SE, 4 S, 5 SW, 6 W, 7 NW; a rail leaves a cell at the middle of a side or at
// a corner for a diagonal, always at `rail_height`, so the end nodes of neighbouring pieces
// meet exactly.

#include "tools/mesh_builder.h"
#include "tools/world_generator/world_gen_table.h"

#include <vector>

namespace world_gen
{

// The rails' top above the sea, on every piece.
constexpr double rail_height = 5.0;
// An exit number for a track's dead end at the middle of the tile.
constexpr int rail_centre = 8;

// Where a rail leaves the tile through side `exit` (or the middle for rail_centre), in tile
// metres at rail height.
mesh_tool::vec3 rail_exit_point(int exit);
// Points along the track from one exit to another, about `step` apart; the first and last
// are exactly the exits' points. The track leaves each side square to it and bends through
// the middle of the tile.
std::vector<mesh_tool::vec3> rail_path(int from, int to, double step);
// Exit pairs a train can pass between for an exit mask: sides at least 135 degrees apart.
std::vector<std::pair<int, int>> rail_routes(uint32_t exit_mask);
// A beam along a <-> b, `half_width` to each side, from `below` to `above` about the line.
void rail_beam(mesh_tool::builder& mesh, mesh_tool::vec3 a, mesh_tool::vec3 b, double half_width, double below,
               double above);

// The 44 track pieces and the four stations the network places.
void add_rail_rows(std::vector<world_gen_row>& rows);

} // namespace world_gen

#pragma once

// Outlines of pixel regions in a 1024 x 1024 top-down map picture, turned into the polygon
// and ribbon layers of a tile's map geometry. Coordinates are integer pixel corners: corner
// (x, y) is the top-left corner of pixel (x, y), y counted from the top. Pixels outside the
// picture read as opaque black.

#include "engine/foundation/image/mm_image.h"
#include "engine/templates/mm_queue.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

constexpr int32_t map_outline_picture_size = 1024;
// No layer list may pass this many entries: the binary document refuses longer lists, and
// u16 indices wrap past 65535.
constexpr uint32_t map_outline_list_limit = 32768;

// One pixel side of a region's boundary; the region lies towards (-dy, dx) of its
// direction (y pointing down).
struct map_outline_edge
{
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
};

struct map_outline_point
{
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const map_outline_point&) const = default;
};

// A closed ring of edges (each ends where the next starts), its triangles as triples of
// edge indices (an edge's start is its point), and 0 for an outer boundary, 1 for an inner
// one.
struct map_outline_loop
{
    mm_queue<map_outline_edge> edges;
    mm_queue<int32_t> indices;
    uint8_t orientation = 0;
};

using map_outline_edge_list = mm_queue<map_outline_edge>;
using map_outline_loop_list = mm_queue<std::unique_ptr<map_outline_loop>>;

// One flag a pixel (1024 x 1024, rows from the top): the pixels a region may take in.
using map_outline_mask = std::vector<uint8_t>;
// The pixels whose red byte is above `threshold`.
map_outline_mask map_outline_mask_by_threshold(const mm_image& picture, uint8_t threshold);

// Empties `edges` and fills it with the boundary of the pixels whose red byte is above
// `threshold`.
void map_outline_edges_by_threshold(const mm_image& picture, uint8_t threshold, map_outline_edge_list& edges);
// The same for the pixels whose (r, g, b) lies within `tolerance` of the colour's (red in the
// lowest byte) brightened or darkened by up to `shade`: the same amount on each component,
// each clamped to 0..255, as the terrain's ground colours are painted. With `only`, no pixel
// outside it counts, nor the black around the picture.
void map_outline_edges_by_color(const mm_image& picture, uint32_t color, uint8_t tolerance,
                                map_outline_edge_list& edges, uint8_t shade = 0,
                                const map_outline_mask* only = nullptr);

// What map_outline_build_loops makes of its loops.
constexpr uint8_t map_outline_contour = 0;      // no triangles; edges along the border dropped
constexpr uint8_t map_outline_triangulated = 1; // every loop triangulated as drawn
constexpr uint8_t map_outline_with_holes = 2;   // outer loops triangulated around their inner ones

// Empties `loops` and chains every edge into closed loops (the edge list ends empty), drops
// loops of fewer than 20 edges, thins and simplifies the rest, then builds them as `mode`
// says. With holes, each inner loop is joined into the outer loop around it by a pair of
// edges there and back, so that the outer loop's triangles leave the inner loop's area
// uncovered; the inner loops stay in the list as they are.
void map_outline_build_loops(map_outline_edge_list& edges, map_outline_loop_list& loops, uint8_t mode);
// Empties the loop's triangles and lays new ones over the area it bounds, each turning as an
// outer boundary does. A loop that touches itself at a corner is cut there into the loops
// on either side.
void map_outline_triangulate(map_outline_loop& loop);
// Appends the simplified run of points first to last to `out`: both ends when no point in
// between lies farther than `tolerance` from their line, else the runs before and after the
// farthest point (the earliest of equals), that point closing the first.
void map_outline_simplify(float tolerance, const mm_queue<map_outline_point>& points, mm_queue<map_outline_point>& out,
                          uint32_t first, uint32_t last);
// Writes the loops of the given orientation into the layer (emptied first with `replace`):
// one vertex per edge start in tile metres, each triangle as (second, first, third). A loop
// that would take the layer past the list limit is left out, with one log line per layer.
void map_outline_write_layer(const map_outline_loop_list& loops, c_tile_map_geometry_layer& layer,
                             uint8_t orientation, uint8_t replace);
// Appends a mitred ribbon along every loop, as wide as the map's contour lines, four
// vertices per edge, u running at a quarter of the length in pixels and v 0 and 1 across. Loops that would pass the list
// limit are left out, with one log line per contour.
void map_outline_write_ribbons(const map_outline_loop_list& loops, c_tile_map_geometry_contour& contour);

// A picture point (pixel corner) in tile metres: x east, z north, y 0.
mm_vec3 map_outline_tile_point(float x, float y);

/*
 * Turns pictures of a tile into the layers and contour ribbons of its map. A trace collects edges
 * from a picture, by level or by colour, and joins them into loops, which are then written to the
 * map. Heights are traced by level alone, while ground is traced by colours chosen from the tile's
 * name. All traces of one call share one loop list, so the loops have to be written out before the
 * next trace begins.
 */
#include "game/editors/tile/tile_map_trace.h"

#include <cstring>

namespace
{

constexpr uint8_t coast_level = 127;
constexpr uint8_t shallows_top = 123;
// Spaces both series: the shallows go down from 123 to 119, 115 and 111, the contours up from 127
// to 131, 135 and so on.
constexpr uint8_t band_step = 4;

// (r, g, b) as an opaque colour word, red in the lowest byte.
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b)
{
    // No part is masked, so each must stay within 0 to 255 or it spills into its neighbour;
    // rgb(103, 92, 59) gives 0xff3b5c67.
    return 0xff000000u | (b << 16) | (g << 8) | r;
}

bool contains(const mm_string& name, const char* part)
{
    return std::strstr(name.c_str(), part) != nullptr;
}

bool equals(const mm_string& name, const char* other)
{
    return std::strcmp(name.c_str(), other) == 0;
}

struct tracer
{
    map_outline_edge_list edges;
    // Belongs to the caller and must outlive the tracer.
    map_outline_loop_list& loops;

    // Stops at the loops, because one trace may feed several outputs, as the coast does for fill
    // and holes.
    void threshold(const mm_image& picture, uint8_t level, uint8_t triangulate)
    {
        map_outline_edges_by_threshold(picture, level, edges);
        map_outline_build_loops(edges, loops, triangulate);
    }

    // A colour region's outer loops into the layer, replacing it or added to it.
    void region(const mm_image& picture, uint32_t color, uint8_t tolerance, c_tile_map_geometry_layer& layer,
                uint8_t replace)
    {
        map_outline_edges_by_color(picture, color, tolerance, edges);
        map_outline_build_loops(edges, loops, 1);
        map_outline_write_layer(loops, layer, 0, replace);
    }
};

} // namespace

void tile_map_trace_heights(const mm_image& height_picture, c_tile_map_geometry& map)
{
    map_outline_loop_list loops;
    tracer t{{}, loops};
    t.threshold(height_picture, coast_level, 1);
    map_outline_write_layer(loops, map.layers[tile_map_layer_fill], 0, 1);
    // Reads the same coast loops as the fill, so it must come before the next threshold call.
    map_outline_write_layer(loops, map.layers[tile_map_layer_holes], 1, 1);
    for (int i = 0; i < 4; ++i)
    {
        t.threshold(height_picture, uint8_t(shallows_top - band_step * i), 1);
        map_outline_write_layer(loops, map.layers[tile_map_layer_shallows + i], 0, 1);
    }
    for (int k = 0; k < c_tile_map_geometry::contour_count; ++k)
    {
        // The level is narrowed to eight bits: k = 32 gives 255, and a larger k would wrap round
        // to a low level.
        t.threshold(height_picture, uint8_t(coast_level + band_step * k), 0);
        map.contours[k].vertices.clear();
        map_outline_write_ribbons(loops, map.contours[k]);
    }
}

void tile_map_trace_ground(const mm_image& land_picture, const mm_string& name, c_tile_map_geometry& map,
                           map_outline_loop_list& last)
{
    tracer t{{}, last};
    const bool test_tile = equals(name, "test_tile");
    const bool arid = contains(name, "arid");
    uint32_t sand = test_tile ? rgb(103, 92, 59) : rgb(137, 118, 51);
    const uint32_t grass = test_tile ? rgb(70, 72, 7) : rgb(54, 64, 7);
    uint8_t sand_tolerance = 5;
    if (arid)
    {
        // Arid tiles have their own sand colour and a wider tolerance; their grass colour stays
        // the common one.
        sand = rgb(190, 145, 98);
        sand_tolerance = 10;
    }
    t.region(land_picture, sand, sand_tolerance, map.layers[tile_map_layer_sand], 1);
    t.region(land_picture, grass, 5, map.layers[tile_map_layer_grass], 1);

    if (arid)
    {
        const uint32_t gravel[] = {rgb(88, 62, 45), rgb(128, 98, 66), rgb(108, 18, 9), rgb(155, 74, 34),
                                   rgb(66, 11, 5)};
        // The first colour replaces the layer and the others add to it, so a repeated trace does
        // not pile up on the old gravel.
        for (uint32_t i = 0; i < 5; ++i)
            t.region(land_picture, gravel[i], 10, map.layers[tile_map_layer_gravel], i == 0 ? 1 : 0);
        const uint32_t rock[] = {rgb(36, 29, 25), rgb(29, 5, 2), rgb(0, 0, 0)};
        for (uint32_t i = 0; i < 3; ++i)
            t.region(land_picture, rock[i], 5, map.layers[tile_map_layer_rock], i == 0 ? 1 : 0);
        if (contains(name, "arid_island_28_6"))
        {
            t.threshold(land_picture, 0, 1);
            // Replaces the rock just gathered by colour with the outline at level 0.
            map_outline_write_layer(last, map.layers[tile_map_layer_rock], 0, 1);
        }
    }

    // For other names the snow layer is left as it was, just as gravel and rock are for tiles that
    // are not arid.
    if (contains(name, "ice_shelf") || contains(name, "arctic") || equals(name, "island_41_underwater_mining") ||
        equals(name, "island_37_container_depot") || contains(name, "volcano"))
        t.region(land_picture, rgb(255, 255, 255), 30, map.layers[tile_map_layer_snow], 1);
}

/*
 * Turns a tile's two pictures into map layers along one repeated path: picture to edges, edges to
 * loops, loops to a layer or a ribbon list. A small tracer keeps the edge list and borrows the
 * caller's loop list, and each trace reuses both, so a result has to be written out before the
 * next trace starts. The height trace and the land mask share one coast level, which keeps the
 * ground inside the drawn coast. The ground trace takes that mask as input, so the mask has to be
 * made first.
 */
#include "game/world/tiles/map/tile_map_trace.h"

#include "game/world/tiles/map/tile_ground_colours.h"

#include <cstring>

namespace
{

constexpr uint8_t coast_level = 127;
constexpr uint8_t shallows_top = 123;
constexpr uint8_t band_step = 4;

// A ground colour that no tile of ours is painted with: matched without a shift.
constexpr tile_ground_colour rgb(uint8_t r, uint8_t g, uint8_t b)
{
    return {r, g, b, 0};
}

// A case-sensitive search anywhere in the name, so "arid" also matches a longer name such as
// "arid_island_28_6". Use equals where only one exact tile is meant.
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
    // Borrowed, not owned: the caller's list must outlive the tracer, and it still holds the last
    // trace's loops afterwards.
    map_outline_loop_list& loops;
    // Only region reads the mask; threshold takes in the whole picture whatever is set here.
    const map_outline_mask* land = nullptr;

    void threshold(const mm_image& picture, uint8_t level, uint8_t triangulate)
    {
        map_outline_edges_by_threshold(picture, level, edges);
        map_outline_build_loops(edges, loops, triangulate);
    }

    // A colour region into the layer, replacing it or added to it: its outer loops, with what
    // they hold of other ground left uncovered, as the map draws that ground beneath.
    void region(const mm_image& picture, const tile_ground_colour& color, uint8_t tolerance,
                c_tile_map_geometry_layer& layer, uint8_t replace)
    {
        map_outline_edges_by_color(picture, color.word(), tolerance, edges, color.shade, land);
        map_outline_build_loops(edges, loops, map_outline_with_holes);
        map_outline_write_layer(loops, layer, 0, replace);
    }
};

} // namespace

void tile_map_trace_heights(const mm_image& height_picture, c_tile_map_geometry& map)
{
    map_outline_loop_list loops;
    tracer t{{}, loops};
    t.threshold(height_picture, coast_level, 1);
    // Both writes use the loops of the same coast trace: selector 0 gives the fill and 1 the
    // holes, so no other trace may come between them.
    map_outline_write_layer(loops, map.layers[tile_map_layer_fill], 0, 1);
    map_outline_write_layer(loops, map.layers[tile_map_layer_holes], 1, 1);
    for (int i = 0; i < 4; ++i)
    {
        // The levels run downwards from the coast, 123, 119, 115 and 111, into four consecutive
        // layer slots. The cast is needed because the arithmetic is done in int.
        t.threshold(height_picture, uint8_t(shallows_top - band_step * i), 1);
        map_outline_write_layer(loops, map.layers[tile_map_layer_shallows + i], 0, 1);
    }
    for (int k = 0; k < c_tile_map_geometry::contour_count; ++k)
    {
        // Traced with the triangulate argument at 0, since the loops become ribbons here and not
        // filled areas. For k = 3 the level is 127 + 12 = 139.
        t.threshold(height_picture, uint8_t(coast_level + band_step * k), 0);
        // The ribbon writer takes no replace argument, so the list is emptied here; otherwise a
        // second trace of the same map would be added to the first.
        map.contours[k].vertices.clear();
        map_outline_write_ribbons(loops, map.contours[k]);
    }
}

map_outline_mask tile_map_land(const mm_image& height_picture)
{
    return map_outline_mask_by_threshold(height_picture, coast_level);
}

void tile_map_trace_ground(const mm_image& land_picture, const map_outline_mask& land, const mm_string& name,
                           c_tile_map_geometry& map, map_outline_loop_list& last)
{
    tracer t{{}, last, &land};
    const bool test_tile = equals(name, "test_tile");
    const bool arid = contains(name, "arid");
    // Our volcanic lands are painted with the arid ones' gravel bands, and snow on their peaks.
    const bool volcanic = contains(name, "volcano") || contains(name, "volcanic");
    tile_ground_colour sand = test_tile ? rgb(103, 92, 59) : tile_ground_sand;
    const tile_ground_colour grass = test_tile ? rgb(70, 72, 7) : tile_ground_grass;
    uint8_t sand_tolerance = 5;
    // Arid sand replaces the colour chosen above and is matched twice as loosely, 10 instead of 5.
    if (arid)
    {
        sand = tile_ground_arid_sand;
        sand_tolerance = 10;
    }
    t.region(land_picture, sand, sand_tolerance, map.layers[tile_map_layer_sand], 1);
    t.region(land_picture, grass, 5, map.layers[tile_map_layer_grass], 1);

    if (arid)
    {
        const tile_ground_colour gravel[] = {rgb(88, 62, 45), rgb(128, 98, 66), tile_ground_gravel_dark,
                                             tile_ground_gravel_light, rgb(66, 11, 5)};
        // Five colours share one layer: the first pass replaces what the layer held and the later
        // ones add to it. Replacing on each pass would leave only the last colour.
        for (uint32_t i = 0; i < 5; ++i)
            t.region(land_picture, gravel[i], 10, map.layers[tile_map_layer_gravel], i == 0 ? 1 : 0);
        const tile_ground_colour rock[] = {tile_ground_arid_rock, rgb(29, 5, 2), rgb(0, 0, 0)};
        for (uint32_t i = 0; i < 3; ++i)
            t.region(land_picture, rock[i], 5, map.layers[tile_map_layer_rock], i == 0 ? 1 : 0);
        if (contains(name, "arid_island_28_6"))
        {
            // This tile's rock comes from a plain threshold of the land picture at level 0. The
            // write replaces the rock regions traced just above, and the loops left in `last` are
            // those of this trace.
            t.threshold(land_picture, 0, 1);
            map_outline_write_layer(last, map.layers[tile_map_layer_rock], 0, 1);
        }
    }
    else
    {
        // The light gravel has to come first, because it is the pass that clears the layer before
        // the dark gravel is added.
        if (volcanic)
        {
            t.region(land_picture, tile_ground_gravel_light, 10, map.layers[tile_map_layer_gravel], 1);
            t.region(land_picture, tile_ground_gravel_dark, 10, map.layers[tile_map_layer_gravel], 0);
        }
        // The grey rock of the other lands' steep slopes and cliffs.
        t.region(land_picture, tile_ground_rock, 5, map.layers[tile_map_layer_rock], 1);
    }

    // Tested apart from the arid choice, so a name can select snow together with either set of
    // ground rules.
    if (contains(name, "ice_shelf") || contains(name, "arctic") || equals(name, "island_41_underwater_mining") ||
        equals(name, "island_37_container_depot") || volcanic)
    {
        // Pure white is matched, but with the shade of the snow colour and a wide tolerance of 30.
        const tile_ground_colour white{255, 255, 255, tile_ground_snow.shade};
        t.region(land_picture, white, 30, map.layers[tile_map_layer_snow], 1);
    }
}

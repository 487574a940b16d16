#include "game/world/tiles/map/tile_map_trace.h"

#include "support/map_layer_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace
{

constexpr double pixel_area = 0.9765625 * 0.9765625;
constexpr int square_side = 100;

// Ground colours, one 100 px square each on black sea.
const mm_color8 squares[] = {
    {103, 92, 59, 255},   // 0: the test tile's sand
    {70, 72, 7, 255},     // 1: the test tile's grass
    {137, 118, 51, 255},  // 2: sand
    {54, 64, 7, 255},     // 3: grass
    {180, 145, 98, 255},  // 4: arid sand, 10 off: inside only at the arid tolerance
    {88, 62, 45, 255},    // 5: gravel
    {36, 29, 25, 255},    // 6: arid rock
    {255, 255, 255, 255}, // 7: snow
    {84, 80, 74, 255},    // 8: the other lands' grey rock, painted 20 darker
    {175, 94, 54, 255},   // 9: the lighter gravel band, painted 20 brighter
    {0, 0, 0, 255},       // 10: black ground: arid rock on the land, unlike the sea around it
};
constexpr int square_count = int(std::size(squares));

int square_left(int s)
{
    return 60 + (s % 4) * 230;
}

int square_top(int s)
{
    return 100 + (s / 4) * 300;
}

mm_image ground_picture()
{
    mm_image image;
    image.allocate(mm_image_format_rgba, 1024, 1024);
    image.fill({0, 0, 0, 255});
    for (int s = 0; s < square_count; ++s)
        for (int y = square_top(s); y < square_top(s) + square_side; ++y)
            for (int x = square_left(s); x < square_left(s) + square_side; ++x)
                image.set_pixel(uint32_t(x), uint32_t(y), squares[s]);
    return image;
}

// The squares are the land.
map_outline_mask ground_land()
{
    map_outline_mask land(size_t(1024) * 1024, 0);
    for (int s = 0; s < square_count; ++s)
        for (int y = square_top(s); y < square_top(s) + square_side; ++y)
            for (int x = square_left(s); x < square_left(s) + square_side; ++x)
                land[size_t(y) * 1024 + size_t(x)] = 1;
    return land;
}

struct name_case
{
    const char* name;
    // Squares covered per layer: sand, grass, gravel, rock, snow; -1 keeps what the layer held.
    int sand, grass, gravel, rock, snow;
};

TEST(tile_map_trace, the_tiles_name_chooses_its_ground_colours)
{
    const name_case cases[] = {
        {"test_tile", 1, 1, -1, 1, -1},
        {"my_test_tile", 1, 1, -1, 1, -1},
        {"arid_island_3_7", 1, 1, 2, 2, -1},
        // All but the black square: red above 0.
        {"arid_island_28_6", 1, 1, 2, square_count - 1, -1},
        {"island_41_underwater_mining", 1, 1, -1, 1, 1},
        {"island_41_underwater_mining_b", 1, 1, -1, 1, -1},
        {"old_arctic_base", 1, 1, -1, 1, 1},
        {"volcano_3", 1, 1, 1, 1, 1},
        {"volcanic_10_5", 1, 1, 1, 1, 1},
    };
    const mm_image picture = ground_picture();
    const map_outline_mask land = ground_land();
    const double square = square_side * square_side * pixel_area;
    for (const name_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c_tile_map_geometry map;
        // A mark in every layer, to tell a layer the bake left alone.
        for (c_tile_map_geometry_layer& layer : map.layers)
        {
            for (const mm_vec3 v : {mm_vec3{0, 0, 0}, mm_vec3{1, 0, 0}, mm_vec3{0, 0, 1}})
                layer.vertices.push_back(v);
            for (uint16_t i : {0, 1, 2})
                layer.indices.push_back(i);
        }
        map_outline_loop_list last;
        tile_map_trace_ground(picture, land, mm_string(c.name), map, last);
        const int layer_of[] = {tile_map_layer_sand, tile_map_layer_grass, tile_map_layer_gravel, tile_map_layer_rock,
                                tile_map_layer_snow};
        const int expected[] = {c.sand, c.grass, c.gravel, c.rock, c.snow};
        for (int k = 0; k < 5; ++k)
        {
            const c_tile_map_geometry_layer& layer = map.layers[layer_of[k]];
            if (expected[k] < 0)
                EXPECT_EQ(layer.vertices.size(), 3u) << "layer " << layer_of[k];
            else
                EXPECT_NEAR(map_layer_area(layer), expected[k] * square, expected[k] * square * 0.03) << "layer " << layer_of[k];
        }
        EXPECT_FALSE(last.empty());
    }

    // The test tile's colours are its own: its sand square, not the common one.
    c_tile_map_geometry test_map, common_map;
    map_outline_loop_list last;
    tile_map_trace_ground(picture, land, mm_string("test_tile"), test_map, last);
    tile_map_trace_ground(picture, land, mm_string("my_test_tile"), common_map, last);
    const auto centre_x = [](const c_tile_map_geometry_layer& layer) {
        double x = 0.0;
        for (const mm_vec3& v : layer.vertices)
            x += v.x;
        return x / std::max(1u, layer.vertices.size());
    };
    EXPECT_NEAR(centre_x(test_map.layers[tile_map_layer_sand]), (110 - 512) * 0.9765625, 20.0);
    EXPECT_NEAR(centre_x(common_map.layers[tile_map_layer_sand]), (570 - 512) * 0.9765625, 20.0);
}

// Arid land all over with a lake (black, under the sea) and a patch of black ground: the
// black of the land is rock, the lake's is not, and the sand is cut around both.
TEST(tile_map_trace, black_is_rock_only_on_the_land)
{
    mm_image picture;
    picture.allocate(mm_image_format_rgba, 1024, 1024);
    map_outline_mask land(size_t(1024) * 1024, 1);
    const double lake_radius = 100.0;
    for (uint32_t y = 0; y < 1024; ++y)
        for (uint32_t x = 0; x < 1024; ++x)
        {
            const bool lake = std::hypot(x + 0.5 - 300.0, y + 0.5 - 300.0) < lake_radius;
            const bool patch = x >= 650 && x < 710 && y >= 650 && y < 710;
            land[size_t(y) * 1024 + x] = lake ? 0 : 1;
            picture.set_pixel(x, y, lake || patch ? mm_color8{0, 0, 0, 255} : mm_color8{190, 145, 98, 255});
        }
    c_tile_map_geometry map;
    map_outline_loop_list last;
    tile_map_trace_ground(picture, land, mm_string("arid_01"), map, last);
    const double patch = 60 * 60 * pixel_area, lake = 3.14159265 * lake_radius * lake_radius * pixel_area;
    EXPECT_NEAR(map_layer_area(map.layers[tile_map_layer_rock]), patch, 0.05 * patch);
    const double sand = 1024 * 1024 * pixel_area - patch - lake;
    EXPECT_NEAR(map_layer_area(map.layers[tile_map_layer_sand]), sand, 0.01 * sand);
}

TEST(tile_map_trace, heights_give_coast_lakes_shallow_bands_and_contours)
{
    // An island rising in rings, code 150 in the middle falling 0.1 per pixel, with a lake.
    mm_image picture;
    picture.allocate(mm_image_format_rgba, 1024, 1024);
    const auto code_at = [](double r) { return r < 400 ? uint8_t(150.0 - r * 0.1) : uint8_t(0); };
    for (uint32_t y = 0; y < 1024; ++y)
        for (uint32_t x = 0; x < 1024; ++x)
        {
            uint8_t code = code_at(std::hypot(x + 0.5 - 512.0, y + 0.5 - 512.0));
            if (std::hypot(x + 0.5 - 460.0, y + 0.5 - 520.0) < 30)
                code = 100; // a lake below the coast
            picture.set_pixel(x, y, {code, 0, 0, 255});
        }
    c_tile_map_geometry map;
    tile_map_trace_heights(picture, map);
    const double pi = 3.14159265358979;
    // The disc above a threshold: codes from threshold + 1 up, r <= (150 - threshold - 1) / 0.1.
    const auto disc = [&](int threshold) {
        const double r = (150.0 - threshold - 1) / 0.1;
        return pi * r * r * pixel_area;
    };
    const double lake = pi * 30 * 30 * pixel_area;
    EXPECT_NEAR(map_layer_area(map.layers[tile_map_layer_fill]), disc(127) - lake, 0.03 * disc(127));
    EXPECT_NEAR(map_layer_area(map.layers[tile_map_layer_holes]), lake, 0.1 * lake);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(map_layer_area(map.layers[tile_map_layer_shallows + i]), disc(123 - 4 * i) - lake,
                    0.03 * disc(123 - 4 * i))
            << i;
    // Contours up to 143 ring the hill, those from 151 lie above its top.
    for (int k = 0; k < c_tile_map_geometry::contour_count; ++k)
    {
        if (k == 5)
            continue;
        EXPECT_EQ(map.contours[k].vertices.empty(), 127 + 4 * k >= 150) << k;
    }
}

} // namespace

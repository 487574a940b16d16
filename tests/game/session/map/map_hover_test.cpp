/*
 * Checks what the map reports under a screen point: which of the nearby things wins, and the kind,
 * title and values it fills in. A simple camera with a known inverse lets tests place things at
 * chosen screen positions, and hover_at then asks for the result at a point close by. The
 * projection itself is compared with a Python script. Difficulty settings are shared by the whole
 * process, so the fixture restores them after each test.
 */
#include "engine/net/events/server_to_client_events_map.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/map/c_map_hover_data.h"
#include "game/session/map/map_compute_hover_data.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/map/c_map_tiles.h"

#include "support/python_output.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <sstream>

namespace
{

// A column-major view-projection with a w that grows with height, so the divide matters:
// on the ground x / 1000 + 0.1 and z / 1000 - 0.2.
mm_mat4_f64 map_hover_camera()
{
    mm_mat4_f64 m;
    for (double& v : m.m)
        v = 0.0;
    // Elements 0 and 9 scale world x and z to screen x and y, 12 and 13 shift them, and 7 feeds
    // height into w. At height 250, w is 1.025, so a projection without the divide would be off by
    // 2.5 percent.
    m.m[0] = 0.001;
    m.m[9] = 0.001;
    m.m[7] = 0.0001;
    m.m[12] = 0.1;
    m.m[13] = -0.2;
    m.m[15] = 1.0;
    return m;
}

// The ground point under a screen point of that camera.
mm_vec3_f64 map_hover_ground(float x, float y)
{
    // Valid only at height 0, where w is 1 and undoing the shift and scale is enough: screen
    // (0.31, 0.5) is ground (210, 700).
    return {(double(x) - 0.1) * 1000.0, 0.0, (double(y) + 0.2) * 1000.0};
}

class map_hover : public testing::Test
{
protected:
    // The title checks compare with built-in English texts, so those have to be registered before
    // a test hovers over anything.
    void SetUp() override { localisation_register_builtin_texts(files); }
    void TearDown() override { game_settings_get().difficulty_settings = saved; }

    map_tile_record* add_tile(int32_t x, int32_t z, uint8_t flag)
    {
        auto* tile = new map_tile_record;
        tile->cell_x = x;
        tile->cell_z = z;
        tile->flag = flag;
        EXPECT_TRUE(world.map_tiles.add(tile));
        return tile;
    }

    void add_zone(uint32_t id, const mm_vec3_f64& at, const char* name)
    {
        c_server_to_client_event_update_map_addon_zone event;
        event.zone_id = id;
        event.value = 1;
        event.position = at;
        event.text = mm_string(name);
        world.map_data.apply_update_addon_zone(event);
    }

    c_map_hover_data hover_at(float x, float y, bool has_waypoint = false, const mm_vec3_f64& waypoint = {})
    {
        c_map_hover_data hover;
        // Starts from leftover values, so a result of kind 0 with an empty title proves that the
        // function cleared them.
        hover.kind = 99;
        hover.title = mm_string("stale");
        // The fixed position at -90000 projects to about -90 on screen, far from the points
        // hovered here, so it cannot be what is hit.
        map_compute_hover_data(world, x, y, camera, waypoint, has_waypoint, {-90000.0, 0.0, -90000.0}, hover);
        return hover;
    }

    mm_file_system files;
    game_settings::difficulty saved = game_settings_get().difficulty_settings;
    c_scene world;
    const mm_mat4_f64 camera = map_hover_camera();
};

TEST_F(map_hover, projection_matches_the_python_transcription)
{
    const mm_vec3_f64 points[] = {{0.0, 0.0, 0.0}, {1234.5, 0.0, -987.25}, {-300.0, 250.0, 4000.0}};
    std::string arguments = "project";
    char number[128];
    for (double v : camera.m)
    {
        // Seventeen significant digits carry a double through text unchanged, so the script works
        // on the same numbers. The 16 matrix elements go first, then three coordinates per point.
        std::snprintf(number, sizeof(number), " %.17g", v);
        arguments += number;
    }
    for (const mm_vec3_f64& p : points)
    {
        std::snprintf(number, sizeof(number), " %.17g %.17g %.17g", p.x, p.y, p.z);
        arguments += number;
    }
    const std::vector<std::string> lines = python_output_lines("map_checks.py", arguments);
    ASSERT_EQ(lines.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
    {
        float expected[2] = {0.0f, 0.0f};
        std::istringstream in(lines[i]);
        in >> expected[0] >> expected[1];
        float got[2];
        map_project_to_screen(got, points[i], camera);
        EXPECT_FLOAT_EQ(got[0], expected[0]) << i;
        EXPECT_FLOAT_EQ(got[1], expected[1]) << i;
    }
}

TEST_F(map_hover, the_nearer_of_two_tile_points_wins_in_either_order)
{
    const mm_vec3_f64 nearer = map_hover_ground(0.31f, 0.5f);
    const mm_vec3_f64 farther = map_hover_ground(0.33f, 0.5f);
    map_tile_record* first = add_tile(0, 0, 1);
    // Seen from (0.3, 0.5) the points are 0.03 and 0.01 away on screen. Both orders are tried,
    // because keeping simply the first or the last hit would pass one of them.
    first->points.push_back(farther);
    first->points.push_back(nearer);
    c_map_hover_data hover = hover_at(0.3f, 0.5f);
    EXPECT_EQ(hover.kind, 1);
    EXPECT_NEAR(hover.position.x, nearer.x, 1e-9);
    EXPECT_EQ(hover.store_values[0], 100);
    // The stored values are integers, and this one holds the bit pattern of the float 500.0, not
    // the number 500.
    EXPECT_EQ(hover.store_values[2], std::bit_cast<int32_t>(500.0f));

    world.map_tiles.clear();
    map_tile_record* second = add_tile(0, 0, 1);
    second->points.push_back(nearer);
    second->points.push_back(farther);
    hover = hover_at(0.3f, 0.5f);
    EXPECT_NEAR(hover.position.x, nearer.x, 1e-9);

    // Zone points of an unflagged tile carry its threshold.
    world.map_tiles.clear();
    map_tile_record* zone = add_tile(0, 0, 0);
    zone->threshold = 25;
    zone->zone_points.push_back(nearer);
    hover = hover_at(0.3f, 0.5f);
    EXPECT_EQ(hover.kind, 10);
    EXPECT_EQ(hover.value, 25);
}

TEST_F(map_hover, vehicles_only_with_the_setting_else_the_location_beside_them)
{
    const mm_vec3_f64 vehicle_at = map_hover_ground(0.3f, 0.5f);
    const mm_vec3_f64 zone_at = map_hover_ground(0.31f, 0.5f);
    // A location is reported only if its nearest cell has a tile. Ground (210, 700) divided by
    // 1000 rounds to cell (0, 1).
    add_tile(int32_t(std::lround(zone_at.x / 1000.0)), int32_t(std::lround(zone_at.z / 1000.0)), 0);
    add_zone(1, zone_at, "Harbour");
    c_server_to_client_event_add_map_vehicle vehicle;
    vehicle.vehicle_id = 9;
    vehicle.value = 2;
    vehicle.flag = true;
    vehicle.position = vehicle_at;
    world.map_data.apply_add_map_vehicle(vehicle, world.vehicle_spawns);
    world.map_data.update_map_vehicles(world.vehicles, mm_string());

    // The vehicle lies exactly under the pointer, so the location 0.01 beside it can win only
    // because vehicles are left out.
    game_settings_get().difficulty_settings.map_show_vehicles = false;
    c_map_hover_data hover = hover_at(0.3f, 0.5f);
    EXPECT_EQ(hover.kind, 13);
    EXPECT_STREQ(hover.title.c_str(), "Harbour");

    game_settings_get().difficulty_settings.map_show_vehicles = true;
    hover = hover_at(0.3f, 0.5f);
    EXPECT_EQ(hover.kind, 5);
    EXPECT_STREQ(hover.title.c_str(), "Vehicle");
    EXPECT_EQ(hover.vehicle_id, 9);
    EXPECT_EQ(hover.second_vehicle_state, 1);
    EXPECT_EQ(hover.vehicle_flag, 1);
    // Once its maker is known, it is named.
    world.map_data.map_vehicles.get(0)->name = mm_string("Ada");
    EXPECT_STREQ(hover_at(0.3f, 0.5f).title.c_str(), "Vehicle (Made by Ada)");
}

TEST_F(map_hover, a_location_off_the_tile_tree_is_never_reported)
{
    // Directly under the pointer, so distance cannot be why nothing is found; only the tile is
    // absent.
    add_zone(1, map_hover_ground(0.3f, 0.5f), "Nowhere");
    const c_map_hover_data hover = hover_at(0.3f, 0.5f);
    EXPECT_EQ(hover.kind, 0);
}

TEST_F(map_hover, fuel_title_waypoint_and_nothing)
{
    map_tile_record* tile = add_tile(0, 0, 0);
    tile->fuel_points.push_back({map_hover_ground(-0.2f, 0.1f), 1, 1, 1.5f});
    c_map_hover_data hover = hover_at(-0.2f, 0.1f);
    EXPECT_EQ(hover.kind, 12);
    EXPECT_STREQ(hover.title.c_str(), "<1>Sell <0>Diesel\n$1.50<1>/litre");

    tile->fuel_points.get(0).sells = 0;
    // Fluid type 3 has no name here and must give the fallback text, while the price is still
    // shown with two decimals.
    tile->fuel_points.get(0).fluid_type = 3;
    hover = hover_at(-0.2f, 0.1f);
    EXPECT_STREQ(hover.title.c_str(), "<1>Buy <0>Invalid Fluid Type\n$1.50<1>/litre");

    // The fuel point is more than 0.9 away on screen, so only the waypoint can be hit. At a
    // distance of 0.01 it is found; at 0.05, in the next call, it is out of reach.
    hover = hover_at(0.6f, -0.4f, true, map_hover_ground(0.61f, -0.4f));
    EXPECT_EQ(hover.kind, 6);

    hover = hover_at(0.6f, -0.4f, true, map_hover_ground(0.65f, -0.4f));
    EXPECT_EQ(hover.kind, 0);
    EXPECT_TRUE(hover.title.empty());
    EXPECT_TRUE(hover.text.empty());
}

} // namespace

/*
 * Fills a scene's map data by hand, draws it into a render list and checks which items come out,
 * in which list and with what geometry, angle and place. Content enters through the same event
 * appliers for objects, zones, vehicles and lines, while tile points are written directly into
 * tile records. A test may change the world and draw again, because a draw replaces the items of
 * the previous one. The fixture's world, icon set and list are shared by the helpers within one
 * test.
 */
#include "engine/foundation/math/mm_vec.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/platform/mm_platform_base.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/session/map/c_map_icon_set.h"
#include "game/session/map/c_map_render_list.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/map/c_map_tiles.h"

#include "support/python_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace
{

// A world that was never started: the map's content is put in through the map data's
// appliers and the tile records, and the icon set's requests are never run.
class map_draw : public testing::Test
{
protected:
    map_draw()
    {
        // The icon slots are compared by address later, so they have to be filled before the first
        // draw. The view is then opened 8000 units each way from the origin, which takes in the
        // test content except the points placed far out to be left out.
        icons.load(requests, platform, nullptr);
        list.view_rect[0] = -8000.0f;
        list.view_rect[1] = -8000.0f;
        list.view_rect[2] = 8000.0f;
        list.view_rect[3] = 8000.0f;
    }

    // The record is handed to map_tiles and not deleted here. The returned pointer lets a test add
    // points after the insertion, which the draw then sees.
    map_tile_record* add_tile(int32_t x, int32_t z, uint8_t flag = 1)
    {
        auto* tile = new map_tile_record;
        tile->cell_x = x;
        tile->cell_z = z;
        tile->flag = flag;
        EXPECT_TRUE(world.map_tiles.add(tile));
        return tile;
    }

    // The ui_id is the key for removing the object again. The colour is the same odd value for
    // each object, so a test can recognise it on the drawn icon.
    void add_object(uint32_t ui_id, uint32_t kind, float radius, const mm_vec3_f64& at, uint32_t position_type = 0,
                    uint32_t vehicle_id = 0)
    {
        c_server_to_client_event_add_map_object event;
        event.ui_id = ui_id;
        event.marker_type = kind;
        event.radius = radius;
        event.position = at;
        event.position_type = position_type;
        event.vehicle_id = vehicle_id;
        event.color = 0x11223344u;
        world.map_data.apply_add_map_object(event);
    }

    void add_zone(uint32_t id, uint32_t kind, const mm_vec3_f64& at)
    {
        c_server_to_client_event_update_map_addon_zone event;
        event.zone_id = id;
        event.value = kind;
        event.position = at;
        world.map_data.apply_update_addon_zone(event);
    }

    // A map vehicle of the state turned by `yaw` about the vertical axis.
    void add_vehicle(uint32_t id, uint8_t state, double yaw, const mm_vec3_f64& at)
    {
        c_server_to_client_event_add_map_vehicle event;
        event.vehicle_id = id;
        event.value = state;
        event.position = at;
        // A quaternion in x, y, z, w order that turns by yaw about y, hence the half angles: a
        // quarter turn gives y and w of about 0.7071.
        event.rotation = {0.0f, float(std::sin(yaw / 2.0)), 0.0f, float(std::cos(yaw / 2.0))};
        world.map_data.apply_add_map_vehicle(event, world.vehicle_spawns);
    }

    void draw() { icons.draw_map(world, world.map_tiles, list); }

    // Gives the object's address for identity checks only; its content is never looked at.
    const c_resource_object_base* slot(c_map_icon_set::e_slot s) const { return icons.icons[s].object; }

    mm_platform_base platform;
    c_resource_manager_deferred requests;
    c_scene world;
    c_map_icon_set icons;
    c_map_render_list list;
};

// The translation sits in elements 12 to 14 of the column-major matrix.
mm_vec3 map_draw_translation(const mm_mat4& m)
{
    return {m.m[12], m.m[13], m.m[14]};
}

TEST_F(map_draw, scripted_objects_by_kind_radius_and_carrier)
{
    // Kind 8 gives a dashed circle and neither an icon nor a marker.
    add_object(1, 8, 500.0f, {10.0, 0.0, 20.0});
    draw();
    ASSERT_EQ(list.area_circles.size(), 1u);
    EXPECT_EQ(list.area_circles.get(0).dashed, 1);
    EXPECT_FLOAT_EQ(list.area_circles.get(0).radius, 500.0f);
    EXPECT_EQ(list.scripted_icons.size() + list.scripted_markers.size(), 0u);

    world.map_data.apply_remove_map_object(1);
    // The same kind 5 is drawn with two radii: 0.5 gives the icon alone, while 2.0 further down
    // adds a solid circle to it.
    add_object(2, 5, 0.5f, {30.0, 0.0, 40.0});
    draw();
    EXPECT_EQ(list.area_circles.size(), 0u);
    ASSERT_EQ(list.scripted_icons.size(), 1u);
    EXPECT_EQ(list.scripted_icons.get(0).geometry, slot(c_map_icon_set::slot_fire));
    EXPECT_EQ(list.scripted_icons.get(0).colour, 0x11223344u);

    world.map_data.apply_remove_map_object(2);
    add_object(3, 5, 2.0f, {30.0, 0.0, 40.0});
    draw();
    ASSERT_EQ(list.area_circles.size(), 1u);
    EXPECT_EQ(list.area_circles.get(0).dashed, 0);
    EXPECT_EQ(list.scripted_icons.size(), 1u);

    // Markers, the last slot and a kind past the table: the circle alone.
    world.map_data.apply_remove_map_object(3);
    // Radius 1.0 is still too small for a circle, so the single circle expected below comes from
    // object 6 with its radius of 3.0. Kind 3 fills the marker list, kind 19 takes the defence
    // icon, and kind 20 must not read an icon from beyond the table.
    add_object(4, 3, 1.0f, {0.0, 0.0, 0.0});
    add_object(5, 19, 1.0f, {0.0, 0.0, 0.0});
    add_object(6, 20, 3.0f, {0.0, 0.0, 0.0});
    draw();
    EXPECT_EQ(list.scripted_markers.size(), 1u);
    ASSERT_EQ(list.scripted_icons.size(), 1u);
    EXPECT_EQ(list.scripted_icons.get(0).geometry, slot(c_map_icon_set::slot_defence));
    EXPECT_EQ(list.area_circles.size(), 1u);

    // On a vehicle the world no longer has: where it was put.
    world.map_data.apply_remove_map_object(4);
    world.map_data.apply_remove_map_object(5);
    world.map_data.apply_remove_map_object(6);
    add_object(7, 2, 1.0f, {1500.0, 3.0, -2500.0}, 1, 4242);
    // The offset is added to world positions on their way into the list: x is 1500 - 1000 = 500
    // and z is -2500 + 2000 = -500, with the height left at 3.
    list.position_offset = {-1000.0, 0.0, 2000.0};
    draw();
    ASSERT_EQ(list.scripted_icons.size(), 1u);
    const mm_vec3 at = map_draw_translation(list.scripted_icons.get(0).transform);
    EXPECT_FLOAT_EQ(at.x, 500.0f);
    EXPECT_FLOAT_EQ(at.y, 3.0f);
    EXPECT_FLOAT_EQ(at.z, -500.0f);
}

TEST_F(map_draw, locations_need_their_tile_and_take_their_kinds_slot)
{
    // Cells are 1000 units wide and centred on their multiples, so a position belongs to the
    // nearest cell: (2400, 2700) and (1800, 3200) both round to (2, 3). The zone at x 5000 rounds
    // to cell 5, which has no tile, and is dropped.
    add_tile(2, 3);
    add_zone(1, 1, {2000.0, 0.0, 3000.0});
    add_zone(2, 2, {2400.0, 0.0, 2700.0});
    add_zone(3, 7, {1800.0, 0.0, 3200.0});
    add_zone(4, 1, {5000.0, 0.0, 3000.0});
    draw();
    ASSERT_EQ(list.locations.size(), 3u);
    EXPECT_EQ(list.locations.get(0).geometry, slot(c_map_icon_set::slot_hospital));
    EXPECT_EQ(list.locations.get(1).geometry, slot(c_map_icon_set::slot_terminal));
    EXPECT_EQ(list.locations.get(2).geometry, slot(c_map_icon_set::slot_cargo_pickup));
    // Guards the comparisons above, which would also hold if both sides were null.
    EXPECT_NE(slot(c_map_icon_set::slot_hospital), nullptr);
}

TEST_F(map_draw, tiles_give_points_zones_and_fuel_within_the_view)
{
    // The flag decides which points a tile gives: the flagged tile shows its points but not its
    // zone point, the unflagged one shows its zone point. Fuel points come from both, with the
    // sell or buy icon chosen per point.
    map_tile_record* flagged = add_tile(0, 0, 1);
    flagged->points.push_back({10.0, 0.0, 10.0});
    flagged->zone_points.push_back({20.0, 0.0, 20.0});
    flagged->fuel_points.push_back({{30.0, 0.0, 30.0}, 1, 1, 1.5f});
    map_tile_record* zone = add_tile(1, 0, 0);
    zone->zone_points.push_back({1010.0, 0.0, 0.0});
    // One research point short of the threshold sets the zone point's flag; reaching the threshold
    // exactly, as in the second draw, clears it.
    zone->threshold = world.career.research_points + 1;
    zone->fuel_points.push_back({{1020.0, 0.0, 0.0}, 0, 2, 2.0f});
    // At x 20000 this tile and its point lie outside the view's edge of 8000, so tile_points stays
    // at one.
    map_tile_record* far = add_tile(20, 0, 1);
    far->points.push_back({20000.0, 0.0, 0.0});
    draw();
    EXPECT_EQ(list.tile_points.size(), 1u);
    ASSERT_EQ(list.zone_points.size(), 1u);
    EXPECT_EQ(list.zone_points.get(0).flag, 1);
    ASSERT_EQ(list.fuel_points.size(), 2u);
    EXPECT_EQ(list.fuel_points.get(0).geometry, slot(c_map_icon_set::slot_fuel_sell));
    EXPECT_EQ(list.fuel_points.get(1).geometry, slot(c_map_icon_set::slot_fuel_buy));

    zone->threshold = world.career.research_points;
    draw();
    EXPECT_EQ(list.zone_points.get(0).flag, 0);
}

// Yaw quarter turns face north (0, 1), then east, south and west in x-z.
TEST_F(map_draw, vehicles_take_the_signed_angle_of_their_heading_and_turn_with_it)
{
    const double quarter = std::acos(0.0);
    const mm_vec2 forward[4] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}};
    for (uint32_t i = 0; i < 4; ++i)
        add_vehicle(100 + i, 1, quarter * i, {100.0 * i, 0.0, 0.0});
    // Neither of these two states may reach vehicles_a, and only one of the two vehicles may reach
    // vehicles_b.
    add_vehicle(200, 2, 0.0, {0.0, 0.0, 50.0});
    add_vehicle(201, 3, 0.0, {0.0, 0.0, 60.0});
    // Runs after the add events and before the draw, so the draw sees the map vehicles in their
    // updated form.
    world.map_data.update_map_vehicles(world.vehicles, mm_string());
    draw();
    ASSERT_EQ(list.vehicles_a.size(), 4u);
    EXPECT_EQ(list.vehicles_b.size(), 1u);
    for (uint32_t i = 0; i < 4; ++i)
    {
        const mm_mat4& m = list.vehicles_a.get(i).transform;
        const float expected = math_vec2_signed_angle({0.0f, 1.0f}, forward[i]);
        // The icon's own north, turned by the item, points where the vehicle heads.
        const float turned = math_vec2_signed_angle({0.0f, 1.0f}, {m.m[8], m.m[10]});
        EXPECT_NEAR(turned, expected, 1e-5f) << i;
        // Elements 8 and 10 are the x and z of the matrix's forward axis. For the second vehicle,
        // a quarter turn, they are 1 and 0, which is east.
        EXPECT_NEAR(m.m[8], forward[i].x, 1e-5f) << i;
        EXPECT_NEAR(m.m[10], forward[i].y, 1e-5f) << i;
        EXPECT_FLOAT_EQ(m.m[12], 100.0f * float(i));
    }
}

TEST_F(map_draw, characters_leave_out_the_dead_and_the_local_player)
{
    mm_mat4_f64 at;
    dynamic_object_data* alive = world.dynamic_objects.add_object(at, dynamic_object_type_character);
    alive->char_orientation.x = 0.75f;
    dynamic_object_data* dead = world.dynamic_objects.add_object(at, dynamic_object_type_character);
    // Zero ticks is what makes this character count as dead; the one above keeps its initial value
    // and is drawn.
    dead->pseudo_incapacitated_ticks = 0;
    // Moved only now, so the local player alone gets this position and z 7 identifies it in the
    // list.
    math_mat4_f64_translation(at) = {5.0, 6.0, 7.0};
    dynamic_object_data* local = world.dynamic_objects.add_object(at, dynamic_object_type_character);
    world.dynamic_objects.add_object(at, dynamic_object_type_loot);
    world.focus_object = local;
    draw();
    ASSERT_EQ(list.characters.size(), 1u);
    EXPECT_FLOAT_EQ(list.characters.get(0).angle, 0.75f);
    EXPECT_EQ(list.no_local_player, 0);
    EXPECT_DOUBLE_EQ(list.local_player_position.z, 7.0);

    world.focus_object = nullptr;
    draw();
    EXPECT_EQ(list.no_local_player, 1);
    // With no focus object nobody is the local player, so the former one is drawn beside the
    // living character. The dead one and the loot stay out.
    EXPECT_EQ(list.characters.size(), 2u);
}

TEST_F(map_draw, lines_run_from_their_midpoint_and_a_point_line_adds_nothing)
{
    c_server_to_client_event_add_map_line line;
    line.start = {0.0, 0.0, 0.0};
    // Length and angle are measured on the ground: x 30 and z 40 give 50, whereas counting the
    // height of 4 would give about 50.16. The midpoint is (15, 20) and the direction (0.6, 0.8).
    line.end = {30.0, 4.0, 40.0};
    line.width = 2.0f;
    line.ui_id = 1;
    world.map_data.apply_add_map_line(line);
    line.start = {5.0, 0.0, 5.0};
    // Start and end differ only in height, so the ground length is zero and there is no direction
    // to draw along.
    line.end = {5.0, 9.0, 5.0};
    line.ui_id = 2;
    world.map_data.apply_add_map_line(line);
    draw();
    ASSERT_EQ(list.lines.size(), 1u);
    const map_render_item& item = list.lines.get(0);
    EXPECT_FLOAT_EQ(item.length, 50.0f);
    EXPECT_FLOAT_EQ(item.width, 2.0f);
    EXPECT_FLOAT_EQ(item.angle, math_vec2_signed_angle({0.0f, 1.0f}, {0.6f, 0.8f}));
    EXPECT_FLOAT_EQ(item.transform.m[12], 15.0f);
    EXPECT_FLOAT_EQ(item.transform.m[14], 20.0f);
    // The matrix stays unrotated; the line's turn is carried by the item's angle alone.
    EXPECT_FLOAT_EQ(item.transform.m[0], 1.0f);
}

TEST_F(map_draw, parameters_palette_and_the_days_light)
{
    // The light follows the share of the day gone by: 0 of 86400 ticks is midnight and gives 0,
    // while 43200 is half a day and gives 1.
    world.clock.ticks_per_day = 86400;
    world.clock.time_of_day = 0;
    icons.map_detail_near = 1;
    icons.logic_tick_count = 77;
    draw();
    EXPECT_FLOAT_EQ(list.daytime_factor, 0.0f);
    EXPECT_EQ(list.mode_word, 77u);
    EXPECT_EQ(list.owner_flags[0], 1);
    EXPECT_EQ(list.owner_flags[1], 0);
    world.clock.time_of_day = 43200;
    draw();
    EXPECT_FLOAT_EQ(list.daytime_factor, 1.0f);

    const std::vector<std::string> lines = python_output_lines("map_checks.py", "blends");
    // Three lines are needed before the loop indexes them; line k holds the red, green, blue and
    // alpha of palette entry 9 + k.
    ASSERT_EQ(lines.size(), 3u);
    for (uint32_t k = 0; k < 3; ++k)
    {
        std::istringstream in(lines[k]);
        int r = 0, g = 0, b = 0, a = 0;
        in >> r >> g >> b >> a;
        const mm_color8& c = list.palette[9 + k];
        EXPECT_EQ((std::array<int, 4>{c.r, c.g, c.b, c.a}), (std::array<int, 4>{r, g, b, a})) << k;
    }
    // Pins one blend to fixed numbers, so the check does not rest on the script alone.
    EXPECT_EQ(math_color8_to_u32(list.palette[9]), math_color8_to_u32(mm_color8{72, 163, 184, 255}));
}

} // namespace

/*
 * Feeds c_world_map_data the events a client receives and runs its per-tick vehicle update, then
 * reads the resulting lists directly. A map vehicle has two sources for its pose: reported poses,
 * between which it glides, and a spawned vehicle in the local container, which it follows while
 * attached. The vehicle tests move between those two sources; the rest cover objects, lines, zones
 * and fog cells, mostly with repeated ids and values past the limits.
 */
#include "game/world/tiles/map/c_world_map_data.h"

#include "engine/net/events/server_to_client_events_map.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// A turn about the y axis as a unit quaternion, built from the half angle: a yaw of 1.0 gives y =
// sin 0.5 and w = cos 0.5.
mm_quat map_data_test_yaw(float angle)
{
    return {0.0f, std::sin(angle * 0.5f), 0.0f, std::cos(angle * 0.5f)};
}

// The fixed value 2 and the flag come back as vehicle_kind and is_editable in the first test.
void map_data_test_add(c_world_map_data& map, const c_vehicle_spawn_list& spawns, uint32_t id,
                       const mm_vec3_f64& at, float yaw)
{
    c_server_to_client_event_add_map_vehicle event;
    event.vehicle_id = id;
    event.position = at;
    event.rotation = map_data_test_yaw(yaw);
    event.value = 2;
    event.flag = true;
    map.apply_add_map_vehicle(event, spawns);
}

void map_data_test_update(c_world_map_data& map, uint32_t id, const mm_vec3_f64& at, float yaw)
{
    c_server_to_client_event_update_map_vehicle event;
    event.vehicle_id = id;
    event.position = at;
    event.rotation = map_data_test_yaw(yaw);
    map.apply_update_map_vehicle(event);
}

// The yaw the display transform's rotation shows (its x axis turned about y).
double map_data_test_display_yaw(const mm_mat4_f64& m)
{
    // For a turn about y the x axis becomes (cos, 0, -sin), stored in m[0] to m[2], so negating
    // m[2] recovers the angle with its sign.
    return std::atan2(-m.m[2], m.m[0]);
}

TEST(world_map_data, map_vehicles_are_added_once_and_glide_between_reported_poses)
{
    c_vehicle_spawn_list spawns;
    c_vehicle_local_container container;
    c_world_map_data map;
    const mm_string host("Host");
    map_data_test_add(map, spawns, 7, {100.0, 0.0, 0.0}, 0.0f);
    // Id 7 is already on the map, so this second add must change nothing: the target stays at x
    // 100, not 500.
    map_data_test_add(map, spawns, 7, {500.0, 9.0, 9.0}, 1.0f);
    ASSERT_EQ(map.map_vehicles.size(), 1u);
    // This refers to the map's own entry, so it must not be read after the removal at the end.
    const map_vehicle& v = *map.map_vehicles.get(0);
    EXPECT_EQ(v.target_position.x, 100.0);
    EXPECT_EQ(v.vehicle_kind, 2);
    EXPECT_EQ(v.is_editable, 1);
    EXPECT_EQ(v.local_vehicle, nullptr);

    map_data_test_update(map, 7, {200.0, 0.0, 60.0}, 1.0f);
    // Id 99 was never added; an update for it must neither create an entry nor disturb vehicle 7.
    map_data_test_update(map, 99, {0.0, 0.0, 0.0}, 0.0f);
    for (int tick = 0; tick < 30; ++tick)
        map.update_map_vehicles(container, host);
    // A glide takes 60 ticks, so 30 ticks show the halfway pose: x between 100 and 200 is 150, z
    // between 0 and 60 is 30, and the yaw is 0.5.
    EXPECT_NEAR(v.display_transform.m[12], 150.0, 1e-3);
    EXPECT_NEAR(v.display_transform.m[14], 30.0, 1e-3);
    EXPECT_NEAR(map_data_test_display_yaw(v.display_transform), 0.5, 1e-4);
    for (int tick = 0; tick < 40; ++tick)
        map.update_map_vehicles(container, host);
    // 30 + 40 = 70 ticks run past the end of the glide; t has to stop at 1 so that the vehicle
    // does not overshoot its target.
    EXPECT_EQ(v.t, 1.0f);
    EXPECT_NEAR(v.display_transform.m[12], 200.0, 1e-9);
    EXPECT_NEAR(map_data_test_display_yaw(v.display_transform), 1.0, 1e-4);

    c_server_to_client_event_remove_map_vehicle remove;
    remove.vehicle_id = 7;
    map.apply_remove_map_vehicle(remove);
    EXPECT_TRUE(map.map_vehicles.empty());
}

TEST(world_map_data, a_vehicle_in_the_world_is_followed_until_it_is_detached)
{
    c_vehicle_spawn_list spawns;
    mm_mat4_f64 at;
    c_vehicle_spawn_record* record = spawns.add(at);
    c_vehicle_local_container container;
    c_world_map_data map;
    const mm_string host("Host");
    // This neighbour's id matches no spawn record. It takes index 0, so the vehicle under test is
    // the second entry, not the first.
    map_data_test_add(map, spawns, record->id + 1, {0.0, 0.0, 0.0}, 0.0f);
    map_data_test_add(map, spawns, record->id, {0.0, 0.0, 0.0}, 0.0f);
    map_vehicle& v = *map.map_vehicles.get(1);
    ASSERT_EQ(v.local_vehicle, record);

    // Loaded but not yet in the world: it glides.
    c_vehicle_local_container_entry* entry = container.create_entry(record->id, at, mm_string(""), {}, false, 0, true,
                                                                    false, mm_string(""), true, false);
    entry->group->add_body(1);
    // The live x of 40 differs from the reported 0, so the displayed position tells which source
    // was used.
    entry->group->transform.m[12] = 40.0;
    entry->group->name = mm_string("Tug");
    map.update_map_vehicles(container, host);
    EXPECT_EQ(v.display_transform.m[12], 0.0);
    EXPECT_TRUE(v.name.empty());

    // In the world it is named after its first author, not after its file; without one it was
    // the world's own, and is the host's.
    entry->state = c_vehicle_local_container_entry::state_spawned;
    map.update_map_vehicles(container, host);
    EXPECT_EQ(v.display_transform.m[12], 40.0);
    // While following, the glide's two end points are moved along with the vehicle, so that a
    // later glide starts from where it was last seen.
    EXPECT_EQ(v.target_position.x, 40.0);
    EXPECT_EQ(v.previous_position.x, 40.0);
    EXPECT_STREQ(v.name.c_str(), "Host");
    entry->group->add_author(76561, mm_string("Ada"));
    entry->group->add_author(76562, mm_string("Bo"));
    map.update_map_vehicles(container, host);
    // The name is worked out again on later updates: the host's name gives way once an author
    // exists, and the first of two authors wins.
    EXPECT_STREQ(v.name.c_str(), "Ada");

    map.detach_map_vehicle(int32_t(record->id));
    map_data_test_update(map, record->id, {100.0, 0.0, 0.0}, 0.0f);
    for (int tick = 0; tick < 30; ++tick)
        map.update_map_vehicles(container, host);
    // The entry is still spawned at x 40, but once detached it is ignored. The glide starts from
    // 40, and halfway to 100 is 70.
    EXPECT_NEAR(v.display_transform.m[12], 70.0, 1e-3);

    map.attach_map_vehicle(int32_t(record->id), spawns);
    map.update_map_vehicles(container, host);
    // After attaching again a single update is enough: the display jumps back to the live position
    // without a glide.
    EXPECT_EQ(v.display_transform.m[12], 40.0);
}

TEST(world_map_data, objects_lines_and_zones_follow_their_events)
{
    c_world_map_data map;
    // Id 3 comes twice. After a single removal 5 and 8 must be all that is left, for objects and
    // lines alike.
    for (uint32_t ui_id : {3u, 5u, 3u, 8u})
    {
        c_server_to_client_event_add_map_object object;
        object.ui_id = ui_id;
        object.label = mm_string("marker");
        map.apply_add_map_object(object);
        c_server_to_client_event_add_map_line line;
        line.ui_id = ui_id;
        map.apply_add_map_line(line);
    }
    // The test sets neither colour nor radius on the event, so these are the defaults a map object
    // ends up with.
    EXPECT_EQ(map.map_objects.get(0)->color, -1);
    EXPECT_EQ(map.map_objects.get(0)->radius, 1.0f);
    map.apply_remove_map_object(3);
    map.apply_remove_map_line(3);
    ASSERT_EQ(map.map_objects.size(), 2u);
    EXPECT_EQ(map.map_objects.get(0)->ui_id, 5);
    EXPECT_EQ(map.map_objects.get(1)->ui_id, 8);
    ASSERT_EQ(map.map_lines.size(), 2u);
    EXPECT_EQ(map.map_lines.get(1)->ui_id, 8);

    c_server_to_client_event_update_map_addon_zone zone;
    zone.zone_id = 4;
    zone.position = {1.0, 2.0, 3.0};
    zone.text = mm_string("first");
    zone.value = 1;
    map.apply_update_addon_zone(zone);
    zone.text = mm_string("second");
    zone.value = 2;
    zone.position = {5.0, 6.0, 7.0};
    map.apply_update_addon_zone(zone);
    // The same zone id updates the existing entry in place instead of adding a second one. m[13]
    // is the y of the translation.
    ASSERT_EQ(map.addon_zones.size(), 1u);
    EXPECT_STREQ(map.addon_zones.get(0)->name.c_str(), "second");
    EXPECT_EQ(map.addon_zones.get(0)->value, 2);
    EXPECT_EQ(map.addon_zones.get(0)->transform.m[13], 6.0);
    map.apply_remove_addon_zone(4);
    EXPECT_TRUE(map.addon_zones.empty());
}

TEST(world_map_data, fog_cells_stay_on_the_grid_and_clearing_answers_for_the_rest)
{
    c_world_map_data map;
    // The grid runs from -128 to 127 on an axis. Cells 128 and -129 lie one step outside and must
    // be dropped, not wrapped round to the other side, so one cell is counted.
    map.reveal_cell(127, 0);
    map.reveal_cell(128, 0);
    map.reveal_cell(-129, 5);
    EXPECT_TRUE(map.is_cell_revealed(127, 0));
    EXPECT_FALSE(map.is_cell_revealed(128, 0));
    EXPECT_FALSE(map.is_cell_revealed(300, 0));
    EXPECT_EQ(map.fog_cells.get_count(), 1u);
    map.clear_fog();
    // After clear_fog the answer is true even for cells off the grid, such as 300. reset_fog takes
    // that back and also forgets cell 127, which was revealed one by one.
    EXPECT_TRUE(map.is_cell_revealed(300, 0));
    EXPECT_TRUE(map.is_cell_revealed(-128, 127));
    map.reset_fog();
    EXPECT_FALSE(map.is_cell_revealed(300, 0));
    EXPECT_FALSE(map.is_cell_revealed(127, 0));
}

} // namespace

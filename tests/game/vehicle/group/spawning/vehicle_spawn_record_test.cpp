/*
 * Covers one spawn record's saved forms, its bounds and despawn mark, and the debug boxes a list
 * gathers from its records. Saving leaves out a key when its value equals the default used on
 * reading, which for some fields is not the value a new record starts with. The round trip
 * therefore goes from XML to a record, to bytes, to another record and back to XML, and compares
 * the two texts. The debug boxes join two sources: position and bounds come from the record,
 * colour from the state of the container entry with the same id.
 */
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"

#include "support/record_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

mm_mat4_f64 spawn_record_at(double x, double y, double z)
{
    mm_mat4_f64 m;
    math_mat4_f64_translation(m) = {x, y, z};
    return m;
}

// Builds an entry directly instead of through create_entry, so a test can choose any state without
// a vehicle behind it. The container owns the entry; the returned pointer is for looking at it.
c_vehicle_local_container_entry* spawn_record_entry(c_vehicle_local_container& container, uint32_t id, int32_t state)
{
    auto* entry = new c_vehicle_local_container_entry;
    entry->vehicle_id = id;
    entry->state = state;
    container.entries.push_back_owned(entry);
    return entry;
}

} // namespace

TEST(vehicle_spawn_record, keys_whose_default_differs_from_a_new_record_are_written)
{
    c_vehicle_spawn_record fresh;
    // These four keys start as true or 4294967295 but read as false or 0 when absent, so they must
    // be written or a new record would change on reload. is_render_vehicle and is_first_spawn are
    // also true, yet stay out because their reading default is true as well.
    EXPECT_EQ(record_xml(fresh, "vehicle"), "<vehicle player_created=\"true\" on_map=\"true\" is_editable=\"true\" "
                                            "parent_mission_component_id=\"4294967295\"><active_transponders/></vehicle>");
    EXPECT_STREQ(fresh.file_name.c_str(), "Error");

    c_vehicle_spawn_record read;
    ASSERT_TRUE(read_record_xml(read, "<vehicle/>", "vehicle"));
    // Reading overwrites what the constructor set: an absent key takes the reading default and
    // does not leave the field alone.
    EXPECT_FALSE(read.player_created);
    EXPECT_FALSE(read.on_map);
    EXPECT_FALSE(read.is_editable);
    EXPECT_EQ(read.parent_mission_component_id, 0u);
    EXPECT_TRUE(read.is_render_vehicle);
    EXPECT_TRUE(read.is_first_spawn);
}

TEST(vehicle_spawn_record, every_key_survives_xml_binary_xml)
{
    c_vehicle_spawn_record made;
    made.is_discard = true;
    made.id = 12;
    made.transform = spawn_record_at(10.5, -2.0, 3000.25);
    made.initial_transform = spawn_record_at(1.0, 2.0, 3.0);
    made.tile_offset = {-3, 7};
    made.edit_grid_id.assign_c_string("hangar_2");
    made.edit_grid_position = {1.5, 0.0, -4.0};
    made.custom_tooltip.assign_c_string("Supply boat");
    made.on_map = false;
    made.player_created = false;
    made.is_static = true;
    // False is the value that gets written for this field and the next, as both read as true when
    // absent.
    made.is_render_vehicle = false;
    made.is_first_spawn = false;
    made.is_no_sleep = true;
    made.is_editable = false;
    made.is_invulnerable = true;
    made.is_mission = true;
    made.bounds = {{-2.0, -1.0, -6.0}, {2.0, 3.5, 6.0}};
    made.addon_tags.assign_c_string("cargo,boat");
    made.parent_mission_path.assign_c_string("data/missions/cargo");
    // Zero is the reading default, so this key is left out of the XML and still comes back as 0.
    made.parent_mission_component_id = 0;
    made.active_transponders.emplace_back()->vehicle_global_id = 12;
    // Not saved.
    made.despawn_pending = true;
    made.file_name.assign_c_string("boat.xml");

    const std::string xml = record_xml(made, "vehicle");
    for (const char* key : {"is_render_vehicle=\"false\"", "is_first_spawn=\"false\"", "addon_tags", "tile_offset"})
        EXPECT_NE(xml.find(key), std::string::npos) << key;
    for (const char* key : {"despawn_pending", "file_name", "parent_mission_component_id"})
        EXPECT_EQ(xml.find(key), std::string::npos) << key;

    c_vehicle_spawn_record from_xml;
    ASSERT_TRUE(read_record_xml(from_xml, xml, "vehicle"));
    const std::vector<uint8_t> bytes = record_bytes(from_xml);
    c_vehicle_spawn_record from_bytes;
    ASSERT_TRUE(read_record_bytes(from_bytes, bytes));
    // Comparing text covers both forms at once: a saved field lost or altered on the way through
    // the bytes would change the final XML.
    EXPECT_EQ(record_xml(from_bytes, "vehicle"), xml);
    EXPECT_FALSE(from_bytes.despawn_pending);

    // Every strict prefix, from no bytes up to one short of the full length, must be refused. The
    // full length is left out because that one reads correctly.
    for (std::size_t size = 0; size < bytes.size(); ++size)
    {
        c_vehicle_spawn_record cut;
        EXPECT_FALSE(read_record_bytes(cut, std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(size)))) << size;
    }
}

TEST(vehicle_spawn_record, world_bounds_despawn_mark_and_an_empty_spawned_entry)
{
    c_vehicle_spawn_record record;
    record.transform = spawn_record_at(100.0, 0.0, -50.0);
    record.bounds = {{-1.0, -2.0, -3.0}, {1.0, 2.0, 3.0}};
    mm_aabb_f64 world;
    record.get_world_bounds(world);
    // The matrix has no turn, so the bounds are simply shifted: 100 - 1 = 99 for min x and -50 + 3
    // = -47 for max z.
    EXPECT_EQ(world.min.x, 99.0);
    EXPECT_EQ(world.max.z, -47.0);
    record.mark_despawn();
    EXPECT_TRUE(record.despawn_pending);

    c_vehicle_local_container_entry entry;
    entry.state = c_vehicle_local_container_entry::state_spawned;
    // The state alone is not enough. A spawned entry with no group is refused, and so is one whose
    // group has no bodies.
    EXPECT_FALSE(entry.is_spawned());
    entry.group = std::make_unique<c_scene_vehicle_group>();
    EXPECT_FALSE(entry.is_spawned());
}

TEST(vehicle_spawn_list, debug_boxes_need_the_flag_and_a_camera_within_1000_m)
{
    c_vehicle_local_container container;
    c_vehicle_spawn_list list;
    // The limit is exclusive: 999.9 is drawn and exactly 1000.0 is not. The next two lie along y
    // and x, so the distance is not measured on one axis alone.
    c_vehicle_spawn_record* near = list.add(spawn_record_at(0.0, 0.0, 999.9));
    list.add(spawn_record_at(0.0, 0.0, 1000.0));
    c_vehicle_spawn_record* loading = list.add(spawn_record_at(0.0, 600.0, 0.0));
    c_vehicle_spawn_record* spawned = list.add(spawn_record_at(-10.0, 0.0, 0.0));
    near->bounds = {{-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}};
    spawn_record_entry(container, loading->id, c_vehicle_local_container_entry::state_loading);
    // Only the state counts: a spawned entry with no vehicle is still green.
    spawn_record_entry(container, spawned->id, c_vehicle_local_container_entry::state_spawned);

    mm_queue<vehicle_spawn_debug_box> boxes;
    // 0xEFFF sets the low sixteen bits except 0x1000, so no other flag among them can switch the
    // boxes on.
    list.collect_debug_boxes({0.0, 0.0, 0.0}, 0xEFFF, container, boxes);
    EXPECT_TRUE(boxes.empty());

    list.collect_debug_boxes({0.0, 0.0, 0.0}, 0x1000, container, boxes);
    ASSERT_EQ(boxes.size(), 3u);
    // Boxes come out in list order with the far record skipped: no entry gives red, loading
    // yellow, spawned green.
    const mm_color8 expected[] = {{255, 0, 0, 255}, {255, 255, 0, 255}, {0, 255, 0, 255}};
    for (uint32_t i = 0; i < 3; ++i)
    {
        const mm_color8& c = boxes.at(i)->color;
        // The channels are widened to int so that a mismatch prints as numbers rather than
        // characters.
        EXPECT_EQ(std::vector<int>({c.r, c.g, c.b, c.a}),
                  std::vector<int>({expected[i].r, expected[i].g, expected[i].b, expected[i].a}))
            << i;
    }
    EXPECT_DOUBLE_EQ(boxes.at(0)->box.min.z, 999.9 - 1.0);
    EXPECT_EQ(boxes.at(0)->box.max.x, 1.0);
}

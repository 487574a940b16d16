/*
 * Runs spawn_addon_component against real object, vehicle and tile stores, then checks the record
 * it fills, the object it stores and the announcement it makes to scripts. Each test builds its
 * own spawn_component_world, fills a location component, spawns it at one fixed placement and
 * reads the results back. The component's component_type picks the path: 0 fills just the record,
 * 3 goes through a vehicle file, and the kinds in the second test's table also create a dynamic
 * object. The boolean argument says whether the component's own transform is applied, and the last
 * argument is the addon number that the announcement carries.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/addons/c_playlist.h"
#include "game/world/addons/c_script_operators_base.h"
#include "game/world/addons/c_spawned_addon_component.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/addons/spawn_addon_component.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Stands in the scripts slot of the targets and keeps the announcements in order, so a test can
// check both their contents and that none was made.
struct spawn_announcements final : c_script_operators_base
{
    struct announcement
    {
        uint32_t id;
        // Held as a std::string, so the text stays readable after the mm_string passed to the
        // callback has gone.
        std::string name;
        uint32_t kind;
        uint32_t addon;
    };
    std::vector<announcement> seen;

    void dispatch_on_destroy() override {}
    void on_spawn_addon_component(uint32_t id, const mm_string& name, uint32_t kind, uint32_t addon) override
    {
        seen.push_back({id, name.c_str(), kind, addon});
    }
};

// Owns everything a spawn writes to. Objects and announcements pile up for as long as one instance
// is used.
struct spawn_component_world
{
    mm_file_system files;
    dynamic_object_store objects;
    c_vehicle_spawn_list vehicles;
    std::unique_ptr<c_world_tile_layout> layout = std::make_unique<c_world_tile_layout>();
    spawn_announcements scripts;

    // Hands out plain pointers into this world, which keeps ownership and must outlive the
    // returned struct.
    addon_spawn_targets targets()
    {
        addon_spawn_targets made;
        made.files = &files;
        made.objects = &objects;
        made.vehicle_spawns = &vehicles;
        made.tile_layout = layout.get();
        made.scripts = &scripts;
        return made;
    }
};

// Sets the translation alone. The expected positions in the tests rely on the rest of the matrix
// adding no turn or scale.
mm_mat4_f64 spawn_placement()
{
    mm_mat4_f64 placement;
    math_mat4_f64_translation(placement) = {1000.0, 0.0, 2000.0};
    return placement;
}

} // namespace

TEST(spawn_addon_component, the_record_takes_the_placement_with_or_without_the_components_own_transform)
{
    spawn_component_world world;
    c_playlist_location_component component;
    component.component_type = 0;
    component.id = 31;
    component.spawn_transform = math_mat4_make_identity();
    // Elements 12 to 14 are the translation, so the component sits at (1, 2, 3) relative to the
    // placement.
    component.spawn_transform.m[12] = 1.0f;
    component.spawn_transform.m[13] = 2.0f;
    component.spawn_transform.m[14] = 3.0f;
    component.spawn_local_offset = {0.0f, 1.0f, 0.0f};
    component.spawn_bounds = {{-1.0, -2.0, -3.0}, {1.0, 2.0, 3.0}};
    component.zone_radius = 4.5f;
    component.zone_type = 2;
    // Commas separate the tags, and the empty one in the middle counts: this text must give three
    // tags, with the second empty.
    component.name.assign_c_string("a,,b");
    component.display_name.assign_c_string("Dock");

    c_spawned_addon_component composed;
    spawn_addon_component(composed, component, spawn_placement(), true, world.targets(), 3);
    // Placement, own translation and local offset add up: x is 1000 + 1 + 0, y is 0 + 2 + 1 and z
    // is 2000 + 3 + 0.
    EXPECT_EQ(composed.spawn_position_world.x, 1001.0);
    EXPECT_EQ(composed.spawn_position_world.y, 3.0);
    EXPECT_EQ(composed.spawn_position_world.z, 2003.0);
    EXPECT_EQ(math_mat4_f64_translation(composed.transform).y, 3.0);
    EXPECT_EQ(composed.unique_id, 31u);
    EXPECT_EQ(composed.zone_box.max.z, 3.0);
    EXPECT_EQ(composed.zone_radius, 4.5f);
    EXPECT_EQ(composed.zone_type, 2);
    // Kind 0 creates no dynamic object, so the id stays 0 and the object store is still empty
    // below.
    EXPECT_EQ(composed.dynamic_object_id, 0u);
    ASSERT_EQ(composed.tag_list.size(), 3u);
    EXPECT_TRUE(composed.tag_list.get(1).empty());
    EXPECT_STREQ(composed.tags.c_str(), "a,,b");
    EXPECT_TRUE(world.objects.records.empty());

    c_spawned_addon_component alone;
    spawn_addon_component(alone, component, spawn_placement(), false, world.targets(), 3);
    // With the flag false the component's (1, 2, 3) is left out but the local offset still counts,
    // so y is 0 + 1.
    EXPECT_EQ(alone.spawn_position_world.x, 1000.0);
    EXPECT_EQ(alone.spawn_position_world.y, 1.0);
    EXPECT_EQ(alone.spawn_position_world.z, 2000.0);

    // Both spawns are announced although neither made an object. The id is then 0, and the name is
    // the display name rather than the tag text.
    ASSERT_EQ(world.scripts.seen.size(), 2u);
    EXPECT_EQ(world.scripts.seen[0].id, 0u);
    EXPECT_EQ(world.scripts.seen[0].name, "Dock");
    EXPECT_EQ(world.scripts.seen[0].addon, 3u);
}

TEST(spawn_addon_component, each_kind_makes_its_mission_object)
{
    spawn_component_world world;
    struct kind_case
    {
        uint32_t kind;
        e_dynamic_object_type type;
    };
    // Kind 1 is expected to end with type 6, the same number put in the component's
    // dynamic_object_type. The other kinds must get their own type although that field is 6 for
    // them too.
    const kind_case cases[] = {{1, e_dynamic_object_type(6)},      {2, dynamic_object_type_character},
                               {4, dynamic_object_type_flare},     {5, dynamic_object_type_fire},
                               {6, dynamic_object_type_loot},      {8, dynamic_object_type_animal}};
    for (const kind_case& test : cases)
    {
        SCOPED_TRACE(test.kind);
        c_playlist_location_component component;
        component.component_type = test.kind;
        component.dynamic_object_type = 6;
        component.character_type = 0;
        component.character_special_outfit = 1;
        component.is_flare_lit = false;
        component.zone_radius = 7.0f;
        component.vehicle_parent_id = 12;
        component.loot_type = 1;
        component.animal_type = 4;
        component.spawn_bounds = {{-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}};
        component.spawn_transform = math_mat4_make_identity();
        // A quarter turn about the vertical axis. It makes m[0] zero, so a transform that kept the
        // turn can be told from an upright one.
        component.spawn_transform.m[0] = 0.0f;
        component.spawn_transform.m[2] = -1.0f;
        component.spawn_transform.m[8] = 1.0f;
        component.spawn_transform.m[10] = 0.0f;
        component.display_name.assign_c_string("thing");

        c_spawned_addon_component record;
        spawn_addon_component(record, component, spawn_placement(), true, world.targets(), 0);
        // The id in the record must lead back through the store to the very object that
        // spawned_object points at.
        dynamic_object_data* object = world.objects.find(record.dynamic_object_id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(record.spawned_object, object);
        EXPECT_EQ(object->type, test.type);
        EXPECT_TRUE(object->is_mission);
        EXPECT_EQ(object->bounds.max.x, 1.0);
        // The world is shared by the whole loop, so the newest announcement is the last one.
        EXPECT_EQ(world.scripts.seen.back().id, object->id);
        switch (test.kind)
        {
        case 2:
            // An NPC, upright whatever the component's turn.
            EXPECT_EQ(component.character_type, 2u);
            // The component went in with character_type 0 and comes back with 2, so the spawn
            // writes to its input as well as to the object.
            EXPECT_EQ(object->char_type, 2);
            EXPECT_EQ(object->transform.m[0], 1.0);
            // With character_special_outfit set to 1, slot 10 is expected to hold item 1.
            EXPECT_EQ(object->inventory_data.slots[10].item, 1u);
            EXPECT_STREQ(object->network_name.c_str(), "thing");
            break;
        case 4:
            // The state is 1 even though is_flare_lit was false.
            EXPECT_EQ(object->flare_state, 1);
            break;
        case 5:
            // A fire takes its size from the zone radius and its parent from vehicle_parent_id.
            EXPECT_EQ(object->fire_size, 7.0f);
            EXPECT_EQ(object->fire_vehicle_parent_id, 12u);
            break;
        case 6:
            EXPECT_EQ(object->loot_type, 1);
            break;
        case 8:
            // The animal_type of 4 does not arrive unchanged: the object ends up with type 0 and a
            // scale of 11.
            EXPECT_EQ(object->animal_type, 0);
            EXPECT_EQ(object->animal_scale, 11.0f);
            break;
        default:
            break;
        }
    }
}

// A failed vehicle load leaves the record without an id or vehicle and makes no announcement,
// whereas kind 0 is announced even without an object.
TEST(spawn_addon_component, a_vehicle_whose_file_cannot_be_read_is_skipped_without_a_word)
{
    spawn_component_world world;
    c_playlist_location_component component;
    component.component_type = 3;
    component.vehicle_file_name.assign_c_string("data/missions/none/vehicle_4.xml");
    component.vehicle_file_store = mm_file_root_rom;
    c_spawned_addon_component record;
    spawn_addon_component(record, component, spawn_placement(), true, world.targets(), 0);
    EXPECT_EQ(record.global_vehicle_id, 0u);
    EXPECT_EQ(record.own_vehicle, nullptr);
    EXPECT_TRUE(world.scripts.seen.empty());
}

TEST(spawn_addon_component, a_workshop_addons_vehicle_is_read_only_from_below_its_folder)
{
    test_temp_folder user;
    test_scoped_env user_env("TIDEHOLLOW_USER_DIR", user.path() + "/");
    test_temp_folder installed;
    const std::filesystem::path folder = std::filesystem::path(installed.path()) / "item/playlist";
    std::filesystem::create_directories(folder);
    // Both files get the same minimal vehicle, so a difference in the results can only come from
    // where they lie.
    const char* vehicle = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vehicle data_version=\"3\"/>\n";
    std::ofstream(folder / "vehicle_4.xml") << vehicle;
    std::ofstream(std::filesystem::path(installed.path()) / "outside.xml") << vehicle;
    // The link's own path is inside the playlist folder but its target is not, so checking the
    // path text alone would accept it.
    std::filesystem::create_symlink(std::filesystem::path(installed.path()) / "outside.xml", folder / "vehicle_5.xml");

    spawn_component_world world;
    for (uint32_t id : {4u, 5u})
    {
        c_playlist_location_component component;
        component.component_type = 3;
        component.id = id;
        component.vehicle_file_name.assign_c_string((folder.string() + "/vehicle_" + std::to_string(id) + ".xml").c_str());
        component.vehicle_file_store = mm_file_root_absolute;
        c_spawned_addon_component record;
        spawn_addon_component(record, component, spawn_placement(), true, world.targets(), 0);
        // Vehicle 4 is a plain file in the folder and must get an id. Vehicle 5 resolves to
        // outside.xml and must keep 0.
        EXPECT_EQ(record.global_vehicle_id != 0, id == 4) << id;
    }
}

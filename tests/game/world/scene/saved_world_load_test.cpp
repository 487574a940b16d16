/*
 * Exercises the loading of a saved world by writing small hand-made files into the "working"
 * folder of the test user's data, calling a loader of c_scene and reading its fields back. The
 * main record is XML, while oil and tree states are raw binary arrays with loaders of their own.
 * The c_scene is built once and shared, so whatever one load leaves behind is still there at the
 * next. For that reason tests clear or fill fields before loading, and put back what a later load
 * could trip over.
 */
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/platform/mm_platform_base.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/addons/addon_folder_files.h"
#include "game/world/scene/c_scene.h"

#include "support/host_flag.h"
#include "support/test_files.h"
#include "support/user_files.h"
#include "support/world_content_flag.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace
{

// One world for every loading test (building one is costly under ASan); each test writes
// the files of "working" it loads.
class saved_world_load : public test_user_files
{
protected:
    // googletest calls this once before the first test of the suite, and its partner once after
    // the last. The reset there destroys the world while the test program is still running,
    // instead of leaving it to static destruction at exit.
    static void SetUpTestSuite() { world = std::make_unique<c_scene>(); }
    static void TearDownTestSuite() { world.reset(); }

    // Loading a save writes into the global game settings, as the day length test shows, so they
    // are reset on both sides of a test.
    void SetUp() override { game_settings_get().reset(false); }
    void TearDown() override { game_settings_get().reset(false); }

    void write_working(const std::string& name, const std::string& bytes)
    {
        test_write_file(in_user("working/" + name), bytes);
    }

    // The raw image of a float array, four bytes per value in the machine's own byte order. Sizes
    // follow from it: 65536 floats, one oil layer of 256 × 256 cells, make 262144 bytes.
    static std::string floats(uint32_t count, float value)
    {
        std::string bytes(count * 4, '\0');
        for (uint32_t i = 0; i < count; ++i)
            std::memcpy(&bytes[i * 4], &value, 4);
        return bytes;
    }

    static inline std::unique_ptr<c_scene> world;
    // Unlike the world, these two are made anew with the fixture object of each test.
    mm_platform_base platform;
    c_resource_manager_deferred resources;
};

// The version is stored even though the load is refused, so the caller can see what the file was.
// The oil file beside it is complete and holds 5.0, so a first cell still at 0.0 shows that the
// refusal comes before the oil is applied.
TEST_F(saved_world_load, a_record_of_version_3_reads_nothing_beyond_and_fails)
{
    world->career.missions.clear();
    world->oil_spill.cells[0].data[0] = 0.0f;
    write_working("scene.xml", "<scene version=\"3\"><game_data><missions><mission value=\"a\"/></missions>"
                               "</game_data><dlc value=\"3\"/></scene>");
    write_working("oil_spill_state.bin", floats(2 * 65536, 5.0f));
    EXPECT_FALSE(world->load_saved_world(platform, resources));
    EXPECT_EQ(world->version, 3u);
    EXPECT_TRUE(world->career.missions.empty());
    EXPECT_EQ(world->oil_spill.cells[0].data[0], 0.0f);
    // Put back by hand because the refused load left 3 here. The check after the next load, which
    // finds no file, would otherwise compare against that leftover.
    world->version = c_scene::current_version;

    // No file: nothing changes.
    std::remove(in_user("working/scene.xml").c_str());
    EXPECT_FALSE(world->load_saved_world(platform, resources));
    EXPECT_EQ(world->version, c_scene::current_version);
}

// In the dlc attribute bit 1 stands for the weapons content and bit 2 for the arid content. A
// record without the attribute counts as 0.
TEST_F(saved_world_load, the_content_flags_follow_dlc_and_are_off_without_it)
{
    struct case_t
    {
        const char* scene;
        uint32_t flags;
    };
    const case_t cases[] = {
        {"<scene version=\"4\"/>", 0},
        {"<scene version=\"4\" dlc=\"2\"/>", world_content_arid},
        {"<scene version=\"4\" dlc=\"1\"/>", world_content_weapons},
        // Bits this program does not know switch nothing on.
        {"<scene version=\"4\" dlc=\"7\"/>", world_content_weapons | world_content_arid},
    };
    const world_content_flag kept(world_content_weapons | world_content_arid);
    for (const case_t& c : cases)
    {
        // Both flags start switched on, so the case without dlc passes only if the load itself
        // turns them off.
        world_content_flags_set(world_content_weapons | world_content_arid);
        world->active_content = 3;
        write_working("scene.xml", c.scene);
        ASSERT_TRUE(world->load_saved_world(platform, resources)) << c.scene;
        EXPECT_EQ(world_content_flags_get(), c.flags) << c.scene;
    }
    // The raw number from the last case is kept whole: 7 stays 7 here, though only its bits 1 and
    // 2 became flags.
    EXPECT_EQ(world->active_content, 7u);
}

// The file has no header, so its length alone tells how many layers it holds. Both layers start at
// 1.0: after a one-layer file the first reads 0.0 apart from the one marked cell, and the second
// still reads 1.0. The marked cell has index 3 × 256 + 2 = 770, which is byte 3080 of the file.
TEST_F(saved_world_load, an_oil_file_of_one_layer_restores_the_first_layer_only)
{
    for (oil_spill_cells& layer : world->oil_spill.cells)
        std::fill(layer.data.get(), layer.data.get() + layer.count, 1.0f);
    std::string one_layer = floats(65536, 0.0f);
    const float amount = 42.5f;
    std::memcpy(&one_layer[(3 * 256 + 2) * 4], &amount, 4);
    write_working("oil_spill_state.bin", one_layer);
    EXPECT_TRUE(world->load_oil_spill_state(platform));
    EXPECT_EQ(world->oil_spill.cells[0].data[3 * 256 + 2], 42.5f);
    EXPECT_EQ(world->oil_spill.cells[0].data[0], 0.0f);
    EXPECT_EQ(world->oil_spill.cells[1].data[0], 1.0f);

    // Both layers, then a file one byte short of a layer, which keeps everything.
    write_working("oil_spill_state.bin", floats(2 * 65536, 3.0f));
    EXPECT_TRUE(world->load_oil_spill_state(platform));
    EXPECT_EQ(world->oil_spill.cells[1].data[65535], 3.0f);
    // 262143 bytes do not fill a layer, so the 3.0 of the load before stays. The result is still
    // true, because false is kept for a file that is absent, as the end of the test checks.
    write_working("oil_spill_state.bin", floats(65536, 9.0f).substr(1));
    EXPECT_TRUE(world->load_oil_spill_state(platform));
    EXPECT_EQ(world->oil_spill.cells[0].data[7], 3.0f);

    std::remove(in_user("working/oil_spill_state.bin").c_str());
    EXPECT_FALSE(world->load_oil_spill_state(platform));
}

// A day length of 1 gives 3600 ticks a day, hence 150 an hour. A minute is 150 / 60 in whole
// numbers, 2 rather than 2.5, so half past six is 960 and not 975. Morning at 750 is five such
// hours.
TEST_F(saved_world_load, the_clock_is_rebuilt_from_the_day_length_and_the_career)
{
    // The day length is the saved game's own setting.
    write_working("scene.xml", "<scene version=\"4\"><game_data hour=\"6\" minute=\"30\" day=\"9\" month=\"2\" "
                               "year=\"2040\"><game_mode_settings day_night_length=\"1\"/></game_data></scene>");
    ASSERT_TRUE(world->load_saved_world(platform, resources));
    EXPECT_EQ(game_settings_get_game_mode_settings().day_night_length, 1u);
    EXPECT_EQ(world->clock.ticks_per_day, 3600);
    EXPECT_EQ(world->clock.noon, 1800);
    EXPECT_EQ(world->clock.morning, 750);
    EXPECT_EQ(world->clock.dawn, 625);
    // 6 × 150 + 30 × 2.
    EXPECT_EQ(world->clock.time_of_day, 960);
    EXPECT_EQ(world->clock.day, world->career.day);
    EXPECT_EQ(world->clock.month, world->career.month);
    EXPECT_EQ(uint32_t(world->clock.year), world->career.year);
}

// The file refers to vehicles and objects by id, and loading must turn those ids into pointers.
// Vehicle 8 and object 5 exist in the record, vehicle 99 does not.
TEST_F(saved_world_load, transponders_and_spawned_components_are_linked_again)
{
    write_working("scene.xml",
                  "<scene version=\"4\"><vehicles vehicle_counter=\"8\"><vehicle_data>"
                  "<vehicle id=\"8\"><active_transponders><transponder vehicle_global_id=\"8\" body_id=\"2\" "
                  "is_transmitting=\"true\"><voxel_position x=\"1\" y=\"2\" z=\"3\"/>"
                  "<position x=\"100.5\" y=\"2\" z=\"-40\"/></transponder></active_transponders></vehicle>"
                  "</vehicle_data></vehicles>"
                  "<dynamics object_counter=\"5\"><pseudo_data><object id=\"5\"/></pseudo_data></dynamics>"
                  "<cargo><zone component_type=\"10\" vehicle_parent_id=\"8\"/>"
                  "<zone component_type=\"5\" vehicle_parent_id=\"8\" dynamic_object_id=\"5\"/>"
                  "<zone component_type=\"3\" global_vehicle_id=\"8\"/>"
                  "<zone component_type=\"0\" vehicle_parent_id=\"99\"/></cargo></scene>");
    // Emptied first so that the count of four below can only come from the zones in this file.
    world->spawned_addon_components.clear();
    ASSERT_TRUE(world->load_saved_world(platform, resources));

    const c_vehicle_spawn_record* vehicle = world->vehicle_spawns.find(8);
    ASSERT_NE(vehicle, nullptr);
    // Adding a transponder under a key that exists hands back the existing entry, so this call
    // serves as a lookup. The position from the file proves that it was not newly made.
    mm_shared_data<vehicle_world_transponder> entry = world->sources.add_transponder(8, 2, {1, 2, 3});
    ASSERT_NE(entry.get(), nullptr);
    EXPECT_EQ(entry.get()->position.x, 100.5);
    EXPECT_EQ(entry.get()->position.z, -40.0);

    // Components keep the order of the zones in the file. The second also passes its parent's id
    // on to the object it links, whose own record holds nothing but an id. The last keeps its
    // place with a null parent, since a missing vehicle does not drop the component.
    ASSERT_EQ(world->spawned_addon_components.size(), 4u);
    const c_spawned_addon_component& zone = *world->spawned_addon_components.get(0);
    const c_spawned_addon_component& fire = *world->spawned_addon_components.get(1);
    const c_spawned_addon_component& own = *world->spawned_addon_components.get(2);
    const c_spawned_addon_component& orphan = *world->spawned_addon_components.get(3);
    EXPECT_EQ(zone.parent_vehicle, vehicle);
    EXPECT_EQ(zone.spawned_object, nullptr);
    ASSERT_NE(fire.spawned_object, nullptr);
    EXPECT_EQ(fire.spawned_object->id, 5u);
    EXPECT_EQ(fire.spawned_object->fire_vehicle_parent_id, 8u);
    EXPECT_EQ(fire.parent_vehicle, vehicle);
    EXPECT_EQ(own.own_vehicle, vehicle);
    EXPECT_EQ(orphan.parent_vehicle, nullptr);
}

void append_u32(std::string& out, uint32_t v)
{
    out.append(reinterpret_cast<const char*>(&v), 4);
}

// One record of the tree file: the cell's x and y, the number of states, then two bytes per state,
// so 12 + 2n bytes in all. The file itself starts with a four-byte count of such records.
void append_tree_cell(std::string& out, const mm_vec2_s32& key, std::initializer_list<uint16_t> states)
{
    append_u32(out, uint32_t(key.x));
    append_u32(out, uint32_t(key.y));
    append_u32(out, uint32_t(states.size()));
    for (uint16_t s : states)
        out.append(reinterpret_cast<const char*>(&s), 2);
}

// The cell must exist, as the result of find_cell is used unchecked. Within a cell, i counts trees
// in the order they were added.
uint16_t tree_state_at(c_scene& scene, const mm_vec3_f64& at, uint32_t i)
{
    const mm_vec2_s32 key = c_tree_manager::cell_key(at);
    return scene.trees.find_cell(key.x, key.y)->states.get(i);
}

TEST_F(saved_world_load, a_tree_cell_applies_only_at_its_tree_count_and_a_cut_file_loads_what_it_holds)
{
    // (0, 0) holds two trees, the cell of (2010, 0) one.
    c_tree_manager& trees = world->trees;
    trees.add_tree(1.0f, {10, 0, 10});
    trees.add_tree(1.0f, {20, 0, 10});
    trees.add_tree(1.0f, {2010, 0, 10});
    trees.clear_tree_states();
    const mm_vec2_s32 first = c_tree_manager::cell_key({10, 0, 10});
    const mm_vec2_s32 second = c_tree_manager::cell_key({2010, 0, 10});
    std::string file;
    append_u32(file, 3);
    // The second cell is saved with two trees: not this world's cell, passed over.
    append_tree_cell(file, second, {0x0101, 0x0202});
    // This record follows the rejected one on purpose: it is read correctly only if the states of
    // a cell that is passed over are still consumed. The record after it names a cell where the
    // test planted no tree.
    append_tree_cell(file, first, {0x0300, 0x0001});
    append_tree_cell(file, {50, 50}, {0x0004});
    write_working("tree_state.bin", file);
    ASSERT_TRUE(world->load_tree_states(platform));
    EXPECT_EQ(tree_state_at(*world, {2010, 0, 10}, 0), 0u);
    EXPECT_EQ(tree_state_at(*world, {10, 0, 10}, 0), 0x0300u);
    EXPECT_EQ(tree_state_at(*world, {10, 0, 10}, 1), 0x0001u);
    EXPECT_EQ(trees.burning_cells.size(), 1u);

    // Cut at every byte: the first cell's trees land only once its states are all there.
    const size_t first_end = 4 + 12 + 4 + 12 + 4;
    for (size_t cut = 1; cut < file.size(); ++cut)
    {
        // Wipes what the load before applied; otherwise a cut that is too short would seem to have
        // restored the cell.
        trees.extinguish_all(nullptr);
        trees.burning_cells.clear();
        trees.clear_tree_states();
        write_working("tree_state.bin", file.substr(0, cut));
        EXPECT_TRUE(world->load_tree_states(platform)) << cut;
        const bool whole = cut >= first_end;
        EXPECT_EQ(tree_state_at(*world, {10, 0, 10}, 1), whole ? 0x0001u : 0u) << cut;
        EXPECT_EQ(tree_state_at(*world, {2010, 0, 10}, 0), 0u) << cut;
    }
    std::remove(in_user("working/tree_state.bin").c_str());
    EXPECT_FALSE(world->load_tree_states(platform));
}

// Two addons are installed in the user's data and the save names one of them, plus one that has no
// folder. The absent one is left out without failing the load, and the installed but unnamed one
// must not appear.
TEST_F(saved_world_load, the_host_reads_the_addons_the_world_names_and_no_other)
{
    test_write_file(in_user("data/missions/saved_addon/playlist.xml"),
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<playlist name=\"Saved Addon\"/>\n");
    test_write_file(in_user("data/missions/other_addon/playlist.xml"),
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<playlist name=\"Other Addon\"/>\n");
    write_working("scene.xml", "<scene version=\"4\"><game_data><active_playlists>"
                               "<playlist_name value=\"data/missions/saved_addon\"/>"
                               "<playlist_name value=\"data/missions/not_installed\"/>"
                               "</active_playlists></game_data></scene>");
    {
        host_flag host(true);
        ASSERT_TRUE(world->load_saved_world(platform, resources));
    }
    ASSERT_EQ(world->addon_library.playlists.size(), 1u);
    EXPECT_STREQ(world->addon_library.playlists.get(0)->name.c_str(), "Saved Addon");
    EXPECT_EQ(world->addon_library.playlists.get(0)->file_store, addon_store_user);
    // The shared world outlives this test, so the library is loaded once more from an empty list
    // of paths.
    world->addon_library.load_from_paths(platform.file_system, mm_queue<mm_string>());
}

// The game's own addon comes from the read-only data whether the save names it relative to
// that root (as saves are written now, so that they move between machines) or, as older saves
// do, with this machine's root; it is the addon a new world loads, so the saved scripts find it.
TEST_F(saved_world_load, the_games_own_addon_loads_from_a_save_of_any_machine_and_from_an_older_one_of_this)
{
    // The full path on this machine. Both spellings of the entry must end as this path in the
    // career, while the playlist itself keeps the relative folder.
    const mm_string here = addon_folder_resolved(mm_string("data/missions/rescue_at_sea"), addon_store_rom);
    const std::string entries[] = {"<playlist_name value=\"data/missions/rescue_at_sea\" store=\"1\"/>",
                                   std::string("<playlist_name value=\"") + here.c_str() + "\"/>"};
    for (const std::string& entry : entries)
    {
        write_working("scene.xml", "<scene version=\"4\"><game_data><active_playlists>" + entry +
                                       "</active_playlists></game_data></scene>");
        host_flag host(true);
        ASSERT_TRUE(world->load_saved_world(platform, resources)) << entry;
        ASSERT_EQ(world->career.active_playlists.size(), 1u) << entry;
        EXPECT_STREQ(world->career.active_playlists.get(0).c_str(), here.c_str()) << entry;
        // Still one on the second round, so a load replaces the library's list instead of adding
        // to it.
        ASSERT_EQ(world->addon_library.playlists.size(), 1u) << entry;
        const c_playlist& addon = *world->addon_library.playlists.get(0);
        EXPECT_EQ(addon.file_store, addon_store_rom) << entry;
        EXPECT_STREQ(addon.folder_path.c_str(), "data/missions/rescue_at_sea") << entry;
        EXPECT_FALSE(addon.script.script_text.empty()) << entry;
    }
    // An entry that would lead out of the read-only data names nothing there.
    write_working("scene.xml", "<scene version=\"4\"><game_data><active_playlists>"
                               "<playlist_name value=\"data/../../missions/rescue_at_sea\" store=\"1\"/>"
                               "</active_playlists></game_data></scene>");
    {
        host_flag host(true);
        ASSERT_TRUE(world->load_saved_world(platform, resources));
    }
    // The first ".." of that path leaves data and the second leaves the root above it. The load
    // succeeds all the same, and the addon of the round before is gone as well.
    EXPECT_TRUE(world->addon_library.playlists.empty());
    world->addon_library.load_from_paths(platform.file_system, mm_queue<mm_string>());
}

} // namespace

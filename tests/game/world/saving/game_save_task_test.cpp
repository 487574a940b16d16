/*
 * Runs the save task and checks what it leaves on disk. For each save a world is captured into a
 * task, the task runs on the world's loading worker, and on success the "working" folder ends up
 * as a folder of the given name under "saves". The first group of tests shares one empty world and
 * covers the folder rules: replacing an earlier save, keeping it when a save fails, and refusing
 * bad names. The last test builds a world with a vehicle, a script and changed state, saves it,
 * loads the result into a second world, saves again and compares both folders.
 */
#include "engine/foundation/files/mm_user_directory_copy.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/platform/mm_platform_base.h"
#include "game/world/saving/c_game_save_thread_task.h"
#include "game/world/scene/c_scene.h"
#include "game/world/saving/game_save_capture.h"

#include "support/save_folders.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/test_files.h"
#include "support/user_files.h"
#include "support/vehicle_lifecycle_fixtures.h"
#include "support/world_content_flag.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace
{

namespace fs = std::filesystem;

// Blanks the contents and keeps the relative paths, so two folders can be compared by which files
// they hold. Contents that matter are checked separately, since a failed comparison would
// otherwise print half a megabyte of oil data.
std::map<std::string, std::string> names_only(const std::map<std::string, std::string>& files)
{
    std::map<std::string, std::string> names;
    for (const auto& [name, bytes] : files)
        names[name] = "";
    return names;
}

// Runs the task on the world's loading worker, as the session queues it.
bool run_save(c_scene& world, c_game_save_thread_task& task)
{
    world.loader_worker.enqueue(&task);
    // The task lives on the caller's stack and the worker holds its address, so returning before
    // this wait would leave the worker with a dead object. The result is also read only after the
    // wait.
    task.wait();
    return task.succeeded != 0;
}

// The save task over one empty world shared by the tests of the folder rules.
class game_save_task : public test_user_files
{
protected:
    // One world serves the whole suite. The tests change files in the user folder and not the
    // world, so one test's save does not alter what the next one captures.
    static void SetUpTestSuite() { world = std::make_unique<c_scene>(); }
    static void TearDownTestSuite() { world.reset(); }

    // A null name leaves the task's own default in place, which the first test finds under
    // "saves/autosave". The capture runs here on the calling thread, before the task is queued.
    bool save(const char* name)
    {
        c_game_save_thread_task task;
        game_save_capture_world(*world, files, task);
        if (name != nullptr)
            task.save_name = mm_string(name);
        return run_save(*world, task);
    }

    static inline std::unique_ptr<c_scene> world;
};

TEST_F(game_save_task, an_empty_world_writes_its_three_files_beside_the_tiles_under_autosave)
{
    // The empty world has no tile to write, so this file is put into "working" by hand. Finding it
    // in the save shows that the task copies what already lies there along with the three files it
    // writes itself.
    test_write_file(in_user("working/tiles/tile_0001_n002.bin"), "tile");
    ASSERT_TRUE(save(nullptr));
    const std::map<std::string, std::string> expected = {
        {"oil_spill_state.bin", ""}, {"scene.xml", ""}, {"tiles/tile_0001_n002.bin", ""}, {"tree_state.bin", ""}};
    EXPECT_EQ(names_only(test_folder_files(in_user("working"))), expected);
    const std::map<std::string, std::string> saved = test_folder_files(in_user("saves/autosave"));
    EXPECT_EQ(names_only(saved), expected);
    EXPECT_EQ(saved.at("oil_spill_state.bin").size(), 524288u);
    EXPECT_EQ(saved.at("tree_state.bin"), std::string(4, '\0'));
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with the XML declaration.
    EXPECT_EQ(saved.at("scene.xml").rfind("<?xml", 0), 0u);
}

TEST_F(game_save_task, a_second_save_of_one_name_drops_what_working_no_longer_holds)
{
    test_write_file(in_user("working/tiles/tile_0000_0000.bin"), "old tile");
    ASSERT_TRUE(save("slot"));
    EXPECT_TRUE(fs::exists(in_user("saves/slot/tiles/tile_0000_0000.bin")));
    fs::remove(in_user("working/tiles/tile_0000_0000.bin"));
    ASSERT_TRUE(save("slot"));
    // The save folder has to be replaced, not merged into: copying over the old one would leave
    // the tile from the first save behind and bring it back on the next load.
    EXPECT_FALSE(fs::exists(in_user("saves/slot/tiles/tile_0000_0000.bin")));
    EXPECT_TRUE(fs::exists(in_user("saves/slot/scene.xml")));
}

TEST_F(game_save_task, a_failing_write_or_a_file_in_place_of_saves_fails_and_keeps_the_earlier_save)
{
    ASSERT_TRUE(save("kept"));
    // Holds contents as well as names, so the comparisons below also catch a kept file whose bytes
    // were changed.
    const std::map<std::string, std::string> before = test_folder_files(in_user("saves/kept"));

    // "scene.xml" cannot be written where a folder stands.
    fs::remove(in_user("working/scene.xml"));
    // The child folder makes "scene.xml" a folder that is not empty, which is why the cleanup
    // further down needs remove_all.
    fs::create_directories(in_user("working/scene.xml/x"));
    // This tile is new since the good save. If the task copied "working" over the save despite the
    // failed write, the tile would appear in "saves/kept" and break the comparison.
    test_write_file(in_user("working/tiles/tile_0005_0005.bin"), "new");
    EXPECT_FALSE(save("kept"));
    EXPECT_EQ(test_folder_files(in_user("saves/kept")), before);
    fs::remove_all(in_user("working/scene.xml"));

    // For the second failure "scene.xml" can be written again, so the plain file standing where
    // the "saves" folder belongs is the one obstacle left. The earlier save is moved aside first
    // so it can still be compared.
    fs::rename(in_user("saves"), in_user("saves_moved"));
    test_write_file(in_user("saves"), "not a folder");
    EXPECT_FALSE(save("kept"));
    EXPECT_EQ(test_read_file(in_user("saves")), "not a folder");
    EXPECT_EQ(test_folder_files(in_user("saves_moved/kept")), before);
}

TEST_F(game_save_task, names_that_are_no_single_folder_fail_before_anything_is_written)
{
    ASSERT_TRUE(save("a"));
    // With "scene.xml" gone from "working", its return would show that the task began writing
    // before it had checked the name.
    fs::remove(in_user("working/scene.xml"));
    const std::map<std::string, std::string> saves = test_folder_files(in_user("saves"));
    // The length is given because a string built from the literal alone would end at the NUL and
    // hold just "x".
    const std::string nul_name("x\0y", 3);
    const mm_string names[] = {mm_string(""), mm_string("."), mm_string(".."), mm_string("a/b"), mm_string("a\\b"),
                               mm_string("/"), mm_string("\\")};
    std::vector<mm_string> all(std::begin(names), std::end(names));
    mm_string with_nul;
    // Added one character at a time, since going through a C string would cut the name at the NUL
    // and turn it into the valid name "x".
    for (char c : nul_name)
        with_nul.push_back(c);
    all.push_back(with_nul);
    for (const mm_string& name : all)
    {
        c_game_save_thread_task task;
        game_save_capture_world(*world, files, task);
        task.save_name = name;
        EXPECT_FALSE(run_save(*world, task)) << name.c_str();
        EXPECT_FALSE(fs::exists(in_user("working/scene.xml"))) << name.c_str();
        EXPECT_EQ(test_folder_files(in_user("saves")), saves) << name.c_str();
    }
    // A script data file name is held to the same rule.
    c_game_save_thread_task task;
    game_save_capture_world(*world, files, task);
    // The save name is valid here, so the failure can come only from the name of the script data.
    task.save_name = mm_string("a");
    auto* data = new game_save_script_data;
    data->name = mm_string("../escape");
    // The queue takes ownership of the data, so it is not deleted here.
    task.script_data.push_back_owned(data);
    EXPECT_FALSE(run_save(*world, task));
    // Script data goes to "script_data/<name>.xml", so "../escape" would climb one level and land
    // at "working/escape.xml".
    EXPECT_FALSE(fs::exists(in_user("working/escape.xml")));
    EXPECT_EQ(test_folder_files(in_user("saves")), saves);
}

// A world with a spawned vehicle and a script, saved, loaded into a new world and saved
// again before that world ticks.
class game_save_round_trip : public vehicle_lifecycle_test
{
protected:
    // Members are built from top to bottom and the order matters: the folder comes first, then the
    // path inside it, then the environment variables that point there, and last the platform,
    // which is thus created with both already set. Destruction runs the other way round.
    test_temp_folder root;
    std::string user = root.file("user");
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user};
    test_scoped_env temp_env{"TMPDIR", root.path()};
    mm_platform_base platform;
};

TEST_F(game_save_round_trip, a_loaded_world_saves_the_same_folder)
{
    fs::create_directories(user);
    const world_content_flag kept(0);
    load_definitions({"01_block", "radio_receiver"});
    mm_file_system& files = platform.file_system;

    auto first = std::make_unique<c_scene>();
    first->create_physics_world();
    first->physics.apply_queued_events();

    c_scene_vehicle_group source;
    c_scene_vehicle_body& body = *source.add_body(1);
    place(body, "01_block", {0, 0, 0});
    place(body, "radio_receiver", {0, 1, 0});
    // These bytes are used twice: written out as the file the spawn record is made from, and
    // loaded directly into the entry's group below.
    const mm_byte_buffer vehicle_file = file_bytes(source);
    test_write_file(user + "/my_boat.xml", std::string(reinterpret_cast<const char*>(vehicle_file.data),
                                                       vehicle_file.size));
    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = {50.0, 0.0, -20.0};
    c_vehicle_spawn_record* record =
        first->vehicle_spawns.add_from_file(files, mm_string("my_boat.xml"), c_vehicle_spawn_list::root_user, at);
    ASSERT_FALSE(record->despawn_pending);

    c_vehicle_local_container_entry* entry = first->vehicles.create_entry(
        record->id, at, mm_string(""), {}, false, 0, false, false, mm_string(""), true, false);
    entry->state = c_vehicle_local_container_entry::state_spawned;
    // No world tick runs in this test, so the spawn is carried out by hand. Loading fills the list
    // of builds, adding to the world takes that same list, and the queued physics commands are
    // applied last.
    vehicle_load_args load;
    load.scene = &first->physics;
    load.library = &library;
    mm_queue_owned<vehicle_body_build> builds;
    entry->group->load_from_buffer(load, vehicle_file, builds);
    ASSERT_FALSE(entry->group->load_failed);
    vehicle_add_to_world_args add = first->add_to_world_args();
    add.resources = &resources;
    add.builds = &builds;
    entry->group->add_to_world(add);
    first->physics.apply_queued_events();

    auto* script = new c_playlist_script_instance;
    script->script_id = 3;
    script->path.assign_c_string("data/missions/cargo");
    first->playlist_scripts.instances.push_back_owned(script);
    first->active_content = world_content_weapons;
    first->career.hour = 17;
    // Two cells get different values at different indices, so swapped cells or shifted data would
    // show. The second value is read back directly after loading, the first is covered by the
    // comparison of the two save folders.
    first->oil_spill.cells[0].data[300] = 12.5f;
    first->oil_spill.cells[1].data[301] = 2.0f;
    test_write_file(user + "/working/tiles/tile_0002_0003.bin", "tile state");

    c_game_save_thread_task save_1;
    game_save_capture_world(*first, files, save_1);
    // The empty-world tests leave this unset. Here there is a vehicle to save, and it was built
    // from this library.
    save_1.components = &library;
    save_1.save_name.assign_c_string("t1");
    auto* data = new game_save_script_data;
    data->name.assign_c_string("3");
    data->text.assign_c_string("<g_savedata>\n\t<v key=\"n\" value=\"1\"/>\n</g_savedata>\n");
    save_1.script_data.push_back_owned(data);
    ASSERT_TRUE(run_save(*first, save_1));

    // The vehicle leaves the world and the queued physics commands are applied while the scene
    // still exists; only then is the scene destroyed.
    vehicle_remove_from_world_args remove = first->remove_from_world_args();
    remove.resources = &resources;
    entry->group->remove_from_world(remove);
    first->physics.apply_queued_events();
    first.reset();

    // Resuming copies the save into "working" first.
    ASSERT_TRUE(user_directory_copy_recursive(files, mm_string("saves/t1"), mm_string("working"),
                                              mm_file_root_user_data));
    auto second = std::make_unique<c_scene>();
    ASSERT_TRUE(second->load_saved_world(platform, resources));
    ASSERT_TRUE(second->load_tree_states(platform));
    EXPECT_EQ(world_content_flags_get(), world_content_weapons);
    EXPECT_EQ(second->oil_spill.cells[1].data[301], 2.0f);

    c_game_save_thread_task save_2;
    game_save_capture_world(*second, files, save_2);
    save_2.components = &library;
    save_2.save_name.assign_c_string("t2");
    ASSERT_TRUE(run_save(*second, save_2));

    const std::map<std::string, std::string> t1 = test_folder_files(user + "/saves/t1");
    const char* expected[] = {"oil_spill_state.bin", "scene.xml", "script_data/3.xml", "tiles/tile_0002_0003.bin",
                              "tree_state.bin", "vehicles/1.xml.bin", "vehicles/1_state.xml"};
    // An equal count together with each expected name being present rules out extra files in the
    // save.
    ASSERT_EQ(t1.size(), std::size(expected));
    for (const char* name : expected)
        EXPECT_EQ(t1.count(name), 1u) << name;
    expect_same_save_folders(files, user, "t1", "t2");
    // The content flag set on the first world is stored in "scene.xml" as this attribute.
    EXPECT_NE(t1.at("scene.xml").find("dlc=\"1\""), std::string::npos);
    EXPECT_NE(t1.at("scene.xml").find("path=\"data/missions/cargo\""), std::string::npos);
}

} // namespace

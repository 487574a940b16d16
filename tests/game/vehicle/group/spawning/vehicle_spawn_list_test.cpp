/*
 * Checks how a spawn list numbers its records, copies vehicle files into the working folder, and
 * takes over state from live vehicles. Adding from a file gives out an id first and then writes a
 * compressed copy named after that id, so a record and its file stay paired. Later,
 * update_from_container finds live entries by the same id and copies their state into the records.
 * The user folder is redirected to a temporary one, so the files written here vanish with the
 * test.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_user_file.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/vehicle/group/spawning/vehicle_file_paths.h"
#include "tests/support/document_text.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"
#include "tests/support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

// Member order matters: user is built from root, and user_env needs user, so the three must stay
// in this sequence. Destruction runs in reverse and puts the environment back before the folder
// goes.
class vehicle_spawn_list_test : public vehicle_lifecycle_test
{
protected:
    void SetUp() override
    {
        load_definitions({"01_block"});
        std::filesystem::create_directories(user);
    }

    test_temp_folder root;
    const std::string user = root.file("user");
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user};
    c_vehicle_spawn_list list;
};

} // namespace

TEST_F(vehicle_spawn_list_test, ids_count_up_and_files_are_copied_into_the_working_folder)
{
    mm_mat4_f64 at;
    at.m[12] = 5.0;
    EXPECT_EQ(list.add(at)->id, 1u);
    c_vehicle_spawn_record* second = list.add(at);
    EXPECT_EQ(second->id, 2u);
    EXPECT_EQ(second->initial_transform.m[12], 5.0);
    EXPECT_EQ(list.find(2), second);
    EXPECT_EQ(list.find(7), nullptr);

    // A file that cannot be read still uses up id 3 and still yields a record, never null. The
    // record comes back already marked for despawn, and no working copy is left behind.
    const std::string missing = root.file("missing.xml");
    c_vehicle_spawn_record* failed =
        list.add_from_file(file_system, mm_string(missing.c_str()), mm_file_root_absolute, at);
    EXPECT_EQ(failed->id, 3u);
    EXPECT_TRUE(failed->despawn_pending);
    EXPECT_STREQ(failed->file_name.c_str(), missing.c_str());
    EXPECT_FALSE(std::filesystem::exists(user + "/working/vehicles/3.xml.bin"));

    const std::string source = root.file("boat.xml");
    std::ofstream(source) << "<vehicle/>";
    c_vehicle_spawn_record* copied = list.add_from_file(file_system, mm_string(source.c_str()), mm_file_root_absolute, at);
    EXPECT_EQ(copied->id, 4u);
    EXPECT_FALSE(copied->despawn_pending);
    EXPECT_TRUE(std::filesystem::exists(user + "/working/vehicles/4.xml.bin"));
    mm_string text;
    // The source was plain text, but the copy opens through the compressed reader, so the add
    // compresses on the way in.
    ASSERT_TRUE(user_file_read_compressed(file_system, vehicle_save_file_path(4), text));
    EXPECT_EQ(text_of(text), "<vehicle/>");

    // The player's own vehicles are read from their compressed form.
    ASSERT_TRUE(user_file_write_compressed(file_system, mm_string("vehicles/raft.xml"), mm_string("<vehicle a=\"1\"/>")));
    c_vehicle_spawn_record* own =
        list.add_from_file(file_system, mm_string("vehicles/raft.xml"), c_vehicle_spawn_list::root_user, at);
    EXPECT_FALSE(own->despawn_pending);
    ASSERT_TRUE(user_file_read_compressed(file_system, vehicle_save_file_path(5), text));
    EXPECT_EQ(text_of(text), "<vehicle a=\"1\"/>");
    // The counter holds the last id given, counting the failed add: 1 and 2 without files, 3
    // failed, 4 and 5 copied.
    EXPECT_EQ(list.id_counter, 5u);
}

TEST_F(vehicle_spawn_list_test, live_vehicles_raise_their_records_flags_and_leave_others_alone)
{
    c_vehicle_local_container container;
    c_vehicle_spawn_record* record = list.add(mm_mat4_f64{});
    c_vehicle_spawn_record* waiting = list.add(mm_mat4_f64{});
    mm_mat4_f64 moved;
    moved.m[13] = 7.0;
    c_vehicle_local_container_entry* live =
        container.create_entry(record->id, moved, mm_string(""), {}, false, 0, false, false, mm_string(""), false, false);
    // This entry has the same moved transform but never reaches the spawned state, so any change
    // to its record would show that the state was ignored.
    container.create_entry(waiting->id, moved, mm_string(""), {}, false, 0, false, false, mm_string(""), false, false);
    // A spawned entry counts as live when its group has content, so a block is placed on a body
    // before the state is set.
    place(*live->group->add_body(1), "01_block", {2, 0, 0});
    live->state = c_vehicle_local_container_entry::state_spawned;
    live->group->is_static = true;
    live->group->no_sleep = true;
    live->group->tile_offset = {3, -4};
    live->group->refresh_body_bounds();

    list.update_from_container(container);
    EXPECT_TRUE(record->is_static);
    EXPECT_TRUE(record->is_no_sleep);
    // The no-sleep flag is raised on the container entry too, not just on the record.
    EXPECT_EQ(live->is_no_sleep, 1);
    EXPECT_EQ(record->transform.m[13], 7.0);
    EXPECT_EQ(record->tile_offset.y, -4);
    // Voxels are 0.25 m wide and centred on their position: the block at x = 2 has its centre at
    // 0.5 and its lower face at 0.5 - 0.125 = 0.375.
    EXPECT_DOUBLE_EQ(record->bounds.min.x, 0.375);
    EXPECT_FALSE(waiting->is_static);
    EXPECT_EQ(waiting->transform.m[13], 0.0);

    // The flags are latched: an update can raise them on a record, but clearing them on the live
    // group does not lower them again.
    live->group->is_static = false;
    live->group->no_sleep = false;
    list.update_from_container(container);
    EXPECT_TRUE(record->is_static);
    EXPECT_TRUE(record->is_no_sleep);
}

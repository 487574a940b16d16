/*
 * Tests how the vehicle editor saves, autosaves, backs up and loads vehicle files, with the
 * player's folder inside a temporary one. The fixture puts a row of three blocks on the bench; a
 * test then calls the editor and reads back the files, the backup slot in the settings and the
 * vehicle itself. Vehicles are compared by their XML text, the same text a saved file holds.
 * Thumbnails go through recording services that the fixture lends to the editor and takes back at
 * the end.
 */
#include "game/editors/vehicle/files/vehicle_backups.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/logic/microprocessor_library.h"

#include "engine/foundation/files/mm_user_file.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include "support/recording_editor_services.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

// Given to the load calls so that their paths are looked up in the player's folder, where write
// puts the test's files.
constexpr uint8_t user_root = 4;

// The editor on a bench 16 × 8 × 16 voxels, holding a row of three blocks, with the player's
// folder in a fresh temporary folder.
class vehicle_files : public vehicle_editor_test
{
protected:
    void SetUp() override
    {
        vehicle_editor_test::SetUp();
        // The editor gets a pointer to a member of the fixture, so TearDown sets it back to null
        // before the fixture goes.
        editor->services = &services;
        // At 0.25 m a voxel, 4 x 2 x 4 m makes the bench of 16 x 8 x 16 voxels.
        enter(area({0.0, 0.0, 0.0}, {4.0f, 2.0f, 4.0f}), row_block(3));
        ASSERT_EQ(component_count(), 3u);
    }
    void TearDown() override
    {
        editor->services = nullptr;
        vehicle_editor_test::TearDown();
        // The world's library outlives the test: it lets go of this folder's designs once the
        // editor that listed them is gone.
        if (designs_read)
        {
            scene().microprocessor_library.local_entries.clear();
            scene().microprocessor_library.file_system = nullptr;
        }
    }

    mm_file_system& files() { return world().platform.file_system; }
    // Names are relative to the player's folder, like the paths the editor takes, so the same
    // string serves for both.
    std::string path(const std::string& name) const { return folder.file("user/" + name); }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    // A file that is not there gives an empty text, just as an empty file does; exists tells the
    // two apart.
    std::string text(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    void write(const std::string& name, const std::string& content)
    {
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(user_file_write(files(), mm_string(name.c_str()), mm_string(content.c_str()))) << name;
    }
    // Loads the settings afresh from the disk, to tell the slot that was saved from the one held
    // in data.
    uint32_t stored_slot()
    {
        c_persistent_data stored;
        stored.load(files());
        return stored.editor_autosave_slot_vehicle;
    }
    std::string vehicle_text(c_scene_vehicle_group& group)
    {
        vehicle_serialise_context context;
        context.definition_library = &scene().components;
        context.physics_scene = &scene().physics;
        context.flags = vehicle_serialise_context::flag_structure;
        // The characters are copied into the returned std::string before the temporary that
        // write_xml gave is destroyed.
        return group.write_xml(context).c_str();
    }
    // A vehicle file of a row of `length` blocks in the player's folder.
    void write_row_file(const std::string& name, int32_t length, const mm_vec3& placement_offset = {})
    {
        // A group of its own, so that writing a file does not touch the vehicle on the bench.
        c_scene_vehicle_group row;
        // The offset is written to the file with the vehicle, and a load uses it to place the
        // vehicle on the bench.
        row.editor_placement_offset = placement_offset;
        c_scene_vehicle_body* body = row.add_body(1);
        for (int32_t x = 0; x < length; ++x)
            test_place_block(scene().components, *body, "01_block", {x, 0, 0});
        write(name, vehicle_text(row));
        row.clear(deferred);
    }
    bool save(const char* name) { return editor->save_vehicle_files(world().platform, data, mm_string(name), false); }

    // Set by a test that fills the world's microprocessor library, to have TearDown empty it.
    bool designs_read = false;
    test_temp_folder folder;
    // Declared after folder, whose path it needs, and therefore destroyed before it. The variables
    // are set while the fixture is constructed, so they already hold when SetUp runs.
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", folder.file("user")};
    test_scoped_env temp_env{"TMPDIR", folder.path()};
    test_recording_editor_services services;
};

TEST_F(vehicle_files, a_second_save_backs_up_the_first_version_and_advances_the_slot)
{
    ASSERT_TRUE(save("Truck"));
    // The first save finds no older Truck to keep, so no backup is made and the slot does not
    // move.
    EXPECT_FALSE(exists("data/backups/vehicles/autosave0.xml"));
    EXPECT_EQ(data.persistent.editor_autosave_slot_vehicle, 0u);
    const std::string first = text("data/vehicles/Truck.xml");
    ASSERT_EQ(first, vehicle_text(vehicle()));
    EXPECT_EQ(text("data/vehicles/Truck.png"), "picture 1");
    ASSERT_EQ(services.thumbnails.size(), 1u);
    EXPECT_EQ(services.thumbnails[0].path, "data/vehicles/Truck.png");
    const mm_color8 background = services.thumbnails[0].background;
    EXPECT_EQ((std::array<int, 4>{background.r, background.g, background.b, background.a}),
              (std::array<int, 4>{16, 16, 16, 255}));

    // A fourth block makes the second version's text differ from the first, so the backup and the
    // new file cannot be mistaken for each other.
    test_place_block(scene().components, *vehicle().bodies.get(0), "01_block", {3, 0, 0});
    ASSERT_TRUE(save("Truck"));
    EXPECT_EQ(text("data/backups/vehicles/autosave0.xml"), first);
    // The picture goes into the same slot as the vehicle file it belongs to.
    EXPECT_EQ(text("data/backups/vehicles/autosave0.png"), "picture 1");
    EXPECT_NE(text("data/vehicles/Truck.xml"), first);
    EXPECT_EQ(data.persistent.editor_autosave_slot_vehicle, 1u);
    // The slot has to reach the disk as well: if it advanced only in memory, the next session
    // would begin at slot 0 again and overwrite this backup.
    EXPECT_EQ(stored_slot(), 1u);

    // Without services the vehicle is still saved, with no picture.
    editor->services = nullptr;
    ASSERT_TRUE(save("Van"));
    EXPECT_TRUE(exists("data/vehicles/Van.xml"));
    EXPECT_FALSE(exists("data/vehicles/Van.png"));
}

TEST_F(vehicle_files, backup_slots_are_shared_and_wrap_after_ten)
{
    // Only an existing file takes a slot; either file of the pair is enough.
    rotate_vehicle_backups(files(), data.persistent, mm_string("data/vehicles/none.xml"), mm_string(""));
    EXPECT_EQ(data.persistent.editor_autosave_slot_vehicle, 0u);
    write("data/vehicles/only.png", "png only");
    rotate_vehicle_backups(files(), data.persistent, mm_string("data/vehicles/only.xml"),
                           mm_string("data/vehicles/only.png"));
    EXPECT_EQ(data.persistent.editor_autosave_slot_vehicle, 1u);
    // The half of the pair that does not exist is left out, but the slot is used up all the same.
    EXPECT_FALSE(exists("data/backups/vehicles/autosave0.xml"));
    EXPECT_EQ(text("data/backups/vehicles/autosave0.png"), "png only");

    // Versions of two names share the slots; the eleventh overwrite lands in slot 1 again.
    for (int version = 1; version <= 10; ++version)
    {
        // The slot is 1 when the loop starts, so version 1 goes to slot 1 and version 9 to slot 9.
        // Version 10 wraps round to slot 0, and the next slot is 1 again. Odd versions are written
        // to B and even ones to A, yet both draw on the same ten slots.
        const std::string name = version % 2 == 0 ? "data/vehicles/A.xml" : "data/vehicles/B.xml";
        write(name, "version " + std::to_string(version));
        rotate_vehicle_backups(files(), data.persistent, mm_string(name.c_str()), mm_string(""));
    }
    EXPECT_EQ(data.persistent.editor_autosave_slot_vehicle, 1u);
    EXPECT_EQ(text("data/backups/vehicles/autosave0.xml"), "version 10");
    EXPECT_EQ(text("data/backups/vehicles/autosave9.xml"), "version 9");
    EXPECT_EQ(text("data/backups/vehicles/autosave1.xml"), "version 1");
    write("data/vehicles/A.xml", "version 11");
    rotate_vehicle_backups(files(), data.persistent, mm_string("data/vehicles/A.xml"), mm_string(""));
    EXPECT_EQ(text("data/backups/vehicles/autosave1.xml"), "version 11");
    EXPECT_EQ(data.persistent.editor_autosave_slot_vehicle, 2u);
    EXPECT_EQ(vehicle_backup_path(7, ".png"), mm_string("data/backups/vehicles/autosave7.png"));
}

TEST_F(vehicle_files, autosave_rotates_always_and_writes_only_a_vehicle_of_several_blocks)
{
    editor->autosave(world().platform, data);
    const std::string saved = text("data/vehicles/tmp/autosave.xml");
    EXPECT_EQ(saved, vehicle_text(vehicle()));
    EXPECT_EQ(text("data/vehicles/tmp/autosave.png"), "picture 1");
    // There was no earlier autosave to move to the backups, so the slot stays at 0.
    EXPECT_EQ(data.persistent.editor_autosave_slot_vehicle, 0u);

    // A single block: the previous autosave goes to the backups and stays in place.
    enter(area({0.0, 0.0, 0.0}, {4.0f, 2.0f, 4.0f}), row_block(1));
    ASSERT_EQ(component_count(), 1u);
    // With the settings file gone, a stored slot of 1 below can only come from settings that this
    // autosave wrote.
    std::filesystem::remove(path("save.xml"));
    editor->autosave(world().platform, data);
    EXPECT_EQ(text("data/vehicles/tmp/autosave.xml"), saved);
    EXPECT_EQ(text("data/backups/vehicles/autosave0.xml"), saved);
    EXPECT_EQ(text("data/backups/vehicles/autosave0.png"), "picture 1");
    // Still the one picture from before: no thumbnail is asked for when the vehicle is not
    // written.
    EXPECT_EQ(services.thumbnails.size(), 1u);
    EXPECT_EQ(stored_slot(), 1u);
}

TEST_F(vehicle_files, a_failed_load_keeps_the_edited_vehicle)
{
    // The bench is 16 voxels wide, so a row of 17 is too long by one and a row of 16 just fits.
    write_row_file("data/vehicles/Wide.xml", 17);
    write_row_file("data/vehicles/Fits.xml", 16);
    write("data/vehicles/Broken.xml", "<vehicle><bodies><body");
    // Complete XML, but its root is no vehicle; the load reports it in the same way as the broken
    // file above.
    write("data/vehicles/Other.xml", "<mission/>");
    const std::string before = vehicle_text(vehicle());

    struct load_case
    {
        const char* file;
        uint8_t result;
    };
    const load_case failing[] = {{"data/vehicles/Wide.xml", c_game_state_vehicle_editor::load_too_large},
                                 {"data/vehicles/Broken.xml", c_game_state_vehicle_editor::load_unreadable},
                                 {"data/vehicles/Other.xml", c_game_state_vehicle_editor::load_unreadable},
                                 {"data/vehicles/Missing.xml", c_game_state_vehicle_editor::load_unreadable},
                                 {"../outside.xml", c_game_state_vehicle_editor::load_unreadable}};
    for (const load_case& c : failing)
    {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(editor->load_vehicle_file(world().platform, user_root, mm_string(c.file)), c.result);
        EXPECT_EQ(vehicle_text(vehicle()), before);
        // A save after each failed load shows that the editor still writes the edited vehicle,
        // with nothing left over from the file it refused.
        ASSERT_TRUE(save("Kept"));
        EXPECT_EQ(text("data/vehicles/Kept.xml"), before);
    }

    // Points to a component of the vehicle that the load is about to replace. The load has to set
    // it to null, or it would point to a component that is gone.
    editor->hovered_component = vehicle().bodies.get(0)->components.get(0);
    EXPECT_EQ(editor->load_vehicle_file(world().platform, user_root, mm_string("data/vehicles/Fits.xml")),
              c_game_state_vehicle_editor::load_ok);
    EXPECT_EQ(component_count(), 16u);
    EXPECT_EQ(editor->hovered_component, nullptr);
    // Pushed back onto the bench: the row would otherwise reach past its edge.
    mm_aabb_f64 bounds{};
    vehicle().get_bounds(bounds);
    // The bench is 4 m wide around 0, so its edges lie at -2 and 2. Sixteen blocks of 0.25 m fill
    // that width exactly, which leaves the row a single place along X; the 1e-9 allows for
    // rounding.
    EXPECT_GE(vehicle().transform.m[12] + bounds.min.x, -2.0 - 1e-9);
    EXPECT_LE(vehicle().transform.m[12] + bounds.max.x, 2.0 + 1e-9);

    // A vehicle saved away from the bench's middle comes back there.
    write_row_file("data/vehicles/Offset.xml", 2, {0.25f, 0.0f, -0.5f});
    EXPECT_EQ(editor->load_vehicle_file(world().platform, user_root, mm_string("data/vehicles/Offset.xml")),
              c_game_state_vehicle_editor::load_ok);
    // The offset read from the file becomes the editor's centre offset and is counted from the
    // bench's middle, here 0, which puts the vehicle at x 0.25 and z -0.5.
    EXPECT_DOUBLE_EQ(editor->vehicle_centre_offset.x, 0.25);
    EXPECT_DOUBLE_EQ(vehicle().transform.m[12], 0.25);
    EXPECT_DOUBLE_EQ(vehicle().transform.m[14], -0.5);
}

TEST_F(vehicle_files, the_clipboard_keeps_a_vehicle_too_large_to_paste)
{
    write_row_file("data/vehicles/Wide.xml", 17);
    write_row_file("data/vehicles/Small.xml", 2);
    const std::string edited = vehicle_text(vehicle());
    // Goes through editor->clipboard_vehicle anew at each call, so the count is right even if a
    // load puts another group there.
    auto clipboard_count = [&] {
        uint32_t count = 0;
        for (c_scene_vehicle_body* body : editor->clipboard_vehicle->bodies)
            count += body->components.size();
        return count;
    };
    EXPECT_EQ(editor->load_vehicle_file_to_clipboard(world().platform, user_root, mm_string("data/vehicles/Wide.xml")),
              c_game_state_vehicle_editor::load_too_large);
    // For the clipboard, load_too_large does not mean that the file was refused: all 17 blocks are
    // there. load_vehicle_file gives the same result but keeps the old vehicle.
    EXPECT_EQ(clipboard_count(), 17u);
    EXPECT_EQ(editor->load_vehicle_file_to_clipboard(world().platform, user_root, mm_string("data/vehicles/Small.xml")),
              c_game_state_vehicle_editor::load_ok);
    EXPECT_EQ(clipboard_count(), 2u);
    EXPECT_EQ(editor->load_vehicle_file_to_clipboard(world().platform, user_root, mm_string("data/vehicles/None.xml")),
              c_game_state_vehicle_editor::load_unreadable);
    // An unreadable file leaves the clipboard empty; the two blocks of the load before do not
    // stay.
    EXPECT_EQ(clipboard_count(), 0u);
    // None of the three loads has touched the vehicle on the bench.
    EXPECT_EQ(vehicle_text(vehicle()), edited);

    // The clipboard is saved like the vehicle.
    ASSERT_TRUE(editor->load_vehicle_file_to_clipboard(world().platform, user_root,
                                                       mm_string("data/vehicles/Small.xml")) == 0);
    ASSERT_TRUE(editor->save_clipboard_files(world().platform, data, mm_string("Piece"), false));
    EXPECT_EQ(text("data/vehicles/Piece.xml"), text("data/vehicles/Small.xml"));
}

TEST_F(vehicle_files, default_vehicle_of_the_bench)
{
    const std::string edited = vehicle_text(vehicle());
    // With no name set, the call returns false and leaves the bench's vehicle alone. A name whose
    // file is missing, at the end of this test, also returns false but empties the vehicle.
    editor->workbench_default_vehicle = mm_string();
    EXPECT_FALSE(editor->load_default_vehicle(world().platform, user_root));
    EXPECT_EQ(vehicle_text(vehicle()), edited);

    // The bench gives a bare name; the folder data/debris and the .xml are added by the load.
    write_row_file("data/debris/Bench.xml", 4);
    editor->workbench_default_vehicle = mm_string("Bench");
    // A height given to the old vehicle, to see that the default vehicle loaded in its place keeps
    // it.
    vehicle().transform.m[13] = 0.25;
    EXPECT_TRUE(editor->load_default_vehicle(world().platform, user_root));
    EXPECT_EQ(component_count(), 4u);
    EXPECT_DOUBLE_EQ(vehicle().transform.m[13], 0.25);

    editor->workbench_default_vehicle = mm_string("Gone");
    EXPECT_FALSE(editor->load_default_vehicle(world().platform, user_root));
    EXPECT_TRUE(vehicle().bodies.empty());
}

TEST_F(vehicle_files, a_save_that_cannot_reach_the_disk_reports_failure)
{
    std::filesystem::create_directories(path("data"));
    // A plain file takes the name of the folder that the save needs, so Truck.xml cannot be
    // created below it. The unnamed stream is closed at the end of this statement, before the save
    // runs.
    std::ofstream(path("data/vehicles")) << "a plain file";
    EXPECT_FALSE(save("Truck"));
    EXPECT_EQ(text("data/vehicles"), "a plain file");
    // The settings are still saved.
    EXPECT_TRUE(exists("save.xml"));
}

} // namespace

// Entering the workbench reads the designs folder again: a design saved since the last visit
// (in the game, or copied into the folder) is in the chooser.
TEST_F(vehicle_files, entering_lists_a_design_saved_since_the_last_visit)
{
    // Set before the library is loaded, so that TearDown empties it even when a check below ends
    // the test early.
    designs_read = true;
    // Pump.xml does not exist yet, so this load cannot be what lists it later.
    scene().microprocessor_library.load(files(), nullptr);
    // Looks for the design in the chooser's own entries, by kind and path; an entry whose design
    // is null does not count as listed.
    const auto listed = [&] {
        for (const component_chooser_entry* e : editor->ui_root->component_chooser->entries)
            if (e->kind == component_chooser_entry_microcontroller && e->design != nullptr &&
                e->design_path.equals_c_string("data/microprocessors/Pump.xml"))
                return true;
        return false;
    };
    leave();
    write("data/microprocessors/Pump.xml", "<?xml version=\"1.0\"?>\n<microprocessor name=\"Pump\" width=\"2\" length=\"1\"/>\n");
    // Writing the file does not change the chooser by itself, so the entry found below comes from
    // entering again.
    EXPECT_FALSE(listed());
    enter(area({0.0, 0.0, 0.0}, {4.0f, 2.0f, 4.0f}));
    EXPECT_TRUE(listed());
}

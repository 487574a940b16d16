#include "game/editors/vehicle/commands/e_vehicle_editor_ui_command.h"
#include "game/editors/vehicle/commands/spawn_offset.h"
#include "game/editors/vehicle/commands/workshop_title_check.h"

#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/network_messages.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_ugc.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view_tab.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_vehicle_view.h"
#include "game/editors/vehicle/ui/workshop/c_ui_vehicle_editor_workshop_chooser_view.h"
#include "game/editors/vehicle/ui/workshop/c_ui_vehicle_editor_workshop_view.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"

#include "support/fake_workshop.h"
#include "support/recording_editor_services.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/test_files.h"
#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{

// The editor on a 16 × 8 × 16-voxel bench holding a row of three blocks, the player's folder
// in a fresh temporary folder, and a session with a request queue.
class vehicle_ui_commands : public vehicle_editor_test
{
protected:
    // The base set-up must run first, because it provides the editor that the recording services
    // are attached to. Tests that need another vehicle call `enter` again over these three blocks.
    void SetUp() override
    {
        vehicle_editor_test::SetUp();
        editor->services = &services;
        enter(area({0.0, 0.0, 0.0}, {4.0f, 2.0f, 4.0f}), row_block(3));
        ASSERT_EQ(component_count(), 3u);
    }
    void TearDown() override
    {
        // The editor holds only a pointer to this fixture's services, so it is cleared before the
        // base teardown runs.
        editor->services = nullptr;
        vehicle_editor_test::TearDown();
    }

    // The result is the sound to play, and tests use it as the outcome too: 1 for an ordinary
    // command, 3 for a refused one, 2 for paging and 0 for silence.
    uint32_t run(uint32_t command)
    {
        return editor->vehicle_editor_handle_ui_command(world().platform, data, handover, command);
    }
    c_ui_vehicle_editor_interface& root() { return *editor->ui_root; }
    int32_t view() { return root().view; }
    // Sets the text on the box's content directly, so no key events or focus are involved.
    void type(c_ui_element_editbox* box, const char* text) { box->content->set_text(editor->ui.ctx, mm_string(text)); }

    // Names are relative to the player's folder, the same as those handed to the editor's file
    // functions, so "save.xml" here is the file the game writes as "save.xml".
    std::string path(const std::string& name) const { return folder.file("user/" + name); }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    // Writes a vehicle of `length` blocks along x from voxel 0, built apart from the edited one. A
    // length of 17 fills x = 0 to 16, one voxel more than the bench is wide.
    void write_row_file(const std::string& name, int32_t length)
    {
        c_scene_vehicle_group row;
        c_scene_vehicle_body* body = row.add_body(1);
        for (int32_t x = 0; x < length; ++x)
            test_place_block(scene().components, *body, "01_block", {x, 0, 0});
        vehicle_serialise_context context;
        context.definition_library = &scene().components;
        context.physics_scene = &scene().physics;
        context.flags = vehicle_serialise_context::flag_structure;
        ASSERT_TRUE(user_file_write(world().platform.file_system, mm_string(name.c_str()), row.write_xml(context)));
        // The group was filled by hand, so its parts are given up through the deferred list before
        // it goes out of scope.
        row.clear(deferred);
    }
    // The load view's saved tab shows the file and it was clicked.
    void pick_for_loading(const char* name, const char* file, const char* preview = "")
    {
        // The entry is added by hand and marked as clicked, so the file itself need not exist. The
        // test of a missing file relies on that.
        c_ui_element_file_grid& grid = *root().load_vehicle_view->tab_saved->grid;
        grid.clicked = grid.add_file(editor->ui.ctx, mm_string(name), 0, mm_string(file), mm_string(preview), true,
                                     mm_file_root_user_data);
        root().load_vehicle_view->current_tab = c_ui_vehicle_editor_load_vehicle_view::tab_saved_index;
    }

    // Must stay above the two environment members, whose initialisers read its path. Members are
    // destroyed in reverse order, so both variables are dealt with before the folder goes.
    test_temp_folder folder;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", folder.file("user")};
    test_scoped_env temp_env{"TMPDIR", folder.path()};
    test_recording_editor_services services;
};

// Unknown codes sound like ordinary commands: 0xffffffff gives 1. Code 93 also gives 1, although
// its neighbours 91, 92, 94 and 95 are silent.
TEST_F(vehicle_ui_commands, each_command_sounds_as_its_kind_asks)
{
    struct row
    {
        uint32_t command;
        uint32_t sound;
    };
    // 91 to 95 are the chooser's and hotbar's, which click on their own; 64 and 65 page.
    const row rows[] = {{0, 0},  {91, 0}, {92, 0}, {94, 0}, {95, 0},   {64, 2},
                        {65, 2}, {93, 1}, {97, 1}, {1, 1},  {140, 1}, {0xffffffffu, 1}};
    for (const row& r : rows)
        EXPECT_EQ(run(r.command), r.sound) << r.command;
}

TEST_F(vehicle_ui_commands, mode_toggles_return_to_building)
{
    EXPECT_EQ(run(ui_command_toggle_mode_logic), 1u);
    EXPECT_EQ(editor->mode, mode_logic);
    run(ui_command_toggle_mode_logic);
    EXPECT_EQ(editor->mode, mode_build);
    // Erase is chosen while select is on, so the mode goes straight from one to the other. The
    // second erase then returns to building and not to select.
    run(ui_command_toggle_mode_select);
    EXPECT_EQ(editor->mode, mode_select);
    run(ui_command_toggle_mode_erase);
    EXPECT_EQ(editor->mode, mode_erase);
    run(ui_command_toggle_mode_erase);
    EXPECT_EQ(editor->mode, mode_build);
}

TEST_F(vehicle_ui_commands, a_save_name_that_could_leave_the_vehicles_folder_is_refused)
{
    // The name dialog, view 5, is reached through the save view, as a player would reach it.
    run(ui_command_open_save_vehicle);
    run(ui_command_open_save_as_new);
    ASSERT_EQ(view(), 5);
    // A refusal sounds 3 and leaves the dialog open, so the next name can be typed without opening
    // it again. A name of blanks alone is refused like an empty one.
    for (const char* name : {"../x", "..", ".", "", "   ", "a/b", "a\\b", "tab\tname", "../../save"})
    {
        type(root().dialog_vehicle_name->name_editbox, name);
        EXPECT_EQ(run(ui_command_confirm_save_as_new), 3u) << name;
        EXPECT_EQ(view(), 5) << name;
    }
    // These are the places the names would lead to from data/vehicles: "../x" to data/x.xml and
    // "../../save" to the player's save.xml. The vehicles folder itself is missing too, so a
    // refused name does not even create it.
    EXPECT_FALSE(exists("data/x.xml"));
    EXPECT_FALSE(exists("data/vehicles"));
    EXPECT_FALSE(exists("save.xml"));

    // Trailing blanks go; the file is written and the editing view comes back.
    type(root().dialog_vehicle_name->name_editbox, "Truck  ");
    EXPECT_EQ(run(ui_command_confirm_save_as_new), 1u);
    EXPECT_TRUE(exists("data/vehicles/Truck.xml"));
    EXPECT_EQ(view(), 1);
}

TEST_F(vehicle_ui_commands, an_existing_name_asks_first_and_the_overwrite_saves_under_it)
{
    write_row_file("data/vehicles/Truck.xml", 1);
    // The file was written without the editor knowing, so the save view has to read the folder
    // again before it can match a typed name against it.
    root().save_vehicle_view->refresh(editor->ui.ctx);
    run(ui_command_open_save_vehicle);
    run(ui_command_open_save_as_new);
    // Typed in lower case on purpose: names are matched without regard to case, and "truck" must
    // raise the question about "Truck".
    type(root().dialog_vehicle_name->name_editbox, "truck");
    run(ui_command_confirm_save_as_new);
    EXPECT_EQ(view(), 6);
    // The listed file's own spelling: the confirmation named that file.
    EXPECT_EQ(editor->remembered_file_name, mm_string("Truck"));
    // Asking must not touch anything yet; the backup of the old file appears only once the
    // overwrite is confirmed.
    EXPECT_FALSE(exists("data/backups/vehicles/autosave0.xml"));

    EXPECT_EQ(run(ui_command_confirm_overwrite), 1u);
    EXPECT_TRUE(editor->remembered_file_name.empty());
    EXPECT_EQ(view(), 1);
    EXPECT_TRUE(exists("data/backups/vehicles/autosave0.xml"));
    // The save went to the remembered name, Truck.xml, so the typed spelling did not create a
    // second file beside it.
    EXPECT_FALSE(exists("data/vehicles/truck.xml"));
}

// Asked about overwriting a file, the player starts a new vehicle instead: the name asked
// about is forgotten, so no later confirmation can write the new vehicle over that file.
TEST_F(vehicle_ui_commands, a_new_vehicle_forgets_the_file_the_overwrite_question_named)
{
    write_row_file("data/vehicles/Truck.xml", 1);
    // The whole text is kept, so that any later write to the file shows up in the comparison at
    // the end.
    const std::string before = test_read_file(path("data/vehicles/Truck.xml"));
    root().save_vehicle_view->refresh(editor->ui.ctx);
    run(ui_command_open_save_vehicle);
    run(ui_command_open_save_as_new);
    type(root().dialog_vehicle_name->name_editbox, "Truck");
    run(ui_command_confirm_save_as_new);
    ASSERT_EQ(view(), 6);
    ASSERT_EQ(editor->remembered_file_name, mm_string("Truck"));

    run(ui_command_clear_vehicle);
    EXPECT_TRUE(editor->remembered_file_name.empty());
    // With no remembered name there is nothing to overwrite, and the confirmation is refused with
    // 3.
    EXPECT_EQ(run(ui_command_confirm_overwrite), 3u);
    EXPECT_EQ(test_read_file(path("data/vehicles/Truck.xml")), before);
}

TEST_F(vehicle_ui_commands, a_save_that_did_not_reach_the_disk_keeps_the_save_view)
{
    // A plain file stands where the vehicles folder should be, so the folder cannot be made and
    // the write fails although the name is a good one.
    std::filesystem::create_directories(path("data"));
    std::ofstream(path("data/vehicles")) << "a plain file";
    run(ui_command_open_save_vehicle);
    run(ui_command_open_save_as_new);
    type(root().dialog_vehicle_name->name_editbox, "Truck");
    EXPECT_EQ(run(ui_command_confirm_save_as_new), 3u);
    // The name dialog closes and the save view behind it stays, in contrast to a refused name,
    // which keeps view 5, and to a good save, which goes back to view 1.
    EXPECT_EQ(view(), 3);
}

// The three rows run one after another on the same editor. The two failing loads come first, so
// that the three blocks and the history they must keep are still there to be checked.
TEST_F(vehicle_ui_commands, load_results_show_their_own_message_and_keep_the_vehicle)
{
    struct row
    {
        const char* file;
        // Zero means that no file is written for the row, which makes its load fail as missing.
        int32_t length;
        int32_t view;
        uint32_t components;
    };
    // A missing file, one wider than the bench, then a good one.
    const row rows[] = {{"data/vehicles/missing.xml", 0, 21, 3},
                        {"data/vehicles/wide.xml", 17, 20, 3},
                        {"data/vehicles/good.xml", 5, 1, 5}};
    // An empty step is enough to make undo possible, and so to tell whether a load has cleared the
    // history.
    editor->history.push_components_added({}, editor.get());
    for (const row& r : rows)
    {
        if (r.length != 0)
            write_row_file(r.file, r.length);
        pick_for_loading("good", r.file);
        run(ui_command_open_load_vehicle);
        run(ui_command_load_selected_vehicle);
        EXPECT_EQ(view(), r.view) << r.file;
        EXPECT_EQ(component_count(), r.components) << r.file;
        // Only a loaded vehicle forgets the edits of the one before.
        EXPECT_EQ(editor->history.can_undo(), r.view != 1) << r.file;
    }
    // The vehicle takes the name of the picked entry.
    EXPECT_EQ(vehicle().name, mm_string("good"));

    // Into the clipboard: the clipboard is held and the edited vehicle stays.
    write_row_file("data/vehicles/part.xml", 2);
    pick_for_loading("part", "data/vehicles/part.xml");
    run(ui_command_open_load_to_clipboard);
    run(ui_command_load_selected_vehicle);
    EXPECT_EQ(view(), 1);
    EXPECT_EQ(editor->clipboard_state, 1u);
    // Still the five blocks of the good file; the two loaded ones went to the clipboard's own
    // vehicle.
    EXPECT_EQ(component_count(), 5u);
}

TEST_F(vehicle_ui_commands, a_vehicle_loaded_into_the_clipboard_lies_as_saved_inside_a_box_fitted_round_it)
{
    // A turn left over from an earlier clipboard and a selection moved elsewhere.
    editor->clipboard_orientation = mm_mat3_s32{{0, 0, 1, 0, 1, 0, -1, 0, 0}};
    // Neither this offset nor the old turn may carry over to the loaded vehicle, or the box would
    // not fit round the blocks.
    math_mat4_f64_translation(editor->selection_transform) = {1.0, 0.5, -0.75};
    write_row_file("data/vehicles/part.xml", 2);
    pick_for_loading("part", "data/vehicles/part.xml");
    run(ui_command_open_load_to_clipboard);
    run(ui_command_load_selected_vehicle);
    ASSERT_EQ(editor->clipboard_state, 1u);

    // Collected in stored order and compared without sorting, so the blocks must also come back in
    // the order they were saved.
    std::vector<std::array<int32_t, 3>> voxels;
    for (c_scene_vehicle_body* body : editor->clipboard_vehicle->bodies)
        for (c_scene_vehicle_component_base* component : body->components)
            voxels.push_back({component->voxel_position.x, component->voxel_position.y, component->voxel_position.z});
    const std::vector<std::array<int32_t, 3>> saved{{0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(voxels, saved);

    const mm_vec3_s32& a = editor->selection_corners[0];
    const mm_vec3_s32& b = editor->selection_corners[1];
    // The second corner is one past the last voxel: blocks at x = 0 and 1 give 0 to 2 along x, and
    // 0 to 1 on the other axes.
    EXPECT_EQ((std::array<int32_t, 6>{a.x, a.y, a.z, b.x, b.y, b.z}), (std::array<int32_t, 6>{0, 0, 0, 2, 1, 1}));
    // The box's corners, moved by the selection's transform, are those voxels' faces.
    const mm_vec3_f64 lo = math_mat4_f64_transform_point(editor->selection_transform, editor->selection_box.min);
    const mm_vec3_f64 hi = math_mat4_f64_transform_point(editor->selection_transform, editor->selection_box.max);
    // Two voxels at 0.25 m each make the box 0.5 m long in x and 0.25 m high.
    EXPECT_DOUBLE_EQ(lo.x, 0.0);
    EXPECT_DOUBLE_EQ(lo.z, 0.0);
    EXPECT_DOUBLE_EQ(hi.x, 0.5);
    EXPECT_DOUBLE_EQ(hi.y, 0.25);
    // With two voxels along x and one along y and z, the pivot rests on voxel 0 and not at 0.5
    // between the two, so quarter turns stay on the grid.
    EXPECT_FLOAT_EQ(editor->selection_pivot.x, 0.0f);
    // The loaded vehicle has not been turned yet, so the orientation must be back at its default
    // value.
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_EQ(editor->clipboard_orientation.m[i], mm_mat3_s32{}.m[i]) << i;
    // Laid over the bench's row, the outline shows what a paste would overwrite.
    EXPECT_FALSE(editor->paste_conflicts.empty());
}

// A vehicle saved while the editor is open is listed when the load view opens next, for
// loading and for the clipboard alike, and when the save view opens, for saving over it.
TEST_F(vehicle_ui_commands, the_load_and_save_views_list_a_file_saved_since_the_editor_opened)
{
    const auto listed = [&](const char* path) {
        const c_ui_element_file_grid& grid = *root().load_vehicle_view->tab_saved->grid;
        return grid.find_by_path(mm_string(path)) != nullptr;
    };
    write_row_file("data/vehicles/later.xml", 2);
    EXPECT_FALSE(listed("data/vehicles/later.xml"));
    run(ui_command_open_load_vehicle);
    EXPECT_EQ(view(), 2);
    EXPECT_TRUE(listed("data/vehicles/later.xml"));

    // Written after the view was opened once, so finding it shows that the list is read at each of
    // these openings and not just the first.
    write_row_file("data/vehicles/later_still.xml", 2);
    run(ui_command_open_load_to_clipboard);
    EXPECT_TRUE(listed("data/vehicles/later_still.xml"));

    // The reference is taken before the view opens and used after it, so the refresh must change
    // this same grid's entries.
    const c_ui_element_file_grid& save_grid = *root().save_vehicle_view->grid;
    write_row_file("data/vehicles/to_save_over.xml", 2);
    EXPECT_EQ(save_grid.find_by_path(mm_string("data/vehicles/to_save_over.xml")), nullptr);
    run(ui_command_open_save_vehicle);
    EXPECT_EQ(view(), 3);
    EXPECT_NE(save_grid.find_by_path(mm_string("data/vehicles/to_save_over.xml")), nullptr);
}

// The rules are checked in a fixed order, and each step here mends one fault so that the next one
// shows. A view of 15 means that every rule passed.
TEST_F(vehicle_ui_commands, upload_check_shows_the_first_failing_rule)
{
    c_ui_vehicle_editor_workshop_view& form = *root().workshop_view;
    // Turns on the first `count` tags over the three lists taken together, after clearing them, so
    // that calls do not add up. At least eleven buttons are needed for the case of too many tags.
    auto set_tags = [&](uint32_t count) {
        form.clear_tags();
        mm_queue<c_ui_vehicle_editor_workshop_view::tag_button*> all;
        for (auto* list : {&form.type_buttons, &form.functionality_buttons, &form.misc_buttons})
            for (auto* button : *list)
                all.push_back(button);
        ASSERT_GE(all.size(), 11u);
        for (uint32_t i = 0; i < count; ++i)
            all.get(i)->set_on(true);
    };
    // A check replaces the form with a message or the confirmation, so the form, view 9, is shown
    // again first. The view that comes up is the result.
    auto check = [&] {
        root().show_view(editor->ui.ctx, 9);
        run(ui_command_workshop_check_upload);
        return view();
    };
    // Ten blocks; the form as a new upload shows it, with the placeholder name.
    enter(area({0.0, 0.0, 0.0}, {4.0f, 2.0f, 4.0f}), row_block(10));
    // Sent before the tags are set, because a new item puts the form back to its starting state.
    run(ui_command_workshop_new_item);
    set_tags(0);
    EXPECT_EQ(check(), 30);
    set_tags(11);
    EXPECT_EQ(check(), 28);
    set_tags(1);
    EXPECT_EQ(check(), 27);
    // The first is a prompt and no real title, and the second has no letter in it.
    for (const char* bad : {"Enter a vehicle name here", "1234"})
    {
        type(form.name_editbox, bad);
        EXPECT_EQ(check(), 27) << bad;
    }
    type(form.name_editbox, "Truck");
    EXPECT_EQ(check(), 15);

    // A picture of the wrong size fails; the default picture is not read at all.
    std::filesystem::create_directories(path("thumbnails"));
    // One row short of 512 by 512. The same path is written again below with the right size and
    // then passes, so the picture is read at every check.
    mm_image picture;
    picture.allocate(mm_image_format_rgba, 512, 511);
    user_file_write_png(world().platform.file_system, picture, mm_string("thumbnails/odd.png"));
    editor->custom_thumbnail = mm_string("thumbnails/odd.png");
    EXPECT_EQ(check(), 33);
    picture.allocate(mm_image_format_rgba, 512, 512);
    user_file_write_png(world().platform.file_system, picture, mm_string("thumbnails/odd.png"));
    EXPECT_EQ(check(), 15);
    editor->custom_thumbnail = mm_string("thumbnails/Default_Thumbnail.png");
    EXPECT_EQ(check(), 15);

    // Nine blocks are too few.
    enter(area({0.0, 0.0, 0.0}, {4.0f, 2.0f, 4.0f}), row_block(9));
    // The bound lies between nine and ten: ten blocks passed above with the same form.
    EXPECT_EQ(check(), 29);
}

// The stand-in Workshop answering, the local player known to the online layer.
class vehicle_ui_upload : public vehicle_ui_commands
{
protected:
    // Ten blocks, one tag and a name are the least that gets past the upload rules, so that a test
    // can start with the upload itself. The base set-up comes first because it makes the editor
    // and its form.
    void SetUp() override
    {
        vehicle_ui_commands::SetUp();
        ASSERT_TRUE(steam_api_init());
        steam_workshop_set_backend(&workshop);
        enter(area({0.0, 0.0, 0.0}, {4.0f, 2.0f, 4.0f}), row_block(10));
        c_ui_vehicle_editor_workshop_view& form = *root().workshop_view;
        form.type_buttons.get(0)->set_on(true);
        type(form.name_editbox, "B");
    }
    // Requests still under way are dropped while the Steam layer is up, then the backend pointer
    // is cleared, and only then is the layer shut down. The base teardown comes last, as it ends
    // the editor used in the first two lines.
    void TearDown() override
    {
        editor->upload.create_request.reset();
        editor->upload.submit_request.reset();
        steam_workshop_set_backend(nullptr);
        steam_shutdown();
        vehicle_ui_commands::TearDown();
    }
    // The callbacks run before the update, so an answer that has arrived is seen by the editor in
    // the same frame.
    void frame()
    {
        steam_api_run_callbacks();
        editor->update(world().platform, data, handover, game_to_logic, logic_to_game);
    }
    // The path is narrowed one character at a time, which holds for the plain ASCII temporary
    // folder used here.
    std::filesystem::path staging() const
    {
        const std::u16string wide = workshop_vehicle_temp_path();
        return std::filesystem::path(std::string(wide.begin(), wide.end()));
    }

    test_scoped_env no_failure{"TIDEHOLLOW_STEAM_FAIL", ""};
    // Uploads record this id as the vehicle's author, and the test of a new item compares against
    // it.
    test_scoped_env player{"TIDEHOLLOW_STEAM_ID", "76561190000000001"};
    test_fake_workshop workshop;
    c_event_game_to_logic_queue game_to_logic;
};

TEST_F(vehicle_ui_upload, a_new_item_is_staged_created_submitted_and_cleaned_up)
{
    std::filesystem::create_directories(path("thumbnails"));
    mm_image picture;
    picture.allocate(mm_image_format_rgba, 512, 512);
    user_file_write_png(world().platform.file_system, picture, mm_string("thumbnails/mine.png"));
    editor->custom_thumbnail = mm_string("thumbnails/mine.png");
    // Starting a new item clears what the set-up filled in, so the name and the tag are given
    // again before the upload.
    run(ui_command_workshop_new_item);
    type(root().workshop_view->name_editbox, "B");
    root().workshop_view->type_buttons.get(0)->set_on(true);

    // The files are staged within the command itself, while the creation is still waiting for its
    // answer; no frame has run when they are looked for.
    run(ui_command_workshop_upload);
    EXPECT_EQ(view(), 16);
    EXPECT_EQ(editor->mode, mode_workshop_creating);
    EXPECT_TRUE(std::filesystem::exists(staging() / "vehicle.xml"));
    EXPECT_TRUE(std::filesystem::exists(staging() / "workshop_preview.png"));
    ASSERT_EQ(vehicle().authors.size(), 1u);
    EXPECT_EQ(vehicle().authors.get(0).steam_id, 76561190000000001ull);
    EXPECT_EQ(editor->upload.change_note, mm_string("Uploaded B to the Workshop."));

    // The first frame receives the new item's id and sends the update straight away, so both the
    // mode and the recorded update have moved on.
    frame();
    EXPECT_EQ(editor->mode, mode_workshop_submitting);
    ASSERT_EQ(workshop.updates.size(), 1u);
    const std::vector<std::string>& tags = workshop.updates[0].tags.value();
    ASSERT_GE(tags.size(), 4u);
    // Three tags lead the list for a vehicle on a movable bench, and at least one more follows
    // them.
    EXPECT_EQ((std::vector<std::string>(tags.begin(), tags.begin() + 3)),
              (std::vector<std::string>{"Advanced", "Vehicle", "v1.8.5"}));
    // Enough frames for the submission to be answered and the editor to return to building.
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(editor->mode, mode_build);
    EXPECT_EQ(view(), 11);
    // Staged files are removed once the upload is over, so a later one does not find leftovers.
    EXPECT_FALSE(std::filesystem::exists(staging() / "vehicle.xml"));
    EXPECT_FALSE(std::filesystem::exists(staging() / "workshop_preview.png"));

    // A second upload lists the player once.
    run(ui_command_workshop_upload);
    // The author list belongs to the vehicle and outlives an upload, so the player must be looked
    // for in it before being added.
    EXPECT_EQ(vehicle().authors.size(), 1u);
}

TEST_F(vehicle_ui_upload, an_update_names_the_rename_and_submits_at_once)
{
    // Lives on the stack and the chooser only points at it, which is why the pointer is cleared at
    // the end of the test.
    c_ui_vehicle_editor_workshop_chooser_view::workshop_list_item item(1.0f, 0.2f);
    item.title = mm_string("A");
    item.published_file_id = 77;
    item.is_new_item = 0;
    root().workshop_chooser_view->selected_item = &item;
    run(ui_command_workshop_update_item);
    EXPECT_EQ(view(), 9);
    type(root().workshop_view->name_editbox, "B");
    root().workshop_view->type_buttons.get(0)->set_on(true);
    // A static bench makes the leading tag "Structure", where a movable one gives "Advanced".
    editor->workbench_is_static = 1;

    run(ui_command_workshop_upload);
    // An existing item needs no creation, so the command reaches the submitting mode by itself and
    // no frame is run here.
    EXPECT_EQ(editor->mode, mode_workshop_submitting);
    // The rename is mentioned because the item's title "A" differs from the name "B" in the form.
    EXPECT_EQ(editor->upload.change_note, mm_string("Updated B. Renamed vehicle from \"A\" to \"B\". "));
    ASSERT_EQ(workshop.updates.size(), 1u);
    EXPECT_EQ(workshop.updates[0].published_file_id, 77u);
    EXPECT_EQ(workshop.updates[0].tags.value().front(), "Structure");
    root().workshop_chooser_view->selected_item = nullptr;
}

TEST_F(vehicle_ui_commands, spawn_needs_the_money_and_queues_the_vehicle_as_the_host_reads_it)
{
    // The request carries the id of the local peer, so there has to be one before anything is
    // spawned.
    data.network.create_local_peer();
    ASSERT_NE(data.network.local_peer, nullptr);
    c_network_message_container& queued = data.network.pending_single_messages;
    const int32_t kept_money = scene().career.currency;
    // With free spawning on, the money would not be looked at and the first case could not fail.
    game_settings_get_game_mode_settings().infinite_money = false;

    // Too little money: the editing view and nothing else.
    scene().career.currency = editor->vehicle_cost - 1;
    run(ui_command_spawn_vehicle_confirmed);
    EXPECT_EQ(view(), 1);
    EXPECT_EQ(queued.messages.size(), 0u);
    EXPECT_EQ(handover.requested.load(), int32_t(game_state_index_vehicle_editor));

    // Exactly the cost is enough; one less was refused above.
    scene().career.currency = editor->vehicle_cost;
    run(ui_command_spawn_vehicle_confirmed);
    ASSERT_EQ(queued.messages.size(), 1u);
    auto* spawn = dynamic_cast<c_network_message_client_to_server_request_spawn_vehicle*>(queued.messages.get(0));
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(handover.requested.load(), int32_t(game_state_index_simulation));
    c_scene_vehicle_group read;
    // The queued block is read with the function the host uses, so this checks the whole way from
    // the editor to the other side.
    ASSERT_TRUE(workbench_read_vehicle_block(scene(), spawn->vehicle, read));
    ASSERT_EQ(read.bodies.size(), 1u);
    EXPECT_EQ(read.bodies.get(0)->components.size(), 3u);
    read.clear(deferred);
    // One entry stands for each definition and not for each part: three equal blocks give a single
    // entry with a count of 3.
    ASSERT_EQ(spawn->component_counts.size(), 1u);
    EXPECT_STREQ(spawn->component_counts.at(0)->name.c_str(), "01_block");
    EXPECT_EQ(spawn->component_counts.at(0)->count, 3u);
    EXPECT_STREQ(spawn->edit_grid_id.c_str(), "area");
    EXPECT_EQ(spawn->requesting_peer_id, data.network.local_peer->peer_id);
    EXPECT_EQ(editor->vehicle_cost, 0);
    EXPECT_TRUE(exists("save.xml"));

    // Free spawning ignores the money.
    game_settings_get_game_mode_settings().infinite_money = true;
    scene().career.currency = -100;
    // The earlier spawn left the simulation requested and the cost at 0. The request is set back
    // and the cost counted again, so that the second spawn has a price the negative money could
    // not pay.
    handover.requested = game_state_index_vehicle_editor;
    editor->recount_components();
    run(ui_command_spawn_vehicle_confirmed);
    EXPECT_EQ(queued.messages.size(), 2u);
    scene().career.currency = kept_money;
}

// Wheels clicked under the frame lie below voxel row 0, the bench's floor: the spawn raises
// the vehicle until its lowest part stands on the floor, where it would otherwise sink through
// it with its tyres rubbing the floor's underside. A vehicle built upward from row 0 spawns
// where it stood.
TEST_F(vehicle_ui_commands, a_vehicle_built_below_row_0_spawns_raised_onto_the_floor)
{
    data.network.create_local_peer();
    ASSERT_NE(data.network.local_peer, nullptr);
    game_settings_get_game_mode_settings().infinite_money = true;
    struct row
    {
        int32_t lowest_row;
        double raised;
    };
    // Only rows below 0 raise the vehicle, by 0.25 m each: row -2 gives 0.5. Starting at row 1
    // does not lower it.
    const row rows[] = {{0, 0.0}, {1, 0.0}, {-1, 0.25}, {-2, 0.5}};
    // The bench is off the origin on all three axes, so a mistake in one of them cannot hide
    // behind a zero.
    const mm_vec3_f64 bench{2.0, 3.0, -1.0};
    for (const row& r : rows)
    {
        c_scene_vehicle_group built;
        c_scene_vehicle_body* body = built.add_body(1);
        test_place_block(scene().components, *body, "01_block", {0, r.lowest_row, 0});
        test_place_block(scene().components, *body, "01_block", {0, r.lowest_row + 1, 0});
        mm_byte_buffer block;
        // The vehicle is compressed because `enter` takes the block in that form.
        ASSERT_TRUE(buffer_compress(workbench_vehicle_block(scene(), built), block));
        built.clear(deferred);
        // The bench of the round before is left first, so each row starts with a fresh entry.
        leave();
        enter(area(bench, {4.0f, 2.0f, 4.0f}), std::move(block));

        c_network_message_container& queued = data.network.pending_single_messages;
        // Messages pile up over the rows, so the old size is also the index of the new message.
        const uint32_t before = queued.messages.size();
        run(ui_command_spawn_vehicle_confirmed);
        ASSERT_EQ(queued.messages.size(), before + 1) << r.lowest_row;
        auto* spawn =
            dynamic_cast<c_network_message_client_to_server_request_spawn_vehicle*>(queued.messages.get(before));
        ASSERT_NE(spawn, nullptr);
        const mm_vec3_f64 at = math_mat4_f64_translation(spawn->transform);
        // For row -1 this expects 3.0 + 0.25 = 3.25, while x and z stay at the bench's own place.
        EXPECT_DOUBLE_EQ(at.y, bench.y + r.raised) << r.lowest_row;
        EXPECT_DOUBLE_EQ(at.x, bench.x) << r.lowest_row;
        EXPECT_DOUBLE_EQ(at.z, bench.z) << r.lowest_row;
    }
}

TEST_F(vehicle_ui_commands, a_vehicle_on_the_bench_asks_before_spawning)
{
    game_settings_get_game_mode_settings().infinite_money = true;
    // A vehicle is put into the world by hand: an entry, a group with one block, and the spawned
    // state.
    c_vehicle_local_container_entry* entry = scene().vehicles.create_entry(
        9001, mm_mat4_f64{}, mm_string(), mm_vec3_f64{}, false, 0, false, false, mm_string(), false, false);
    entry->group = std::make_unique<c_scene_vehicle_group>();
    test_place_block(scene().components, *entry->group->add_body(1), "01_block", {0, 0, 0});
    entry->state = c_vehicle_local_container_entry::state_spawned;

    // Beside the bench, then above it: not on it.
    for (const mm_vec3_f64& away : {mm_vec3_f64{20.0, 0.0, 0.0}, mm_vec3_f64{0.5, 30.0, 0.0}})
    {
        // The second place is within the bench's width but 30 m up, far above its height of 2 m,
        // so height must count as well.
        math_mat4_f64_translation(entry->group->transform) = away;
        handover.requested = game_state_index_vehicle_editor;
        run(ui_command_spawn_vehicle);
        EXPECT_EQ(handover.requested.load(), int32_t(game_state_index_simulation)) << away.x << " " << away.y;
    }
    math_mat4_f64_translation(entry->group->transform) = mm_vec3_f64{};
    handover.requested = game_state_index_vehicle_editor;
    run(ui_command_spawn_vehicle);
    // The question is shown instead of spawning, and the editor stays the requested state.
    EXPECT_EQ(view(), 34);
    EXPECT_EQ(handover.requested.load(), int32_t(game_state_index_vehicle_editor));
    // A static vehicle counts only on a static bench.
    entry->group->is_static = true;
    run(ui_command_spawn_vehicle);
    EXPECT_EQ(view(), 1);
    EXPECT_EQ(handover.requested.load(), int32_t(game_state_index_simulation));

    // The entry was added last, so dropping the last one takes away just what this test put in.
    entry->group->clear(deferred);
    scene().vehicles.entries.pop_back();
}

TEST_F(vehicle_ui_commands, leave_autosaves_and_asks_for_the_world)
{
    // With a peer present a spawn request could be queued, so the empty queue at the end means
    // something.
    data.network.create_local_peer();
    run(ui_command_leave_editor);
    EXPECT_EQ(handover.requested.load(), int32_t(game_state_index_simulation));
    EXPECT_TRUE(exists("save.xml"));
    EXPECT_TRUE(exists("data/vehicles/tmp/autosave.xml"));
    // The bench names no vehicle of its own: nothing is spawned.
    EXPECT_EQ(data.network.pending_single_messages.messages.size(), 0u);
}

TEST_F(vehicle_ui_commands, clear_leaves_one_block_and_no_history_and_erase_removes_one_step_each)
{
    // Four blocks erased down to one are three removals, each of which must be undone separately.
    enter(area({0.0, 0.0, 0.0}, {4.0f, 2.0f, 4.0f}), row_block(4));
    run(ui_command_erase_until_one_left);
    EXPECT_EQ(component_count(), 1u);
    uint32_t steps = 0;
    // Runs until nothing is left to undo, so a step too many would show in the count as well as
    // one too few.
    while (editor->history.can_undo())
    {
        editor->undo();
        ++steps;
    }
    EXPECT_EQ(steps, 3u);
    EXPECT_EQ(component_count(), 4u);

    run(ui_command_clear_vehicle);
    EXPECT_TRUE(holds_only_new_block());
    // After a clear neither direction may bring back parts of the vehicle that is gone.
    EXPECT_FALSE(editor->history.can_undo());
    EXPECT_FALSE(editor->history.can_redo());
    EXPECT_EQ(view(), 1);
}

// The interface can send a command that does not fit the clipboard's state, so the handler itself
// has to check it. The view stays at 1 and neither flag is raised.
TEST_F(vehicle_ui_commands, clipboard_commands_of_the_wrong_state_change_nothing)
{
    // Cut while a clipboard is held, drop while none is.
    editor->clipboard_state = 1;
    run(ui_command_cut_selection);
    run(ui_command_open_load_to_clipboard);
    EXPECT_EQ(editor->clipboard_state, 1u);
    EXPECT_EQ(editor->load_into_clipboard, 0u);
    EXPECT_EQ(view(), 1);
    editor->clipboard_state = 0;
    run(ui_command_drop_clipboard);
    run(ui_command_open_save_selection);
    EXPECT_EQ(editor->clipboard_state, 0u);
    EXPECT_EQ(editor->save_selection, 0u);
    EXPECT_EQ(view(), 1);
}

TEST_F(vehicle_ui_commands, a_refused_export_name_keeps_its_dialog_without_a_message)
{
    // The export dialog is shown directly by its number, as no command needs to come before it.
    root().show_view(editor->ui.ctx, 17);
    type(root().dialog_export_model->name_editbox, "..");
    EXPECT_EQ(run(ui_command_confirm_export_ply), 3u);
    EXPECT_EQ(view(), 17);
    EXPECT_FALSE(exists("export"));
}

TEST_F(vehicle_ui_commands, delete_removes_the_shown_file_from_both_lists_and_the_disk)
{
    write_row_file("data/vehicles/Old.xml", 1);
    // Any bytes will do for the preview, since the test looks only at whether the file is there.
    ASSERT_TRUE(user_file_write(world().platform.file_system, mm_string("data/vehicles/Old.png"), mm_string("png")));
    // Both lists must hold the file beforehand, or its absence from them afterwards would prove
    // nothing.
    root().save_vehicle_view->refresh(editor->ui.ctx);
    pick_for_loading("Old", "data/vehicles/Old.xml", "data/vehicles/Old.png");
    c_ui_element_file_grid& saved = *root().save_vehicle_view->grid;
    ASSERT_NE(saved.find_by_path(mm_string("data/vehicles/Old.xml")), nullptr);

    run(ui_command_open_load_vehicle);
    run(ui_command_ask_delete_file);
    ASSERT_EQ(view(), 4);
    ASSERT_NE(root().dialog_delete_vehicle->preview_source, nullptr);
    // The preview goes together with the vehicle file, and the load view comes back in place of
    // the question.
    run(ui_command_confirm_delete_file);
    EXPECT_FALSE(exists("data/vehicles/Old.xml"));
    EXPECT_FALSE(exists("data/vehicles/Old.png"));
    EXPECT_EQ(view(), 2);
    EXPECT_EQ(saved.find_by_path(mm_string("data/vehicles/Old.xml")), nullptr);
    EXPECT_EQ(root().load_vehicle_view->tab_saved->grid->find_by_path(mm_string("data/vehicles/Old.xml")), nullptr);
    // Nothing is shown any more: a second confirmation deletes nothing.
    run(ui_command_confirm_delete_file);
    EXPECT_EQ(view(), 2);
}

// A sub-editor that claims the codes it is given.
class claiming_services : public test_recording_editor_services
{
public:
    std::vector<uint32_t> offered;
    // Returning true claims the command, which keeps the vehicle editor from acting on it. Each
    // code is recorded, so a test can see what was offered.
    bool handle_ui_command(mm_platform&, uint32_t command) override
    {
        offered.push_back(command);
        return true;
    }
};

TEST_F(vehicle_ui_commands, the_microcontroller_editor_is_offered_its_codes_first)
{
    claiming_services claiming;
    editor->services = &claiming;
    run(ui_command_toggle_mode_logic);
    // In the other modes the sub-editor is not asked, and the toggle works as usual.
    EXPECT_TRUE(claiming.offered.empty());
    EXPECT_EQ(editor->mode, mode_logic);
    run(ui_command_enter_microcontroller_editor);
    ASSERT_EQ(editor->mode, mode_microcontroller);
    // A claimed code makes no sound of its own, and the mode does not change although this command
    // would toggle it.
    EXPECT_EQ(run(ui_command_toggle_mode_logic), 0u);
    EXPECT_EQ(claiming.offered, std::vector<uint32_t>{ui_command_toggle_mode_logic});
    EXPECT_EQ(editor->mode, mode_microcontroller);
    // The mode is left and the services are put back before `claiming`, a local object, goes out
    // of scope.
    editor->vehicle_editor_set_mode(mode_build);
    editor->services = &services;
}

TEST_F(vehicle_ui_commands, the_panel_heading_opens_only_a_microcontroller)
{
    c_scene_vehicle_body& body = *vehicle().bodies.get(0);
    microprocessor_definition design;
    // The design's block shape has to be built before a component is made from it.
    design.build_block_shape();
    c_scene_vehicle_component_base* micro =
        editor->create_component(*editor->microprocessor_definition_ref, {{0, 1, 0}, &body}, &design);
    ASSERT_NE(micro, nullptr);

    // An ordinary block is selected first: the command must then leave both the view and the
    // edited block alone.
    editor->select_component(body.components.get(0));
    run(ui_command_ask_open_microcontroller);
    EXPECT_EQ(view(), 1);
    EXPECT_EQ(editor->edited_microcontroller, nullptr);

    editor->select_component(micro);
    run(ui_command_ask_open_microcontroller);
    EXPECT_EQ(view(), 19);
    EXPECT_EQ(editor->edited_microcontroller, micro);
    // Cancelled: selected again in the select mode, and forgotten.
    run(ui_command_cancel_open_microcontroller);
    EXPECT_EQ(view(), 1);
    EXPECT_EQ(editor->mode, mode_select);
    EXPECT_EQ(editor->selected_component, micro);
    EXPECT_EQ(editor->edited_microcontroller, nullptr);
}

TEST_F(vehicle_ui_commands, an_opened_microcontroller_is_handed_over_and_its_design_applied_back)
{
    c_scene_vehicle_body& body = *vehicle().bodies.get(0);
    microprocessor_definition design;
    design.build_block_shape();
    c_scene_vehicle_component_base* micro =
        editor->create_component(*editor->microprocessor_definition_ref, {{0, 1, 0}, &body}, &design);
    ASSERT_NE(micro, nullptr);
    editor->select_component(micro);
    run(ui_command_ask_open_microcontroller);
    run(ui_command_open_microcontroller_editor);
    // The sub-editor receives the block itself, in its microprocessor form.
    EXPECT_EQ(services.opened_block, micro->as_microprocessor());
    EXPECT_EQ(editor->mode, mode_microcontroller);

    // Nothing held by the sub-editor: the block stays and the prompt is still open.
    run(ui_command_apply_edited_microcontroller);
    EXPECT_EQ(vehicle().find_component_at_voxel(0, 1, 0), micro);
    EXPECT_EQ(editor->edited_microcontroller, micro);

    // A design two wide replaces the block and is selected with its panel.
    microprocessor_definition wider;
    // Two wide, the new block covers x = 0 and 1 at y = 1. The voxel at x = 1 was free before, so
    // a component there must be the new one.
    wider.width = 2;
    wider.length = 1;
    wider.build_block_shape();
    services.design = &wider;
    run(ui_command_apply_edited_microcontroller);
    c_scene_vehicle_component_base* made = vehicle().find_component_at_voxel(1, 1, 0);
    ASSERT_NE(made, nullptr);
    // The same component fills both voxels, so the old block was replaced and not joined by
    // another. From here on `made` is used and `micro` is not.
    EXPECT_EQ(vehicle().find_component_at_voxel(0, 1, 0), made);
    EXPECT_EQ(made->as_microprocessor()->design.width, 2u);
    EXPECT_EQ(editor->mode, mode_select);
    EXPECT_EQ(view(), 1);
    EXPECT_EQ(editor->selected_component, made);
    EXPECT_EQ(editor->edited_microcontroller, nullptr);

    // Far too wide for the bench: message 22, the build mode, and the block kept.
    microprocessor_definition huge;
    // At 40 voxels the block cannot fit a bench 16 wide, so the fit is tested before the old block
    // is given up.
    huge.width = 40;
    huge.length = 1;
    huge.build_block_shape();
    services.design = &huge;
    editor->select_component(made);
    run(ui_command_ask_open_microcontroller);
    run(ui_command_apply_edited_microcontroller);
    EXPECT_EQ(view(), 22);
    EXPECT_EQ(editor->mode, mode_build);
    EXPECT_EQ(vehicle().find_component_at_voxel(1, 1, 0), made);
    EXPECT_EQ(editor->edited_microcontroller, nullptr);
    // The design lives in this test, so the pointer to it is dropped before it goes.
    services.design = nullptr;
}

// Case, blanks and added characters make no difference, so a title with " 2" at its end still
// fails. Leaving out a letter is enough to pass: one title lacks the first "E" and another the
// word "Here".
TEST(workshop_title_check, placeholder_letters_in_order_or_no_letter_fail)
{
    const mm_string placeholder(c_ui_vehicle_editor_workshop_view::name_placeholder);
    struct row
    {
        const char* title;
        bool allowed;
    };
    const row rows[] = {{"Truck", true},
                        {"Enter a vehicle name here", false},
                        {"Enter Vehicle Name Here", false},
                        {"1234", false},
                        {"", false},
                        {"  !!", false},
                        {"Enter Vehicle Name", true},
                        {"nter Vehicle Name Here", true},
                        {"ENTER VEHICLE NAME HERE 2", false}};
    for (const row& r : rows)
        EXPECT_EQ(workshop_title_allowed(mm_string(r.title), placeholder), r.allowed) << r.title;
}

// 16 voxels are 4 m, so half is 2 m, and half a voxel less gives the reach of 1.875 m. A half
// extent of 2 m turns the range round, from 0.125 down to -0.125, and the upper bound then
// decides.
TEST(spawn_offset, a_movable_bench_keeps_the_vehicle_inside)
{
    // 16 voxels: K = 1.875 m. A 1 m half extent leaves 0.875 m either way.
    EXPECT_DOUBLE_EQ(spawn_offset_limit(0.5, 16.0f, 1.0), 0.5);
    // An offset beyond the range is cut to its nearer end, with the same distance on both sides:
    // 1.875 - 1 = 0.875.
    EXPECT_DOUBLE_EQ(spawn_offset_limit(3.0, 16.0f, 1.0), 0.875);
    EXPECT_DOUBLE_EQ(spawn_offset_limit(-3.0, 16.0f, 1.0), -0.875);
    // Wider than the reach: the upper end, below the centre.
    EXPECT_DOUBLE_EQ(spawn_offset_limit(0.0, 16.0f, 2.0), -0.125);
}

} // namespace

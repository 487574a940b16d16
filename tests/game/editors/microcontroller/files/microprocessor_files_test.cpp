/*
 * Saves, loads and deletes microcontroller designs through the editor and checks the outcome
 * against real files on disk. The fixture points the user directory at a temporary folder through
 * an environment variable, so a relative path such as data/microprocessors/demo.xml means the same
 * file to the editor and to the text_of and write helpers. A test edits the definition, calls save
 * or load, then looks at the file text, the backup slot, the undo history or the file tiles. The
 * persistent data carries the backup slot from one save to the next.
 */
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/commands/microcontroller_ui_commands.h"
#include "game/editors/microcontroller/design_view/c_ui_vehicle_editor_microprocessor_design_view.h"
#include "game/editors/microcontroller/files/microcontroller_files.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_microprocessor_view_tab.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"

#include "support/microprocessor_logic_view_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{

class microprocessor_files : public microprocessor_logic_view_test
{
protected:
    void save(const char* name) { sub_editor.save_microcontroller_files(platform(), data.persistent, mm_string(name)); }

    // Takes the bare name that save takes; the path helper adds the folder and the extension, so
    // save("round") and load("round") meet at the same file.
    void load(const char* name)
    {
        sub_editor.load_design(platform(), data.persistent, microcontroller_file_path(mm_string(name), ".xml"), 4);
    }

    // Reads in binary, so comparisons see the exact bytes, line endings included. A file that does
    // not open gives an empty string rather than a failure.
    std::string text_of(const std::string& relative) const
    {
        std::ifstream in(user.file(relative), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // An ofstream does not create folders, so the parents are made first. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk when this returns.
    void write(const std::string& relative, const std::string& text) const
    {
        std::filesystem::create_directories(std::filesystem::path(user.file(relative)).parent_path());
        std::ofstream(user.file(relative), std::ios::binary) << text;
    }

    // The folder must be declared before the variable that takes its path: members are built in
    // this order and destroyed in reverse, so the variable goes first and the folder after it.
    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path()};
};

TEST_F(microprocessor_files, a_second_save_backs_the_first_up_and_the_ring_wraps_after_ten)
{
    c_microprocessor_editor& e = sub_editor;
    // Slot 9 is the last of the ten, 0 to 9, so the first backup taken also shows the wrap to 0.
    data.persistent.editor_autosave_slot_microprocessor = 9;
    e.definition.name = mm_string("First");
    save("demo");
    const std::string first = text_of("data/microprocessors/demo.xml");
    // Guards the later comparison: if this read gave an empty string, a backup that was not
    // written would read as equal to it.
    ASSERT_NE(first.find("First"), std::string::npos);
    // With no earlier demo.xml there is nothing to back up, so the slot does not advance and
    // autosave9.xml is not made.
    EXPECT_EQ(data.persistent.editor_autosave_slot_microprocessor, 9u);
    EXPECT_FALSE(std::filesystem::exists(user.file("data/backups/microprocessors/autosave9.xml")));

    e.definition.name = mm_string("Second");
    save("demo");
    EXPECT_EQ(text_of("data/backups/microprocessors/autosave9.xml"), first);
    EXPECT_EQ(data.persistent.editor_autosave_slot_microprocessor, 0u);
    // The slot is kept in the player's settings file.
    auto stored = std::make_unique<c_persistent_data>();
    // A value neither save produces, so the 0 expected below can come only from the settings file.
    stored->editor_autosave_slot_microprocessor = 5;
    stored->load(platform().file_system);
    EXPECT_EQ(stored->editor_autosave_slot_microprocessor, 0u);
    // A slot in the middle of the ring shows the plain step, 3 to 4. The backup in autosave3.xml
    // holds "Second", the text that the third save replaced.
    data.persistent.editor_autosave_slot_microprocessor = 3;
    e.definition.name = mm_string("Third");
    save("demo");
    EXPECT_EQ(data.persistent.editor_autosave_slot_microprocessor, 4u);
    stored->load(platform().file_system);
    EXPECT_EQ(stored->editor_autosave_slot_microprocessor, 4u);
    EXPECT_NE(text_of("data/microprocessors/demo.xml").find("Third"), std::string::npos);
    EXPECT_NE(text_of("data/backups/microprocessors/autosave3.xml").find("Second"), std::string::npos);
}

// A design still under the new design's name takes the name it is saved under, so the chooser
// tells saved designs apart; a name the player gave is kept whatever the file is called.
TEST_F(microprocessor_files, an_unnamed_design_takes_the_name_it_is_saved_under)
{
    c_microprocessor_editor& e = sub_editor;
    ASSERT_EQ(e.definition.name, mm_string("Microcontroller"));
    save("Pump Control");
    EXPECT_EQ(e.definition.name, mm_string("Pump Control"));
    // The properties page, which writes its boxes back while shown, holds the new name too.
    ASSERT_NE(e.interface, nullptr);
    e.interface->design_view->apply_to_definition();
    EXPECT_EQ(e.definition.name, mm_string("Pump Control"));
    load("Pump Control");
    EXPECT_EQ(e.definition.name, mm_string("Pump Control"));
    // "Door" differs from the default name, so saving as door_2 must leave it alone; the load then
    // shows that the file holds "Door" too.
    e.definition.name = mm_string("Door");
    save("door_2");
    load("door_2");
    EXPECT_EQ(e.definition.name, mm_string("Door"));
}

TEST_F(microprocessor_files, save_load_save_writes_the_same_file_and_saving_keeps_the_edit_state)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* source = add_node(node_constant_number, {0.0f, 0.0f});
    c_microprocessor_component_base* adder = add_node(node_add, {2.0f, 0.0f});
    wire(*source, 0, *adder, 0);
    e.definition.add_io_node();
    e.definition.resolve_links();
    // Placing by click records an undo step, while the add_node calls above do not, which is why
    // the history holds exactly one entry after the save.
    e.set_placing_type(type(node_add));
    click({-2.0f, -1.2f});
    e.set_placing_type(nullptr);
    e.selection.push_back({1, adder});
    save("round");
    EXPECT_EQ(e.history.size(), 1u);
    EXPECT_EQ(e.selection.size(), 1u);
    const std::string saved = text_of("data/microprocessors/round.xml");

    load("round");
    EXPECT_TRUE(e.history.empty());
    EXPECT_TRUE(e.selection.empty());
    // The three are the constant, the wired adder and the clicked adder. The input/output node is
    // kept apart in the group's bridges.
    ASSERT_EQ(e.definition.group.nodes.size(), 3u);
    save("round");
    EXPECT_EQ(text_of("data/microprocessors/round.xml"), saved);
}

TEST_F(microprocessor_files, a_file_that_does_not_read_leaves_a_new_design_and_nothing_to_undo)
{
    c_microprocessor_editor& e = sub_editor;
    write("data/microprocessors/broken.xml", "<microprocessor><name>x</na");
    for (const char* name : {"missing", "broken"})
    {
        // Dirties the design before each load with a node, a name and an undo step, so both the
        // absent file and the truncated one have something to replace.
        add_node(node_constant_number, {0.0f, 0.0f});
        e.definition.name = mm_string("Edited");
        e.set_placing_type(type(node_add));
        click({-2.0f, -1.2f});
        e.set_placing_type(nullptr);
        load(name);
        EXPECT_EQ(std::string(e.definition.name.c_str()), "Microcontroller") << name;
        EXPECT_EQ(e.definition.group.nodes.size(), 0u) << name;
        EXPECT_EQ(e.definition.width, 2u);
        // A history entry that outlived the load could change the new design here.
        e.undo();
        EXPECT_EQ(e.definition.group.nodes.size(), 0u) << name;
    }
}

TEST_F(microprocessor_files, deleting_a_file_marks_its_tiles_in_both_views_and_removes_it)
{
    c_microprocessor_editor& e = sub_editor;
    c_ui_microprocessor_editor_interface& root = *e.interface;
    write("data/microprocessors/Old.xml", "<microprocessor/>");
    root.save_view->refresh(ctx());
    root.load_view->refresh(ctx());
    // The grids fill over several updates after a refresh, so the tiles are looked up only after
    // this loop.
    for (int i = 0; i < 40; ++i)
        editor->ui.update(platform());
    const mm_string path("data/microprocessors/Old.xml");
    c_ui_element_file_grid& saved = *root.save_view->tab_saved->grid;
    c_ui_element_file_grid& loadable = *root.load_view->tab_saved->grid;
    ASSERT_NE(saved.find_by_path(path), nullptr);
    ASSERT_NE(loadable.find_by_path(path), nullptr);
    c_ui_element_file_thumbnail* saved_tile = saved.find_by_path(path);
    c_ui_element_file_thumbnail* load_tile = loadable.find_by_path(path);

    e.set_view(4);
    saved.clicked = saved_tile;
    // 127 is the command on the delete dialog's confirm button; 126 goes before it. The view is 4
    // once both have run.
    for (uint32_t code : {126u, 127u})
        ASSERT_TRUE(microcontroller_handle_ui_command(e, platform(), data.persistent, code));
    EXPECT_FALSE(std::filesystem::exists(user.file("data/microprocessors/Old.xml")));
    EXPECT_EQ(e.view, 4);
    // The tiles go at the grids' next layout; until then they are marked.
    EXPECT_TRUE(saved.find_by_path(path) == nullptr || saved_tile->deleted);
    // The lookup comes first because a tile that has left the grid may be gone; its saved pointer
    // is read only while the grid still lists that path.
    EXPECT_TRUE(loadable.find_by_path(path) == nullptr || load_tile->deleted);
    EXPECT_EQ(saved.clicked, nullptr);
}

}

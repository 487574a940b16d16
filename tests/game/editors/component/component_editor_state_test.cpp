#include "engine/foundation/files/mm_data_directory.h"
#include "engine/platform/mm_file_chooser.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_question_box.h"
#include "engine/ui/dev_ui/mm_dev_ui_dialogs.h"
#include "engine/ui/dev_ui/mm_dev_ui_question_box.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "engine/platform/mm_profiler_table.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "game/editors/component/c_application_state_component_editor.h"
#include "game/services/c_application_data.h"

#include "loaded_component_editor.h"
#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <memory>
#include <string>

namespace
{

class component_editor_state : public loaded_component_editor
{
protected:
    // Copying into std::string makes EXPECT_EQ compare the characters, not two pointers, and print
    // both texts on failure.
    std::string label(const mm_dev_ui_item_button_press* button) const { return button->label.c_str(); }
};

TEST_F(component_editor_state, load_leaves_one_physics_voxel_at_the_origin_and_no_tool)
{
    // This must be an ASSERT: the next line takes a reference to voxel 0, which needs the list to
    // hold one.
    ASSERT_EQ(editor->definition.voxels.size(), 1u);
    const component_voxel_definition& voxel = *editor->definition.voxels.at(0);
    EXPECT_EQ(voxel.position.x, 0);
    EXPECT_EQ(voxel.position.y, 0);
    EXPECT_EQ(voxel.position.z, 0);
    EXPECT_EQ(voxel.flags, 1u);
    // The first variant is the definition itself, held by address. Load and reset must both keep
    // this link, so later tests check it again after those commands.
    EXPECT_EQ(editor->definition.variants[0], &editor->definition);
    EXPECT_EQ(editor->edit_mode, 0);
    EXPECT_EQ(editor->panel_kind, 0);
    EXPECT_FLOAT_EQ(editor->camera.field_of_view, 0.54f);
    // Edit mode 0 means no tool, so no toggle may be lit.
    for (const auto* toggle : editor->mode_toggles)
        EXPECT_EQ(toggle->on, 0);
    using e = c_application_state_component_editor;
    // The labels carry the state in their text, so these six lines record which layers are on
    // after a load. The flip test below relies on the same starting states.
    EXPECT_EQ(label(editor->display_buttons[e::display_physics]), "Physics - off");
    EXPECT_EQ(label(editor->display_buttons[e::display_mesh]), "Mesh - on");
    EXPECT_EQ(label(editor->display_buttons[e::display_particles]), "Particles - off");
    EXPECT_EQ(label(editor->display_buttons[e::display_voxels]), "Voxels - on");
    EXPECT_EQ(label(editor->display_buttons[e::display_filled_voxels]), "Fill Voxels - off");
    EXPECT_EQ(label(editor->display_buttons[e::display_logic]), "Logic - on");
}

TEST_F(component_editor_state, mode_toggles_act_as_a_radio_group)
{
    // A voxel's page is up, as after one is picked: choosing a tool keeps it, turning the
    // tool off shows the definition's own page again.
    editor->fill_property_panel(1, 0);
    editor->handle_ui_command(platform, 5);
    // A second tool is chosen while the first is still on, which shows that the newer choice
    // replaces the older one. Command 10 gives edit mode 6.
    editor->handle_ui_command(platform, 10);
    EXPECT_EQ(editor->edit_mode, 6);
    EXPECT_EQ(editor->panel_kind, 1);
    // Modes count from 1 because 0 is kept for no tool, so mode 6 lights the toggle at index 5 and
    // the other eleven must be off.
    for (int32_t i = 0; i < 12; ++i)
        EXPECT_EQ(editor->mode_toggles[i]->on, i == 5 ? 1 : 0) << i;
    editor->handle_ui_command(platform, 4);
    EXPECT_EQ(editor->edit_mode, 0);
    EXPECT_EQ(editor->panel_kind, 0);
    for (const auto* toggle : editor->mode_toggles)
        EXPECT_EQ(toggle->on, 0);
}

TEST_F(component_editor_state, display_and_surface_buttons_flip_and_relabel)
{
    using e = c_application_state_component_editor;
    // The first label is the one expected after one press and the second the one after two. Since
    // a layer's second label is also its label at load, "Logic" starts on and therefore reads
    // "off" first.
    struct
    {
        uint32_t code;
        uint32_t button;
        const char* first;
        const char* second;
    } const cases[] = {
        {19, e::display_physics, "Physics - on", "Physics - off"},
        {20, e::display_logic, "Logic - off", "Logic - on"},
        {21, e::display_particles, "Particles - on", "Particles - off"},
        {22, e::display_voxels, "Voxels - off", "Voxels - on"},
        {23, e::display_mesh, "Mesh - off", "Mesh - on"},
        {26, e::display_filled_voxels, "Fill Voxels - on", "Fill Voxels - off"},
    };
    // Two presses bring every layer back to where it began, so the cases do not affect one another
    // and the order of the table does not matter.
    for (const auto& c : cases)
    {
        editor->handle_ui_command(platform, c.code);
        EXPECT_EQ(label(editor->display_buttons[c.button]), c.first);
        editor->handle_ui_command(platform, c.code);
        EXPECT_EQ(label(editor->display_buttons[c.button]), c.second);
    }
    // The label alone could change without the setting behind it, so the physics field is checked
    // too: after an even number of presses it is 0 again.
    EXPECT_EQ(editor->show_physics, 0);

    // Each press of either surface toggle flips its choice, relabels it and starts again
    // from the first surface of what is now shown.
    EXPECT_EQ(label(editor->side_filter_toggle), "outisde");
    EXPECT_EQ(label(editor->surface_list_toggle), "default");
    const struct
    {
        uint32_t code;
        const mm_dev_ui_item_button_press* toggle;
        // A pointer to the editor's field, not a copy, so that reading it after the press gives
        // the new value.
        const int32_t* choice;
        int32_t chosen;
        const char* shown;
    } presses[] = {
        {25, editor->side_filter_toggle, &editor->side_filter, 1, "inside"},
        {25, editor->side_filter_toggle, &editor->side_filter, 0, "outside"},
        {24, editor->surface_list_toggle, &editor->surface_list, 1, "buoyancy"},
        {24, editor->surface_list_toggle, &editor->surface_list, 0, "default"},
    };
    for (const auto& p : presses)
    {
        // Any index other than 0 would do here. Without it the selection might already be 0 and
        // the restart from the first surface could not be seen.
        editor->selected_surface = 3;
        editor->handle_ui_command(platform, p.code);
        EXPECT_EQ(label(p.toggle), p.shown) << p.code;
        EXPECT_EQ(*p.choice, p.chosen) << p.code;
        EXPECT_EQ(editor->selected_surface, 0) << p.code;
    }
}

// The press itself moves the cursor from 0 to 1. The repeats at steps 25, 30 and 35 take it to 4,
// and the last move with shift held takes corner a to 5 while corner b stays at 4.
TEST_F(component_editor_state, a_held_key_moves_the_cursor_at_the_press_and_then_every_fifth_step_past_twenty)
{
    editor->direction_keys[0] = 1; // w
    // The repeat delay is counted from here, so a zero start makes the step numbers below exact.
    editor->repeat_counter = 0;
    EXPECT_TRUE(editor->move_cursor());
    std::string moves;
    // Stopping at 36 takes in three repeats and ends before the next one would be due at 40.
    for (int step = 1; step <= 36; ++step)
    {
        const int32_t before = editor->cursor_a[2];
        editor->update_editing(platform);
        if (editor->cursor_a[2] != before)
            moves += std::to_string(step) + " ";
    }
    EXPECT_EQ(moves, "25 30 35 ");
    // Without shift both corners move together, so the selection stays one cell in size. Holding
    // shift leaves corner b behind and stretches the box.
    EXPECT_EQ(editor->cursor_b[2], editor->cursor_a[2]);

    editor->shift_held = 1;
    editor->move_cursor();
    EXPECT_EQ(editor->cursor_a[2], 5);
    EXPECT_EQ(editor->cursor_b[2], 4);

    // The return value tells whether a direction key was down, so with the last key released it
    // must be false.
    editor->direction_keys[0] = 0;
    EXPECT_FALSE(editor->move_cursor());
}

TEST_F(component_editor_state, each_direction_key_moves_corner_a_one_cell_along_its_axis)
{
    // w, a, s, d, q, e.
    const int32_t moves[6][3] = {{0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (int key = 0; key < 6; ++key)
    {
        editor->direction_keys[key] = 1;
        editor->move_cursor();
        // The key is released before the next one is tried, otherwise two directions would add up.
        // Corner a is also put back to 0 on each axis below, so each move is measured from the
        // origin.
        editor->direction_keys[key] = 0;
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_EQ(editor->cursor_a[axis], moves[key][axis]) << key << " " << axis;
            editor->cursor_a[axis] = 0;
        }
    }
}

TEST_F(component_editor_state, activate_names_three_profiler_sections_and_clears_the_rows)
{
    // Two rows are made first so that the zero count at the end proves that activation cleared
    // them.
    platform.profiler.set_row_count(2);
    editor->activate(platform, data);
    ASSERT_EQ(platform.profiler.sections.size(), 3u);
    EXPECT_STREQ(platform.profiler.sections.at(0)->name.c_str(), "Editor");
    EXPECT_STREQ(platform.profiler.sections.at(1)->name.c_str(), "Logic");
    EXPECT_STREQ(platform.profiler.sections.at(2)->name.c_str(), "Graphics");
    EXPECT_EQ(platform.profiler.rows.count, 0u);
}

TEST_F(component_editor_state, save_writes_the_box_name_below_the_definitions_and_reset_keeps_the_name)
{
    // Nothing hands this folder to the editor, yet the saved file is looked for inside it:
    // creating the object is what redirects the writes. It must therefore exist before the save
    // command.
    test_data_folder rom;
    rom.link_previous("system");
    // A mass other than 1 serves twice: it shows that the value survives the trip through the
    // file, and that the reset further down really puts back 1.
    editor->definition.mass = 3.0f;
    editor->definition.name = mm_string("Copied Block");
    editor->file_box->text = mm_string("copy_block");
    editor->handle_ui_command(platform, 2);

    const std::string written = rom.file("rom/data/definitions/copy_block.xml");
    ASSERT_TRUE(std::filesystem::exists(written));
    // Saving also stores the box's text as the definition's file name, with neither folder nor
    // extension.
    EXPECT_STREQ(editor->definition.file_name.c_str(), "copy_block");
    component_definition back;
    c_resource_manager_deferred deferred;
    c_audio_sound_bank sounds;
    back.load_file(platform.file_system, mm_string("data/definitions/copy_block.xml"), deferred, 0, sounds);
    EXPECT_FLOAT_EQ(back.mass, 3.0f);
    EXPECT_STREQ(back.name.c_str(), "Copied Block");
    EXPECT_EQ(back.voxels.size(), 1u);
    back.release_meshes();
    // Loading was given this queue for its deferred work, so it is run against the editor's
    // resource manager while the queue still exists, after the read-back definition has released
    // its meshes.
    deferred.execute_all(editor->resource_manager);

    editor->handle_ui_command(platform, 3);
    EXPECT_STREQ(editor->file_box->text.c_str(), "copy_block");
    EXPECT_FLOAT_EQ(editor->definition.mass, 1.0f);
    EXPECT_EQ(editor->definition.voxels.size(), 1u);
    EXPECT_EQ(editor->definition.variants[0], &editor->definition);

    // Names that are empty or lead out of the folder write nothing.
    for (const char* name : {"", "../x", "/tmp/x"})
    {
        editor->file_box->text = mm_string(name);
        editor->handle_ui_command(platform, 2);
    }
    // From data/definitions the name "../x" would land one level up, at data/x.xml. The count
    // below catches a stray file under any other name inside rom.
    EXPECT_FALSE(std::filesystem::exists(rom.file("rom/data/x.xml")));
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(rom.file("rom")),
                            std::filesystem::recursive_directory_iterator()),
              3); // data, definitions, copy_block.xml
}

// Answers every request at once with the path it holds.
class scripted_chooser : public mm_file_chooser
{
public:
    const char* answer = nullptr;
    std::string folder;
    std::string filter;

    void open(const mm_string& initial_folder, const mm_string& wanted, callback_t callback, void* user) override
    {
        folder = initial_folder.c_str();
        filter = wanted.c_str();
        const mm_string path(answer);
        // The callback runs inside open, so the load is finished by the time the UI command
        // returns. The path is a local, so its pointer is good only during the call.
        callback(user, &path);
    }
    void cancel(void*) override {}
};

TEST_F(component_editor_state, a_file_chosen_in_a_definitions_folder_below_rom_is_loaded_and_named)
{
    scripted_chooser chooser;
    file_chooser_register(&chooser);
    // Both slash styles must be accepted. The third path lacks the definitions folder and the
    // fourth lacks rom, and either gap is enough for the choice to be ignored.
    const struct
    {
        const char* path;
        bool loads;
    } cases[] = {
        {"C:\\game\\rom\\data\\definitions\\01_block.xml", true},
        {"/home/promo/game/rom/data/definitions/01_block.xml", true},
        {"/home/promo/game/rom/data/01_block.xml", false},
        {"/home/promo/game/data/definitions/01_block.xml", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        // Resetting first keeps an earlier case's loaded block out of this one. The two marker
        // texts set next then show whether the box and the definition were touched.
        editor->handle_ui_command(platform, 3);
        editor->file_box->text = mm_string("before");
        editor->definition.name = mm_string("unchanged");
        chooser.answer = c.path;
        editor->handle_ui_command(platform, 18);
        EXPECT_EQ(chooser.folder, "rom");
        EXPECT_EQ(chooser.filter, "*.xml");
        EXPECT_STREQ(editor->file_box->text.c_str(), c.loads ? "01_block" : "before");
        EXPECT_EQ(editor->definition.name == mm_string("unchanged"), !c.loads);
        EXPECT_EQ(editor->definition.variants[0], &editor->definition);
    }
    // The chooser lives on this test's stack, so the registered pointer must be dropped before it
    // goes away.
    file_chooser_register(nullptr);
}

TEST_F(component_editor_state, load_asks_first_and_only_a_yes_loads_the_named_file)
{
    scripted_question question;
    question_box_register(&question);
    // "No" is tried first, on the same box name, so the answer is the only thing that differs when
    // the second round replaces the marker name.
    for (const bool yes : {false, true})
    {
        editor->definition.name = mm_string("unchanged");
        editor->file_box->text = mm_string("01_block");
        question.yes = yes;
        editor->handle_ui_command(platform, 1);
        EXPECT_EQ(question.text, "Are you sure you want to load? Unsaved changes will be lost.");
        EXPECT_EQ(editor->definition.name == mm_string("unchanged"), !yes) << yes;
    }
    EXPECT_EQ(editor->definition.variants[0], &editor->definition);
    EXPECT_GT(editor->definition.voxels.size(), 0u);
    question_box_register(nullptr);
}

std::string whole_file(const std::string& path)
{
    // Binary mode keeps line endings as they are on disk, which a byte comparison needs. A file
    // that cannot be opened yields an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_F(component_editor_state, a_loaded_definition_saved_under_another_name_is_the_same_file)
{
    // The source bytes are taken before the test folder is made, then put into it under the same
    // relative path for the load to find. The emptiness check stops two unreadable files from
    // passing as equal.
    const std::string original =
        whole_file(std::string(data_directory().c_str()) + "/rom/data/definitions/01_block.xml");
    ASSERT_FALSE(original.empty());
    test_data_folder rom;
    rom.link_previous("system");
    rom.put("rom/data/definitions/01_block.xml", original);
    scripted_question question;
    question.yes = true;
    question_box_register(&question);
    editor->file_box->text = mm_string("01_block");
    editor->handle_ui_command(platform, 1);
    question_box_register(nullptr);

    editor->file_box->text = mm_string("copy_block");
    editor->handle_ui_command(platform, 2);
    const std::string copy = whole_file(rom.file("rom/data/definitions/copy_block.xml"));
    // The file name is not written, so only the box's name tells the two files apart.
    EXPECT_EQ(copy, original);
}

// The overlay question as the running game registers it.
TEST_F(component_editor_state, the_overlay_question_answers_once_by_key_or_button_and_takes_every_key)
{
    mm_dev_ui_question_box box;
    dev_ui_dialogs_register(nullptr, &box);
    dev_ui_dialogs_attach(&editor->ui, &platform.file_system);
    struct answer_log
    {
        // Answers are appended, not overwritten, so a question answered twice would show as "YY"
        // and fail.
        std::string answers;
        static void note(void* user, bool yes) { static_cast<answer_log*>(user)->answers += yes ? "Y" : "N"; }
    } log;
    const struct
    {
        bool default_yes;
        e_key_code key;
        uint8_t button; // 1 "Yes", 2 "No" clicked instead of the key
        // Enter gives the default, so it yields "Y" or "N" by case, while escape yields "N" even
        // when the default is yes. In the two button cases key_space only fills the column and is
        // never sent.
        const char* answers;
    } cases[] = {
        {true, key_enter, 0, "Y"},  {false, key_enter, 0, "N"}, {true, key_escape, 0, "N"},
        {false, key_space, 1, "Y"},  {true, key_space, 2, "N"},
    };
    for (const auto& c : cases)
    {
        log.answers.clear();
        box.ask(mm_string("Load"), mm_string("Sure?"), c.default_yes, &answer_log::note, &log);
        ASSERT_TRUE(dev_ui_dialogs_question_open());
        // An open question takes even a key that has no meaning to it, so typing cannot reach the
        // editor underneath. Once it is closed, the same key must be refused.
        EXPECT_TRUE(dev_ui_dialogs_take_key(key_a, 1));
        if (c.button != 0)
        {
            // The third child of the panel is the row of buttons, one to a column, and the case
            // numbers them from 1, hence the minus one. The label check below guards this
            // assumption about the layout.
            auto* row = static_cast<mm_dev_ui_layout_row*>(box.panel->children.get(2));
            auto* button = static_cast<mm_dev_ui_item_button_press*>(row->columns.get(c.button - 1u)->children.get(0));
            ASSERT_STREQ(button->label.c_str(), c.button == 1 ? "Yes" : "No");
            mm_dev_ui_event_queue events;
            button->on_release(events);
        }
        else
            dev_ui_dialogs_take_key(c.key, 1);
        // The second update and the extra enter must add nothing to the log, which proves that the
        // answer is given once and that the closed box no longer listens.
        dev_ui_dialogs_update();
        dev_ui_dialogs_update();
        dev_ui_dialogs_take_key(key_enter, 1);
        EXPECT_EQ(log.answers, c.answers);
        EXPECT_FALSE(dev_ui_dialogs_question_open());
        EXPECT_FALSE(dev_ui_dialogs_take_key(key_a, 1));
    }
    dev_ui_dialogs_detach();
    dev_ui_dialogs_register(nullptr, nullptr);
}

} // namespace

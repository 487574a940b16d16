/*
 * Drives the microcontroller editor by numeric command codes, and checks what follows in its view,
 * files, hotbar, history and sound. A test puts the state a click would leave into a widget, such
 * as the clicked button, slot or thumbnail, and then sends the code that acts on it. The codes
 * pass through the vehicle editor's UI queue to the sub-editor's handler, whose answers tell which
 * codes it took. State stays in the editor between calls, so the order of codes within a test
 * matters. Files are saved under a temporary user folder.
 */
#include "engine/audio/c_audio_manager.h"
#include "engine/audio/mm_audio.h"
#include "engine/ui/ui_give_keyboard.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/commands/microcontroller_ui_commands.h"
#include "game/editors/microcontroller/script/c_ui_microprocessor_editor_script_editor.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_microprocessor_view_tab.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"
#include "game/logic/nodes/composite/c_microprocessor_component_lua_script.h"

#include "support/microprocessor_logic_view_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

class microprocessor_ui_commands : public microprocessor_logic_view_test
{
protected:
    // The codes go through the UI's queue and are drained in order, as the vehicle editor
    // does it; the answers are the handler's.
    std::vector<bool> run(std::initializer_list<uint32_t> codes)
    {
        for (uint32_t code : codes)
            editor->ui.commands.push_back(code);
        std::vector<bool> taken;
        for (uint32_t code : editor->ui.commands)
            taken.push_back(microcontroller_handle_ui_command(sub_editor, platform(), data.persistent, code));
        editor->ui.commands.clear();
        return taken;
    }

    void settle()
    {
        for (int i = 0; i < 40; ++i)
            editor->ui.update(platform());
    }

    // Replaces the text of the name dialog key by key, as a user would, so the box's own handling
    // of characters applies to the name.
    void type_name(const std::string& text)
    {
        c_ui_element_editbox& box = *sub_editor.interface->name_dialog->name_editbox;
        ui_give_keyboard(ctx(), *box.content);
        while (!box.get_text().empty())
            box.content->on_key(platform(), ctx(), editor->ui.commands, key_backspace, 1);
        // The byte goes through uint8_t first: where char is signed, 0xe9 would otherwise widen to
        // 0xffffffe9.
        for (char c : text)
            box.content->on_char(ctx(), editor->ui.commands, uint32_t(uint8_t(c)));
        // Codes pushed while typing are dropped, or the next run would handle them ahead of its
        // own.
        editor->ui.commands.clear();
    }

    bool user_file(const std::string& name) const { return std::filesystem::exists(user.file(name)); }

    // The chooser's button of the node type, as if it was clicked last.
    const component_chooser_entry* click_chooser(uint32_t node_type)
    {
        auto& container = *sub_editor.interface->component_chooser->panel->container;
        for (auto* button : container.buttons)
            if (button->shown_entry != nullptr && button->shown_entry->kind == component_chooser_entry_node_type &&
                button->shown_entry->node_type == type(node_type))
            {
                container.clicked_button = button;
                return button->shown_entry;
            }
        // No button shows the type. The button clicked before stays recorded, so a following
        // command would act on that one.
        return nullptr;
    }

    // Counts the hotbar slots with this entry; with nullptr it counts the empty ones.
    uint32_t slots_holding(const component_chooser_entry* entry) const
    {
        uint32_t n = 0;
        for (const auto* slot : sub_editor.interface->hotbar->slots)
            n += slot->entry == entry ? 1 : 0;
        return n;
    }

    // Declared before user_env, which reads its path; members are destroyed in reverse order, so
    // the folder also outlasts the variable.
    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path()};
};

TEST_F(microprocessor_ui_commands, the_editor_takes_its_own_codes_and_leaves_the_rest)
{
    const std::vector<bool> others = run({101, 103, 1, 64, 97, 100, 139, 200});
    EXPECT_EQ(others, std::vector<bool>(8, false));
    // Every code of the editor, in a row and mostly without what it needs: each is
    // consumed and none does harm.
    // 137 opens the thumbnail picker, whose pictures need a GL display.
    std::vector<uint32_t> own = {12, 13, 90, 91, 92, 93, 94, 95, 96, 102, 138};
    for (uint32_t code = 104; code <= 136; ++code)
        own.push_back(code);
    // Each code runs alone, so front() is its own answer, but the editor keeps the state the
    // earlier codes left.
    for (uint32_t code : own)
        EXPECT_TRUE(run({code}).front()) << code;
}

TEST_F(microprocessor_ui_commands, a_new_name_loses_its_trailing_spaces_and_an_existing_one_asks_first)
{
    c_microprocessor_editor& e = sub_editor;
    // 112 and 122 lead to the name dialog, view 7, and 123 confirms the name typed there.
    run({112, 122});
    ASSERT_EQ(e.view, 7);
    // Two spaces shrink to an empty name, which is refused: the dialog stays and no file is
    // written.
    type_name("  ");
    run({123});
    EXPECT_EQ(e.view, 7);
    EXPECT_FALSE(user_file("data/microprocessors/.xml"));

    // Only the spaces at the end go: " abc  " becomes " abc", leading space included, and the
    // editor returns to the logic view.
    type_name(" abc  ");
    run({123});
    EXPECT_TRUE(user_file("data/microprocessors/ abc.xml"));
    EXPECT_EQ(e.view, c_microprocessor_editor::view_logic);

    // The stored name now differs from the typed one in case only, and still counts as taken. The
    // editor waits in view 6 with the shortened name pending and writes nothing.
    std::filesystem::remove(user.file("data/microprocessors/ abc.xml"));
    std::ofstream(user.file("data/microprocessors/ ABC.xml"), std::ios::binary) << "<microprocessor/>";
    run({112});
    settle();
    run({122});
    type_name(" abc  ");
    run({123});
    EXPECT_EQ(e.view, 6);
    EXPECT_EQ(std::string(e.pending_save_name.c_str()), " abc");
    EXPECT_FALSE(user_file("data/microprocessors/ abc.xml"));
}

TEST_F(microprocessor_ui_commands, loading_from_the_logic_view_opens_the_design_view_with_the_saved_design)
{
    c_microprocessor_editor& e = sub_editor;
    e.definition.name = mm_string("Saved pump");
    add_node(node_constant_number, {1.0f, 1.0f});
    run({112, 122});
    type_name("pump");
    run({123});
    ASSERT_TRUE(user_file("data/microprocessors/pump.xml"));

    // Moves the open design away from the file by a new name, a second node and a history entry,
    // so that each check after the load can fail.
    e.definition.name = mm_string("Changed");
    e.set_placing_type(type(node_add));
    click({-1.0f, -1.0f});
    ASSERT_EQ(e.history.size(), 1u);
    run({111});
    settle();
    c_ui_element_file_grid& grid = *e.interface->load_view->tab_saved->grid;
    // Stands for a click on the thumbnail, which 128 then loads; the search gives null for a path
    // the grid doesn't list.
    grid.clicked = grid.find_by_path(mm_string("data/microprocessors/pump.xml"));
    ASSERT_NE(grid.clicked, nullptr);
    run({128});
    EXPECT_EQ(e.view, c_microprocessor_editor::view_design);
    EXPECT_EQ(std::string(e.definition.name.c_str()), "Saved pump");
    EXPECT_EQ(e.definition.group.nodes.size(), 1u);
    EXPECT_TRUE(e.history.empty());
}

TEST_F(microprocessor_ui_commands, the_chooser_double_click_fills_an_empty_slot_only_once_and_never_a_full_bar)
{
    c_microprocessor_editor& e = sub_editor;
    c_ui_component_hotbar& hotbar = *e.interface->hotbar;
    const component_chooser_entry* adder = click_chooser(node_add);
    ASSERT_NE(adder, nullptr);
    // 92 takes the entry clicked last: it fills slot 0, is stored in the preferences as text and
    // becomes the type being placed, and the chooser ends up hidden.
    run({96, 92});
    EXPECT_EQ(slots_holding(adder), 1u);
    EXPECT_EQ(std::string(data.persistent.editor_preferences.microprocessor_hotbar_slots[0].c_str()), "7");
    EXPECT_EQ(e.placing_type, type(node_add));
    EXPECT_EQ(e.interface->component_chooser->shown, 0);
    run({96, 92});
    EXPECT_EQ(slots_holding(adder), 1u);

    // The slot of the type being placed stops the placing.
    hotbar.clicked_slot = hotbar.slots.get(0);
    run({94});
    EXPECT_EQ(e.placing_type, nullptr);
    // Nothing is being placed now, so the same slot starts the placing again.
    run({94});
    EXPECT_EQ(e.placing_type, type(node_add));

    // Slot 0 holds the adder, so types 21, 22 and on go one each into the rest; the count of empty
    // slots below proves that none was left out.
    for (uint32_t i = 1; i < c_ui_component_hotbar::slot_count; ++i)
    {
        click_chooser(20 + i);
        run({92});
    }
    std::vector<const component_chooser_entry*> full;
    for (const auto* slot : hotbar.slots)
        full.push_back(slot->entry);
    ASSERT_EQ(slots_holding(nullptr), 0u);
    const component_chooser_entry* extra = click_chooser(node_lua);
    run({92});
    std::vector<const component_chooser_entry*> after;
    for (const auto* slot : hotbar.slots)
        after.push_back(slot->entry);
    EXPECT_EQ(after, full);
    EXPECT_EQ(slots_holding(extra), 0u);
    EXPECT_EQ(e.placing_type, type(node_lua));
}

TEST_F(microprocessor_ui_commands, undo_and_redo_sound_only_when_they_act)
{
    c_microprocessor_editor& e = sub_editor;
    mm_audio audio;
    audio.init();
    ASSERT_NE(audio.context, nullptr);
    c_audio_manager player;
    player.audio = &audio;
    e.audio = &player;
    const auto voices = [&] {
        uint32_t n = 0;
        for (const mm_audio_source& voice : audio.voices)
            n += voice.playing != 0 ? 1 : 0;
        return n;
    };

    run({131, 132});
    EXPECT_EQ(voices(), 0u);
    e.set_placing_type(type(node_add));
    click({0.3f, 0.3f});
    run({132});
    EXPECT_EQ(voices(), 0u);
    // A node held by the mouse blocks both.
    e.dragged_node = {1, e.definition.group.nodes.get(0)};
    run({131});
    EXPECT_EQ(e.history_cursor, 1u);
    EXPECT_EQ(voices(), 0u);
    e.dragged_node = {};
    // With the node let go, the same undo moves the cursor from 1 to 0 and starts one voice.
    run({131});
    EXPECT_EQ(e.history_cursor, 0u);
    EXPECT_EQ(voices(), 1u);
    // player and audio end with this test while the editor lives on until the fixture is torn
    // down, so it must not keep the pointer.
    e.audio = nullptr;
}

TEST_F(microprocessor_ui_commands, the_script_and_drawer_buttons_follow_the_focused_node)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* constant = add_node(node_constant_number, {0.0f, 0.0f});
    e.focus_node({1, constant});
    run({136});
    EXPECT_EQ(e.view, c_microprocessor_editor::view_logic);
    EXPECT_EQ(e.interface->script_editor->script_node, nullptr);

    c_ui_component_properties_drawer& drawer = *e.properties.drawer;
    settle();
    ASSERT_EQ(drawer.shown, 1);
    // 129 flips shown at once, while the drawer's position follows over later updates.
    run({129});
    EXPECT_EQ(drawer.shown, 0);
    settle();
    EXPECT_LT(drawer.x, -0.9f * drawer.width);
    run({129});
    EXPECT_EQ(drawer.shown, 1);
    // One update after the opening the drawer is still more than half its width out, so it slides
    // in and does not jump.
    editor->ui.update(platform());
    const float start = drawer.x;
    settle();
    EXPECT_LT(start, -0.5f * drawer.width);
    EXPECT_GT(drawer.x, start);

    c_microprocessor_component_base* lua = add_node(node_lua, {3.0f, 0.0f});
    e.focus_node({1, lua});
    run({136});
    EXPECT_EQ(e.view, c_microprocessor_editor::view_script);
    EXPECT_EQ(static_cast<c_microprocessor_component_base*>(e.interface->script_editor->script_node), lua);
}

}

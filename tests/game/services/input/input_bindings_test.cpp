/*
 * Checks the default key, mouse and gamepad bindings, the lookups over them, the texts that name
 * them, their XML form and their translation. Each test builds its own c_input_bindings on the
 * localisation fixture, changes entries it finds by name, and sends the table through an in-memory
 * XML archive where the saved form matters. Many expected values are the built-in defaults
 * themselves, so a changed default has to be changed here too.
 */
#include "game/services/input/c_input_bindings.h"
#include "game/services/input/input_binding_names.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_tsv.h"

#include "engine/foundation/files/mm_user_paths.h"

#include "support/golden_file.h"
#include "support/localisation_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace
{

// The bindings' display texts come from the built-in texts, or from a translation.
class input_bindings : public test_localisation
{
protected:
    c_input_action& action(c_input_bindings& bindings, const char* name)
    {
        for (c_input_action& a : bindings.actions)
            if (a.name.equals_c_string(name))
                return a;
        // A reference has to be returned even when no name matches, so the failure is recorded and
        // entry 0 stands in. Checks that follow then look at the wrong action; the first failure,
        // with the name, is the one to read.
        ADD_FAILURE() << name;
        return bindings.actions[0];
    }

    static std::string save(c_input_bindings& bindings)
    {
        mm_xml_archive archive(true);
        // The same serialise call writes here and reads in load; the flag given to the archive's
        // constructor differs between the two.
        bindings.serialise(archive, archive.child_element(&archive, "keybindings"));
        mm_string out;
        archive.print(out, true);
        return text_of(out);
    }

    static void load(c_input_bindings& bindings, const std::string& xml)
    {
        mm_xml_archive archive(false);
        // ASSERT_TRUE leaves only this helper, not the test that called it. After a parse failure
        // the caller goes on with its bindings as they were before the load.
        ASSERT_TRUE(archive.parse(mm_string(xml.c_str()))) << xml;
        bindings.serialise(archive, archive.child_element(&archive, "keybindings"));
    }
};

} // namespace

TEST_F(input_bindings, construction_gives_every_action_its_defaults)
{
    c_input_bindings bindings;
    for (uint32_t i = 0; i < input_action_count; ++i)
    {
        EXPECT_EQ(bindings.actions[i].id, i);
        EXPECT_FALSE(bindings.actions[i].name.empty()) << i;
        EXPECT_FALSE(bindings.actions[i].display_text.empty()) << i;
    }
    // Fixes the hotkeys' place in the table: index 95 holds hotkey 48, an offset of 47, and the
    // language test below expects hotkey 7 at 54, the same offset.
    const c_input_action& hotkey_48 = bindings.actions[95];
    EXPECT_EQ(text_of(hotkey_48.name), "action_hotkey_48");
    EXPECT_EQ(text_of(hotkey_48.display_text), "Hotkey 48");
    EXPECT_EQ(hotkey_48.category, uint32_t(input_category_hotas));
    EXPECT_EQ(hotkey_48.key, input_key_none);
    EXPECT_EQ(hotkey_48.pad_index, 0);
    const c_input_action& hotkey_6 = action(bindings, "action_hotkey_6");
    EXPECT_EQ(hotkey_6.category, uint32_t(input_category_vehicle));
    EXPECT_EQ(text_of(input_key_name(hotkey_6.key)), "6");
    EXPECT_EQ(text_of(action(bindings, "action_jump").display_text), "Jump/Swim Up");
    // Pad 0 alone does not mean that something is bound: this action has a pad but no button.
    EXPECT_EQ(action(bindings, "action_photo_very_fast").pad_index, 0);
    EXPECT_EQ(action(bindings, "action_photo_very_fast").gamepad_button, input_gamepad_button_none);
    EXPECT_FALSE(action(bindings, "action_editor_flip_z").gamepad_bindable);
    EXPECT_TRUE(action(bindings, "action_axis_8").is_axis);
    EXPECT_EQ(text_of(input_category_name(input_category_vehicle_editor)), "VEHICLE EDITOR");
    EXPECT_EQ(text_of(input_category_name(input_category_any)), "");
}

TEST_F(input_bindings, lookups_take_the_first_match_in_table_order)
{
    c_input_bindings bindings;
    struct
    {
        uint32_t key, category;
        const char* found;
    } keys[] = {
        {23, input_category_character, "action_equipment_secondary"},
        {44, input_category_any, "action_up"},
        {44, input_category_vehicle_editor, "action_editor_camera_forward"},
        {input_key_none, input_category_character, "action_axis_move_x"},
        {key_f1 + 11, input_category_any, nullptr},
    };
    // Code 44 is the "w" key. Without a category it finds action_up, the earlier entry, and with
    // the editor's category the camera action. input_key_none gets no special treatment: it
    // matches the first action of the category that has no key.
    for (const auto& k : keys)
    {
        const c_input_action* found = bindings.find_by_key(k.key, k.category);
        EXPECT_EQ(found ? text_of(found->name) : "none", k.found ? k.found : "none") << k.key << " " << k.category;
    }
    EXPECT_EQ(text_of(bindings.find_by_mouse_button(1, input_category_any)->name), "action_zoom");
    EXPECT_EQ(bindings.find_by_mouse_button(1, input_category_character), nullptr);
    // Two actions share button 9 on pad 0. The category picks the photo mode one; without it the
    // entry that comes first in the table wins.
    EXPECT_EQ(text_of(bindings.find_by_gamepad(0, 9, input_category_photo_mode)->name), "action_photo_slow");
    EXPECT_EQ(text_of(bindings.find_by_gamepad(0, 9, input_category_any)->name), "action_zoom");
    // The bound is inclusive so that input_gamepad_button_none is tried too. No pad matches
    // nothing at all, unlike input_key_none, which does find an action above.
    for (uint32_t button = 0; button <= input_gamepad_button_none; ++button)
        EXPECT_EQ(bindings.find_by_gamepad(input_pad_none, button, input_category_any), nullptr) << button;
}

TEST_F(input_bindings, binding_texts_name_the_current_input)
{
    c_input_bindings bindings;
    EXPECT_EQ(text_of(action(bindings, "action_equipment_use").get_binding_text()), "lmb");
    // Names count from 1 while the stored indices count from 0: pad 0 with button 2 reads "pad 1
    // button 3" further down.
    EXPECT_EQ(text_of(action(bindings, "action_pause").get_binding_text()), "pad 1 button 8");
    EXPECT_EQ(text_of(action(bindings, "action_axis_1").get_binding_text()), "pad 1 axis 1");
    EXPECT_EQ(text_of(action(bindings, "action_emote_wheel").get_binding_text()), "unassigned");
    // The keyboard text covers the mouse as well, so action_zoom gives "rmb". It ignores the
    // gamepad: action_pause reads "unassigned" here although it has a pad button.
    EXPECT_EQ(text_of(action(bindings, "action_up").get_keyboard_text()), "w");
    EXPECT_EQ(text_of(action(bindings, "action_zoom").get_keyboard_text()), "rmb");
    EXPECT_EQ(text_of(action(bindings, "action_pause").get_keyboard_text()), "unassigned");
    EXPECT_EQ(text_of(action(bindings, "action_jump").get_gamepad_text()), "pad 1 button 1");
    EXPECT_EQ(text_of(action(bindings, "action_up").get_gamepad_text()), "unassigned");

    struct
    {
        uint32_t code;
        const char* key;
        const char* mouse;
    } names[] = {{0, "space", "lmb"}, {7, "=", "mb8"}, {8, "[", "invalid_key"}, {9, "\\", "invalid_key"},
                 {11, "`", "invalid_key"}, {104, "menu", "invalid_key"}, {105, "invalid_key", "invalid_key"},
                 {106, "invalid_key", "invalid_key"}};
    // Keys and mouse buttons number their codes separately: 7 is "=" as a key and "mb8" as a
    // button. Mouse names end at 7 and key names at 104, so 8 and 105 are the first codes without
    // a name.
    for (const auto& n : names)
    {
        EXPECT_EQ(text_of(input_key_name(n.code)), n.key) << n.code;
        EXPECT_EQ(text_of(input_mouse_button_name(n.code)), n.mouse) << n.code;
    }
    EXPECT_EQ(text_of(input_gamepad_button_name(0, 2)), "pad 1 button 3");
    EXPECT_EQ(text_of(input_gamepad_axis_name(0, 3)), "pad 1 axis 4");
    // The axis name for no pad is "None", not the "unassigned" that an action's own texts use.
    EXPECT_EQ(text_of(input_gamepad_axis_name(input_pad_none, 3)), "None");
}

TEST_F(input_bindings, the_saved_form_writes_only_what_differs_from_the_defaults)
{
    c_input_bindings bindings;
    const std::string defaults = save(bindings);
    // Elements at their defaults carry no attributes, so this text fixes the actions' names and
    // order but does not show a changed default value.
    EXPECT_EQ(defaults, test_golden("keybindings.xml", defaults));
    // 135 elements and no attribute but the declaration's two.
    EXPECT_EQ(std::count(defaults.begin(), defaults.end(), '='), 2);
    // One slash for each self-closed action element and one for the closing keybindings tag: 135 +
    // 1 = 136.
    EXPECT_EQ(std::count(defaults.begin(), defaults.end(), '/'), ptrdiff_t(input_action_count + 1));

    c_input_action& jump = action(bindings, "action_jump");
    // 'n' lies 13 after 'a', and the saved key is 35, so key_a is 22.
    jump.key = key_a + ('n' - 'a');
    c_input_action& axis = action(bindings, "action_axis_3");
    // The "none" axis is saved as an unsigned number, 4294967295, and has to come back as the same
    // value.
    axis.axis = input_axis_none;
    axis.invert = true;
    const std::string changed = save(bindings);
    EXPECT_NE(changed.find("<action_jump key=\"35\"/>"), std::string::npos) << changed;
    EXPECT_NE(changed.find("<action_axis_3 axis=\"4294967295\" invert=\"true\"/>"), std::string::npos) << changed;

    c_input_bindings read;
    load(read, changed);
    EXPECT_EQ(action(read, "action_jump").key, 35u);
    EXPECT_EQ(action(read, "action_axis_3").axis, input_axis_none);
    EXPECT_TRUE(action(read, "action_axis_3").invert);
    EXPECT_EQ(text_of(action(read, "action_axis_3").get_binding_text()), "unassigned");
    // Saving what was read compares the whole table at once, including the actions not checked one
    // by one above.
    EXPECT_EQ(save(read), changed);

    c_input_bindings defaults_read;
    load(defaults_read, defaults);
    EXPECT_EQ(save(defaults_read), defaults);

    read.reset_to_defaults();
    EXPECT_EQ(save(read), defaults);
}

TEST_F(input_bindings, reading_leaves_absent_actions_and_resets_absent_attributes)
{
    c_input_bindings bindings;
    // Three cases start away from their defaults: action_up gets no element of its own,
    // action_down gets one without attributes, and action_crouch gets one that leaves out its
    // button.
    action(bindings, "action_up").key = key_up;
    action(bindings, "action_down").key = key_down;
    action(bindings, "action_crouch").gamepad_button = 3;
    load(bindings, "<keybindings><action_down/><action_crouch key=\"x\" pad_index=\"-1\"/>"
                   "<action_crouch key=\"5\"/><Action_Up key=\"1\"/></keybindings>");
    // Names match by exact letter case, so the Action_Up element does not touch this action and
    // its edited key stays.
    EXPECT_EQ(action(bindings, "action_up").key, uint32_t(key_up));
    EXPECT_EQ(action(bindings, "action_down").key, 40u);
    // The first element counts; text that is not a number reads as 0.
    EXPECT_EQ(action(bindings, "action_crouch").key, 0u);
    EXPECT_EQ(action(bindings, "action_crouch").pad_index, -1);
    // The edited button 3 is gone: the element is present but has no such attribute, which brings
    // back the default 8.
    EXPECT_EQ(action(bindings, "action_crouch").gamepad_button, 8u);
}

TEST_F(input_bindings, refreshed_display_texts_follow_the_language)
{
    c_input_bindings bindings;
    // The stream is a temporary that closes at the end of the statement, so the whole file is on
    // disk before the import reads it.
    std::ofstream(user.file("de.tsv")) << "id\tdescription\ten\tlocal\n"
                                       << "\t\tJump/Swim Up\tSpringen\n"
                                       << "\t\tHotkey\tSchnelltaste\n";
    localisation_import_tsv(files, mm_string("de.tsv"), mm_file_root_user_data);
    // Importing a translation does not change texts the actions already hold; they stay English
    // until refresh_display_texts runs.
    EXPECT_EQ(text_of(bindings.actions[54].display_text), "Hotkey 7");
    bindings.refresh_display_texts();
    // The number is added after translating, so the one "Hotkey" row serves hotkey 7 without a row
    // of its own.
    EXPECT_EQ(text_of(bindings.actions[54].display_text), "Schnelltaste 7");
    EXPECT_EQ(text_of(action(bindings, "action_jump").display_text), "Springen");
    EXPECT_EQ(text_of(action(bindings, "action_up").display_text), "Forward");
}

/*
 * Checks how saved settings come back from "save.xml" and what is written to it, then how issue
 * ids are built and how the chosen language table is found. A save test puts text in a user
 * folder, loads it into a c_persistent_data, and checks the fields or the file read back. Loading
 * can also write: a missing, unreadable or version-4 file ends in a reset that reaches the disk
 * without a call to save. The language tests swap tables through the process's localisation state
 * and judge the outcome by the text of entry 0.
 */
#include "game/services/input/c_input_bindings.h"
#include "game/services/issue_id.h"
#include "game/services/localisation/localisation_language_files.h"
#include "game/services/settings/c_persistent_data.h"

#include "support/golden_file.h"
#include "support/kept_log.h"
#include "support/localisation_fixture.h"
#include "support/test_files.h"
#include "support/user_files.h"

#include "engine/foundation/files/mm_user_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <regex>
#include <set>
#include <string>

namespace
{
// "save.xml" goes to a fresh user folder. The key bindings are the process's one table:
// every test leaves them at their defaults.
class save_file : public test_user_files
{
protected:
    // Loading a file writes into the shared binding table, so a key changed by one test would
    // otherwise still be set when the next one compares against the defaults.
    void TearDown() override { input_get_bindings().reset_to_defaults(); }

    void put(const std::string& text) { test_write_file(in_user("save.xml"), text); }
    // A file that does not exist reads as empty text, which is how the tests show that nothing was
    // kept aside.
    std::string get(const char* name = "save.xml") { return test_read_file(in_user(name)); }

    // A version-5 file of the given root attributes and children.
    void put_v5(const std::string& attributes, const std::string& children = "")
    {
        // Version 5 is the current one, so loading keeps the given values instead of resetting
        // them. The attributes go in as raw XML, so the caller supplies the quotes and any
        // escapes.
        put("<save_data data_version=\"5\" " + attributes + ">" + children + "</save_data>");
    }
};

// Takes the length from the string itself, so a character count such as the 64 of an issue id is
// checked as stored.
std::string str(const mm_string& s)
{
    return std::string(s.c_str(), s.length);
}

// The file with its 64-character issue id replaced by "ID".
std::string without_issue_id(const std::string& text)
{
    // The id is random, so the text would differ from the golden file on every run. The pattern
    // wants exactly 64 letters or digits: an id of another length stays in place and makes the
    // comparison fail.
    return std::regex_replace(text, std::regex("issue_id=\"[A-Za-z0-9]{64}\""), "issue_id=\"ID\"");
}
} // namespace

TEST_F(save_file, a_missing_file_is_written_with_the_reset_values)
{
    c_persistent_data data;
    data.load(files);
    EXPECT_FLOAT_EQ(data.mouse_sensitivity, 0.1f);
    EXPECT_EQ(data.data_version, 5u);
    // On a new object the reset leaves only bit 2 set, which is the value 4.
    EXPECT_EQ(data.flags, 4u);
    // The keys in file order, a saved volume of 1 since an absent one reads 0, and the 135
    // bindings, each at its default and so empty.
    const std::string written = without_issue_id(get());
    EXPECT_EQ(written, test_golden("save_reset.xml", written));
    // Shows that an id of the right shape was really in the file, since "ID" appears only where
    // the pattern matched.
    EXPECT_NE(written.find("issue_id=\"ID\""), std::string::npos);
}

TEST_F(save_file, a_reset_keeps_the_other_flag_bits_and_the_editor_record_and_makes_a_new_id)
{
    c_persistent_data data;
    // Construction alone makes no id; it comes from a reset, or from loading a file whose id is
    // empty.
    EXPECT_TRUE(data.issue_id.empty());
    data.flags = 0xF3;
    data.mouse_smoothing = false;
    data.editor_preferences.paint_mode = 3;
    data.default_appearance.is_male = false;
    data.reset_to_defaults();
    // The reset clears bits 0 and 1, sets bit 2 and leaves the higher ones: 0xF3 is 1111 0011 and
    // becomes 0xF4, 1111 0100.
    EXPECT_EQ(data.flags, 0xF4u);
    EXPECT_TRUE(data.mouse_smoothing);
    // The editor record and the appearance belong to the player's work, not to the options, so
    // they survive while mouse_smoothing goes back to true.
    EXPECT_EQ(data.editor_preferences.paint_mode, 3u);
    EXPECT_FALSE(data.default_appearance.is_male);
    const std::string first = str(data.issue_id);
    EXPECT_EQ(first.size(), 64u);
    data.reset_to_defaults();
    // A second reset replaces an id that is already there, rather than filling in only an empty
    // one.
    EXPECT_NE(str(data.issue_id), first);
}

TEST_F(save_file, keys_read_with_their_absence_values_and_range_rules)
{
    // A reference into the shared table, so the last case sees the key that loading puts there.
    // Its name and default key also build that case's XML.
    const c_input_action& first = input_get_bindings().actions[0];
    struct
    {
        std::string attributes;
        std::string children;
        std::function<void(const c_persistent_data&)> check;
    } cases[] = {
        // Absent keys read their absence values, which are not always the reset ones.
        {"", "", [](const c_persistent_data& d) {
             // A reset gives a master volume of 1 and a sensitivity of 0.1, but a version-5 file
             // that lacks these keys reads 0 for both.
             EXPECT_EQ(d.volume_master, 0.0f);
             EXPECT_EQ(d.volume_voice, 1.0f);
             EXPECT_EQ(d.mouse_sensitivity, 0.0f);
             EXPECT_EQ(d.mouse_aspect, 1.0f);
             EXPECT_EQ(d.fov_third_person, 70u);
             EXPECT_EQ(d.language_file_store, 1);
             EXPECT_FALSE(d.vehicle_script_http_in_multiplayer);
             EXPECT_FALSE(d.developer_fluid_types);
         }},
        {"vehicle_script_http_in_multiplayer=\"true\"", "",
         [](const c_persistent_data& d) { EXPECT_TRUE(d.vehicle_script_http_in_multiplayer); }},
        {"developer_fluid_types=\"true\"", "", [](const c_persistent_data& d) { EXPECT_TRUE(d.developer_fluid_types); }},
        {"volume_master=\"0.25\" volume_voice=\"nan\" mouse_aspect=\"inf\"", "", [](const c_persistent_data& d) {
             // Text that is not a finite number counts as an absent key and is not clamped: "inf"
             // gives the aspect its absence value of 1, where a large finite number would give the
             // upper limit of 2.
             EXPECT_EQ(d.volume_master, 0.25f);
             EXPECT_EQ(d.volume_voice, 1.0f);
             EXPECT_EQ(d.mouse_aspect, 1.0f);
         }},
        // Volumes within 0 to 1, the mouse's sensitivity within 0 to 1 and its aspect within
        // 0.5 to 2, as the sliders hold them; what lies within is kept.
        {"volume_master=\"-1e30\" volume_sounds=\"2\" volume_environment=\"1e30\" volume_music=\"-0.5\" "
         "volume_voice=\"1.5\" mouse_sensitivity=\"2\" mouse_aspect=\"-1e30\"",
         "", [](const c_persistent_data& d) {
             // Out-of-range numbers move to the nearest limit, so exact comparison holds: -1e30
             // becomes 0 for a volume and 0.5 for the aspect.
             EXPECT_EQ(d.volume_master, 0.0f);
             EXPECT_EQ(d.volume_sounds, 1.0f);
             EXPECT_EQ(d.volume_environment, 1.0f);
             EXPECT_EQ(d.volume_music, 0.0f);
             EXPECT_EQ(d.volume_voice, 1.0f);
             EXPECT_EQ(d.mouse_sensitivity, 1.0f);
             EXPECT_EQ(d.mouse_aspect, 0.5f);
         }},
        {"volume_sounds=\"0.5\" volume_environment=\"0.75\" volume_music=\"1\" volume_voice=\"0\" "
         "mouse_sensitivity=\"-1e30\" mouse_aspect=\"2.5\"",
         "", [](const c_persistent_data& d) {
             EXPECT_EQ(d.volume_sounds, 0.5f);
             EXPECT_EQ(d.volume_environment, 0.75f);
             EXPECT_EQ(d.volume_music, 1.0f);
             EXPECT_EQ(d.volume_voice, 0.0f);
             EXPECT_EQ(d.mouse_sensitivity, 0.0f);
             EXPECT_EQ(d.mouse_aspect, 2.0f);
         }},
        {"mouse_sensitivity=\"0.37\" mouse_aspect=\"0.75\"", "", [](const c_persistent_data& d) {
             EXPECT_EQ(d.mouse_sensitivity, 0.37f);
             EXPECT_EQ(d.mouse_aspect, 0.75f);
         }},
        {"fov_first_person=\"150\" fov_first_person_vehicle=\"20\" fov_third_person=\"90\"", "",
         [](const c_persistent_data& d) {
             // Field of view is clamped too: 150 comes down to 110, 20 goes up to 60, and 90 lies
             // within the range and stays.
             EXPECT_EQ(d.fov_first_person, 110u);
             EXPECT_EQ(d.fov_first_person_vehicle, 60u);
             EXPECT_EQ(d.fov_third_person, 90u);
         }},
        {"physics_timestep=\"90\" fish_spawn_rate=\"9\"", "", [](const c_persistent_data& d) {
             // The timestep is not clamped to a neighbour: 90 falls back to 0, while 120 in the
             // next case is accepted. The spawn rate is clamped, from 9 to 3.
             EXPECT_EQ(d.physics_timestep, 0.0f);
             EXPECT_EQ(d.fish_spawn_rate, 3u);
         }},
        {"physics_timestep=\"120\"", "", [](const c_persistent_data& d) { EXPECT_EQ(d.physics_timestep, 120.0f); }},
        {"physics_timestep=\"nan\"", "", [](const c_persistent_data& d) { EXPECT_EQ(d.physics_timestep, 0.0f); }},
        // Three colours, then dark grey up to the picker's 35.
        {"", "<editor_preferences><custom_colors><c><value g=\"0\"/></c><c/><c><value a=\"7\"/></c></custom_colors>"
             "</editor_preferences>",
         [](const c_persistent_data& d) {
             const mm_queue<mm_color8>& colors = d.editor_preferences.custom_colors;
             // Stops here on a wrong size, because the lines below read entries up to index 34.
             ASSERT_EQ(colors.size(), 35u);
             EXPECT_EQ(colors.get(0).g, 0);
             // The second entry has no value element, yet it still takes its place in the list
             // with its channels at 255, so the third colour stays at index 2.
             EXPECT_EQ(colors.get(1).g, 255);
             EXPECT_EQ(colors.get(2).a, 7);
             for (uint32_t i = 3; i < 35; ++i)
             {
                 const mm_color8 c = colors.get(i);
                 EXPECT_TRUE(c.r == 62 && c.g == 61 && c.b == 59 && c.a == 255) << i;
             }
         }},
        // Ten hotbar names whatever the size says: extra ones dropped, missing ones empty.
        {"", "<editor_preferences><hotbar_slots size=\"12\">"
                 "<slot value=\"1\"/><slot value=\"2\"/><slot value=\"3\"/><slot value=\"4\"/><slot value=\"5\"/>"
                 "<slot value=\"6\"/><slot value=\"7\"/><slot value=\"8\"/><slot value=\"9\"/><slot value=\"10\"/>"
                 "<slot value=\"11\"/><slot value=\"12\"/></hotbar_slots>"
                 "<microprocessor_hotbar_slots size=\"2\"><slot value=\"a\"/><slot value=\"b\"/><slot value=\"c\"/>"
                 "</microprocessor_hotbar_slots></editor_preferences>",
         [](const c_persistent_data& d) {
             // The list declares 12 names but only ten places exist, so index 9 holds "10", and
             // "11" and "12" are dropped.
             EXPECT_EQ(str(d.editor_preferences.hotbar_slots[9]), "10");
             EXPECT_EQ(str(d.editor_preferences.microprocessor_hotbar_slots[1]), "b");
             // Here the declared size of 2 is the limit: the third slot, "c", is present in the
             // file but not read, and index 2 stays empty.
             EXPECT_EQ(str(d.editor_preferences.microprocessor_hotbar_slots[2]), "");
             EXPECT_EQ(str(d.editor_preferences.microprocessor_hotbar_slots[9]), "");
         }},
        {"", "<editor_preferences><hotbar_slots size=\"40000\"><slot value=\"x\"/></hotbar_slots>"
             "</editor_preferences>",
         [](const c_persistent_data& d) {
             // A declared size far above both the ten places and the single slot present must
             // neither write past the array nor disturb the other names.
             EXPECT_EQ(str(d.editor_preferences.hotbar_slots[0]), "x");
             EXPECT_EQ(str(d.editor_preferences.hotbar_slots[1]), "");
         }},
        // A binding read from the file.
        {"", "<keybindings><" + str(first.name) + " key=\"" + std::to_string(first.default_key + 1) + "\"/></keybindings>",
         [&first](const c_persistent_data&) { EXPECT_EQ(first.key, first.default_key + 1); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes + c.children);
        put_v5(c.attributes, c.children);
        // A new object for each case, so no field carries over from the one before. The key
        // bindings are not part of it, and the case that changes one comes last.
        c_persistent_data data;
        data.load(files);
        c.check(data);
    }
}

TEST_F(save_file, a_file_without_custom_colours_settles_on_its_first_save)
{
    // No file, and a file without the editor's element: the first save writes the picker's
    // colours, and the next writes the same.
    for (const bool has_file : {false, true})
    {
        SCOPED_TRACE(has_file);
        // The second pass must not start from the file the first one wrote. On the first pass
        // there is nothing to remove, and the failed call is ignored.
        std::remove(in_user("save.xml").c_str());
        if (has_file)
            put_v5("issue_id=\"abc\"");
        c_persistent_data data;
        data.load(files);
        // The colours are filled up during loading, in both passes, before anything is saved
        // explicitly.
        EXPECT_EQ(data.editor_preferences.custom_colors.size(), 35u);
        ASSERT_TRUE(data.save(files));
        const std::string first = get();
        EXPECT_NE(first.find("<custom_colors>"), std::string::npos) << first;
        c_persistent_data again;
        again.load(files);
        ASSERT_TRUE(again.save(files));
        // Compares the whole text, so any value that changes between a save and the next load
        // shows up, the issue id included.
        EXPECT_EQ(get(), first);
    }
}

TEST_F(save_file, a_version_4_file_keeps_only_what_a_reset_keeps_and_is_written_at_version_5)
{
    // The values in this file all differ from the reset ones, so each check can tell a kept value
    // from a reset one: the sensitivity goes from 0.5 to 0.1, and the field of view from 80 to 70.
    const c_input_action& first = input_get_bindings().actions[0];
    put("<save_data data_version=\"4\" mouse_sensitivity=\"0.5\" volume_master=\"0.25\" fov_third_person=\"80\">"
        "<editor_preferences show_centre_of_mass=\"true\"><hotbar_slots size=\"1\"><slot value=\"seat\"/>"
        "</hotbar_slots></editor_preferences>"
        "<keybindings><" + str(first.name) + " key=\"" + std::to_string(first.default_key + 1) + "\"/></keybindings>"
        "<default_appearance is_male=\"false\" hair_mesh=\"7\"/></save_data>");
    c_persistent_data data;
    data.load(files);
    EXPECT_FLOAT_EQ(data.mouse_sensitivity, 0.1f);
    EXPECT_EQ(data.volume_master, 1.0f);
    EXPECT_EQ(data.fov_third_person, 70u);
    EXPECT_EQ(data.data_version, 5u);
    EXPECT_TRUE(data.editor_preferences.show_centre_of_mass);
    EXPECT_EQ(str(data.editor_preferences.hotbar_slots[0]), "seat");
    // The kept editor record had no custom colours, so it is filled up to 35 like that of a
    // version-5 file.
    EXPECT_EQ(data.editor_preferences.custom_colors.size(), 35u);
    EXPECT_FALSE(data.default_appearance.is_male);
    EXPECT_EQ(data.default_appearance.hair_mesh, 7);
    // The file asked for the default key plus one, so bindings are among the things an old version
    // loses.
    EXPECT_EQ(first.key, first.default_key);

    // No save was called: loading the old version has already replaced the file, so the next load
    // finds version 5 and keeps its values.
    const std::string written = get();
    EXPECT_NE(written.find("data_version=\"5\""), std::string::npos) << written;
    EXPECT_NE(written.find("mouse_sensitivity=\"0.1\""), std::string::npos) << written;
    EXPECT_NE(written.find("show_centre_of_mass=\"true\""), std::string::npos) << written;
    EXPECT_NE(written.find("hair_mesh=\"7\""), std::string::npos) << written;
}

TEST_F(save_file, an_empty_issue_id_gets_a_new_one_that_the_next_save_writes_and_loads_keep)
{
    put_v5("issue_id=\"\"");
    c_persistent_data data;
    data.load(files);
    const std::string id = str(data.issue_id);
    ASSERT_EQ(id.size(), 64u);
    // Loading a current file does not write it back, so the new id exists only in memory until the
    // save below.
    EXPECT_EQ(get().find(id), std::string::npos);

    ASSERT_TRUE(data.save(files));
    EXPECT_NE(get().find("issue_id=\"" + id + "\""), std::string::npos);
    c_persistent_data later;
    later.load(files);
    EXPECT_EQ(str(later.issue_id), id);
    // A saved volume of 0 is left out: an absent one reads 0.
    later.volume_music = 0.0f;
    // A full volume has to be written out, as leaving it out would bring it back as silence.
    later.volume_sounds = 1.0f;
    ASSERT_TRUE(later.save(files));
    EXPECT_EQ(get().find("volume_music"), std::string::npos);
    EXPECT_NE(get().find("volume_sounds=\"1\""), std::string::npos);
}

TEST_F(save_file, a_file_that_is_no_xml_is_kept_aside_and_logged_before_the_reset_is_written)
{
    // An earlier file of that name must be replaced by the newly damaged one, not block it.
    test_write_file(in_user("save.xml.bad"), "an older damaged file");
    // The root element is never closed, so parsing fails. Its volume of 0.5 must not be picked up
    // from the broken text, and the check below expects the reset value of 1.
    const std::string damaged = "<save_data issue_id=\"mine\" volume_master=\"0.5\"";
    put(damaged);
    test_kept_log log;
    c_persistent_data data;
    data.load(files);
    EXPECT_EQ(get("save.xml.bad"), damaged);
    EXPECT_EQ(log.count("\"save.xml\" is not readable XML; kept as \"save.xml.bad\""), 1u);
    EXPECT_EQ(data.volume_master, 1.0f);
    EXPECT_NE(get().find("data_version=\"5\""), std::string::npos);

    // A whole file is read and leaves nothing aside.
    std::remove(in_user("save.xml.bad").c_str());
    put_v5("issue_id=\"abc\"");
    c_persistent_data read;
    read.load(files);
    // A nonempty id is kept as it is, even one that is not 64 characters long.
    EXPECT_EQ(str(read.issue_id), "abc");
    EXPECT_EQ(get("save.xml.bad"), "");
    // Still the one line from the damaged file: the good load added nothing to the log.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(issue_id, sixty_three_random_characters_of_the_alphabet_and_their_check_character)
{
    const std::string alphabet = issue_id_alphabet;
    std::set<std::string> ids;
    std::set<char> seen;
    for (int i = 0; i < 200; ++i)
    {
        const std::string id = str(generate_issue_id());
        ASSERT_EQ(id.size(), 64u);
        for (char c : id)
            ASSERT_NE(alphabet.find(c), std::string::npos) << id;
        // The last character is computed from the 63 before it, so an id can be checked without
        // any other data.
        EXPECT_EQ(id[63], issue_id_check_character(id.c_str())) << id;
        // Leaves out the check character, so that only random draws count: 200 ids of 63
        // characters make 12,600.
        seen.insert(id.begin(), id.end() - 1);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 200u);
    // 12,600 draws reach every one of the 62 characters, the last ones too.
    EXPECT_EQ(seen.size(), 62u);

    // The check weighs each position by its place, so swapped characters change it.
    std::string body(63, 'a');
    // 'a' is position 0 in the alphabet and adds nothing to the sum at any place, so the other
    // characters can be tested one at a time.
    EXPECT_EQ(issue_id_check_character(body.c_str()), 'a');
    body[0] = 'b';
    // 'b' is position 1, at place 1: 1 x 1 = 1, which is 'b' again.
    EXPECT_EQ(issue_id_check_character(body.c_str()), 'b');
    body[0] = 'a';
    body[1] = 'b';
    // The same 'b' at place 2 gives 1 x 2 = 2, which is 'c'.
    EXPECT_EQ(issue_id_check_character(body.c_str()), 'c');
    body[62] = '9';
    // Position 61 at place 63 and 1 at place 2: (3843 + 2) mod 62 = 1.
    EXPECT_EQ(issue_id_check_character(body.c_str()), 'b');
}

namespace
{
// Writes small translation tables of one row each, so that the text of entry 0 tells which table,
// if any, was loaded.
class language_file : public test_localisation
{
protected:
    std::string english_0() { return localisation_get_table().entries[0].english; }
    void SetUp() override
    {
        // The base class has to be set up first, because put_table reads entry 0 of the table and
        // writes below the user folder.
        test_localisation::SetUp();
        put_table(user.file("data/languages/pl.tsv"), "Nowa gra");
    }
    void put_table(const std::string& path, const char* text)
    {
        // The id and description columns stay empty, so the English text is what ties the row to
        // entry 0.
        test_write_file(path, "id\tdescription\ten\tlocal\n\t\t" + english_0() + "\t" + text + "\n");
    }
};
} // namespace

TEST_F(language_file, the_chosen_table_is_loaded_only_from_inside_its_store)
{
    put_table(user.file("data/languages/de.tsv"), "Neues Spiel");
    put_table(data.file("rom/lang/fr.tsv"), "Nouvelle partie");
    put_table(user.file("item/language.tsv"), "Nuova partita");
    // The full path without its ending, as names in the settings carry no ".tsv"; the loader adds
    // it.
    const std::string outside = user.file("item/language");
    struct
    {
        std::string name;
        // 260 is 256 + 4, so a store cut down to one byte would turn into 4 and find the German
        // table. The case expects English, so the whole number has to be checked.
        int32_t store;
        const char* text;
    } cases[] = {
        {"data/languages/de", 4, "Neues Spiel"},
        {"lang/fr", 1, "Nouvelle partie"},
        // A workshop item's folder is used as given.
        {outside, 3, "Nuova partita"},
        {"", 4, "New Game"},
        {"data/languages/none", 4, "New Game"},
        // Paths that would leave their root, and stores that name none.
        {outside, 2, "New Game"},
        {"../user/item/language", 1, "New Game"},
        {"data/../../" + outside, 4, "New Game"},
        {"data/languages/de", 260, "New Game"},
        {"data/languages/de", -1, "New Game"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name + " in store " + std::to_string(c.store));
        // Another language first, so that each case shows its own outcome.
        localisation_load_language(files, mm_string("data/languages/pl"), mm_file_root_user_data);
        ASSERT_EQ(text_of(localisation_get_text(0)), "Nowa gra");
        c_persistent_data settings;
        settings.language_file_name.assign_c_string(c.name.c_str());
        settings.language_file_store = c.store;
        settings.load_language_file(files);
        // A refused or missing table falls back to English; the Polish one loaded just before does
        // not stay in use.
        EXPECT_EQ(text_of(localisation_get_text(0)), c.text);
    }
}

/*
 * Takes a career record through a new game, through XML and binary and back, and through saves
 * with values missing. Writing and reading share one serialise call, and the document's mode
 * decides the direction. The game rules are one process-wide record that travels inside the
 * career's document, so reading a career also changes them. The tests therefore reset the rules
 * before steps whose result must come from the document alone.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "game/services/c_application_data.h"
#include "game/services/c_game_data.h"
#include "game/services/game_rules/game_settings.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::vector<std::string> texts_of(const mm_queue<mm_string>& list)
{
    std::vector<std::string> out;
    for (const mm_string& s : list)
        out.push_back(text_of(s));
    return out;
}

std::string write_xml(c_game_data& record)
{
    mm_document doc(mm_document_xml, 1);
    doc.serialise_child(doc.archive, "game_data", record, false);
    mm_string out;
    doc.to_string(out, true);
    return text_of(out);
}

// A failed ASSERT returns only from this helper, so the calling test goes on with the record as it
// was.
void read_xml(const std::string& xml, c_game_data& record)
{
    mm_document doc(mm_document_xml, 0);
    ASSERT_TRUE(doc.from_string(mm_string(xml.c_str()))) << xml;
    doc.serialise_child(doc.archive, "game_data", record);
}

// Compared as a whole list, so the order counts as well as the names.
const std::vector<std::string> starter_components = {
    "01_block",      "01_block_weight", "02_wedge",       "03_pyramid",   "04_invpyramid", "window_large_angle",
    "window_corner", "seat",            "button_toggle", "rudder_surface", "ladder_small", "engine",
    "propeller",
};

} // namespace

TEST(game_data, a_new_game_starts_at_the_fixed_clock_with_the_starter_unlocks)
{
    game_settings& rules = game_settings_get();
    rules.reset(false);
    // Must follow the reset, which would put the starting currency back to its own value. This
    // preset is where the 15000 expected further down comes from.
    rules.difficulty_settings = game_settings_get_difficulty_preset(1);

    c_application_data application;
    // A new game takes its active playlists from this list, in this order, in place of those the
    // career had.
    application.new_game_playlists.push_back({mm_string("data/missions/default_ai")});
    application.new_game_playlists.push_back({mm_string("my_addon")});

    c_game_data career;
    // A career that was played: the reset must clear all of it.
    career.player_pos = {5, 6, 7};
    career.minute = 3;
    career.year = 2040;
    career.mission_difficulty = 3;
    career.total_loot_found = 9;
    career.is_create_character = true;
    career.rogue_mode_save.assign_c_string("run");
    career.unlocked_components.push_back(mm_string("radar"));
    career.unlocked_research.push_back(4);
    career.missions.push_back(mm_string("rescue"));
    career.active_playlists.push_back(mm_string("old"));
    career.research_points = 40;
    career.character_visual_data.is_male = false;
    career.character_visual_data.hat_mesh = 5;
    career.reset_for_new_game(application);

    EXPECT_EQ(career.minute, 55);
    EXPECT_EQ(career.hour, 11);
    EXPECT_EQ(career.day, 0);
    EXPECT_EQ(career.month, 5);
    EXPECT_EQ(career.year, 2032u);
    EXPECT_EQ(career.player_pos.x, 0.0);
    EXPECT_EQ(career.player_pos.y, 8.0);
    EXPECT_EQ(career.player_pos.z, 0.0);
    EXPECT_EQ(career.mission_difficulty, 1u);
    EXPECT_EQ(career.total_loot_found, 0);
    EXPECT_FALSE(career.is_create_character);
    EXPECT_EQ(text_of(career.rogue_mode_save), "");
    EXPECT_EQ(texts_of(career.unlocked_components), starter_components);
    EXPECT_TRUE(career.unlocked_research.empty());
    EXPECT_TRUE(career.missions.empty());
    EXPECT_EQ(texts_of(career.active_playlists), (std::vector<std::string>{"data/missions/default_ai", "my_addon"}));
    EXPECT_EQ(career.currency, 15000);
    EXPECT_EQ(career.research_points, 5);
    EXPECT_TRUE(career.character_visual_data.is_male);
    EXPECT_EQ(career.character_visual_data.hair_mesh, 1);
    EXPECT_EQ(career.character_visual_data.hat_mesh, 0);

    // Names are lowered before they are compared, so this is the starter "engine" again and the
    // list stays at 13 entries.
    career.unlock_component(mm_string("Engine"));
    EXPECT_EQ(career.unlocked_components.size(), 13u);
    EXPECT_TRUE(career.is_component_unlocked(mm_string("PROPELLER")));
    // Whole names are compared: owning "propeller" does not unlock a part whose name merely begins
    // with it.
    EXPECT_FALSE(career.is_component_unlocked(mm_string("propeller_large")));
    career.unlock_component(mm_string("Radar_Small"));
    EXPECT_EQ(text_of(*career.unlocked_components.back()), "radar_small");
    // Entries are compared in lower case too, whatever a save put there.
    career.unlocked_components.push_back(mm_string("Winch"));
    EXPECT_TRUE(career.is_component_unlocked(mm_string("winch")));
}

TEST(game_data, the_record_goes_xml_to_binary_to_xml_unchanged)
{
    game_settings& rules = game_settings_get();
    rules.reset(false);
    rules.difficulty_settings = game_settings_get_difficulty_preset(2);
    rules.game_mode_settings = game_settings_get_game_mode_preset(2, true);

    c_game_data career;
    c_application_data application;
    career.reset_for_new_game(application);
    // These fractions are exact in binary, so a trip through decimal text can give back the very
    // same numbers.
    career.player_pos = {-1500.25, 12.5, 30000.0};
    career.mission_difficulty = 0; // at its absence value, not the constructor's
    career.day = 17;
    career.weather = 3;
    career.total_playtime = 86400;
    career.total_missions_completed = 4;
    career.total_missions_failed = 1;
    career.rogue_mode_save.assign_c_string("run_2");
    career.active_playlists.push_back(mm_string("data/missions/default_ai"));
    career.unlocked_research.push_back(0);
    career.unlocked_research.push_back(12);
    career.currency = -250;
    // An absent value reads as 5, so a 0 has to be written out to survive.
    career.research_points = 0;
    career.missions.push_back(mm_string("rescue"));
    career.is_create_character = true;
    career.character_visual_data.color_skin = {141, 85, 36, 255};
    const std::string xml = write_xml(career);

    // Read into a record and rules that hold other values.
    rules.reset(false);
    c_game_data loaded;
    read_xml(xml, loaded);
    EXPECT_EQ(loaded.mission_difficulty, 0u);
    EXPECT_EQ(loaded.currency, -250);
    // The reset just before turned the rules back, so this value can only have come from the XML.
    EXPECT_TRUE(rules.difficulty_settings.megalodon);
    EXPECT_EQ(text_of(rules.game_mode_settings.base_island), "data/tiles/island_43_multiplayer_base.xml");

    mm_document binary(mm_document_binary, 1);
    loaded.serialise(binary, nullptr);
    mm_byte_buffer bytes;
    binary.to_buffer(bytes);

    // Resets the rules again, since those left by the XML would otherwise make the last comparison
    // pass even if the binary form did not carry them.
    rules.reset(false);
    c_game_data from_binary;
    mm_document reader(mm_document_binary, 0);
    reader.from_buffer(bytes);
    from_binary.serialise(reader, nullptr);
    EXPECT_FALSE(reader.failed());
    // The text holds the rules in force as well as the career, so one comparison covers both.
    EXPECT_EQ(write_xml(from_binary), xml);

    // A stream cut anywhere fails, does not crash and leaves the rules in force alone.
    rules.reset(false);
    // From an empty stream to one that lacks only its last byte. Even in that last case nearly all
    // has been read, yet the rules must still show their reset values, such as a starting currency
    // of 30000.
    for (uint32_t size : {0u, 1u, 25u, bytes.size / 2, bytes.size - 1})
    {
        mm_byte_buffer cut;
        cut.resize(size);
        std::copy(bytes.data, bytes.data + size, cut.data);
        mm_document short_reader(mm_document_binary, 0);
        short_reader.from_buffer(cut);
        c_game_data partial;
        partial.serialise(short_reader, nullptr);
        EXPECT_TRUE(short_reader.failed()) << size;
        EXPECT_EQ(rules.difficulty_settings.starting_currency, 30000u) << size;
        EXPECT_EQ(text_of(rules.game_mode_settings.base_island), "data/tiles/island12.xml") << size;
    }
}

TEST(game_data, absent_values_read_as_the_saved_forms_and_lists_are_replaced)
{
    // Holds values the document does not mention, to show that reading overwrites them instead of
    // keeping them.
    c_game_data career;
    career.unlocked_components.push_back(mm_string("old_part"));
    career.missions.push_back(mm_string("old_mission"));
    career.unlocked_research.push_back(9);
    career.research_points = 77;
    read_xml("<game_data minute=\"3\"><unlocked_components><component_name value=\"engine\"/></unlocked_components>"
             "</game_data>",
             career);
    // Neither the 77 held before nor zero: an absent value has its own meaning for each field, and
    // here that is 5. The mission difficulty reads as 0, although a new game sets it to 1.
    EXPECT_EQ(career.research_points, 5);
    EXPECT_EQ(career.mission_difficulty, 0u);
    EXPECT_EQ(career.minute, 3);
    EXPECT_EQ(career.hour, 0);
    EXPECT_EQ(career.year, 0u);
    EXPECT_EQ(career.player_pos.y, 0.0);
    EXPECT_EQ(texts_of(career.unlocked_components), (std::vector<std::string>{"engine"}));
    // A list missing from the document is emptied just like one that is present is replaced.
    EXPECT_TRUE(career.missions.empty());
    EXPECT_TRUE(career.unlocked_research.empty());
}

TEST(game_data, the_games_own_addons_are_saved_relative_to_their_root_and_read_back_under_this_machines)
{
    mm_string own;
    ASSERT_TRUE(file_resolve_path(mm_file_root_rom, mm_string("data/missions/rescue_at_sea"), own));
    mm_string root;
    ASSERT_TRUE(file_resolve_path(mm_file_root_rom, mm_string("data"), root));
    c_game_data career;
    // One folder under the game's own root, given as a full path, one relative folder and one full
    // path elsewhere.
    for (const char* folder : {own.c_str(), "data/missions/mine", "/srv/workshop/123/playlist"})
        career.active_playlists.push_back(mm_string(folder));
    const std::string xml = write_xml(career);
    // The store mark is what tells this entry from the player's relative folder below, as both are
    // written starting with data/missions. Without it the reader could not know which one to put
    // back under the game's root.
    EXPECT_NE(xml.find("<playlist_name value=\"data/missions/rescue_at_sea\" store=\"1\"/>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find(root.c_str()), std::string::npos) << "the machine's folder is in the save";
    // The player's own and a workshop item's folders are written as they are held.
    EXPECT_NE(xml.find("<playlist_name value=\"data/missions/mine\"/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<playlist_name value=\"/srv/workshop/123/playlist\"/>"), std::string::npos) << xml;

    c_game_data loaded;
    read_xml(xml, loaded);
    // The marked entry has become a full path again, equal to the one resolved at the start.
    EXPECT_EQ(texts_of(loaded.active_playlists), texts_of(career.active_playlists));
}

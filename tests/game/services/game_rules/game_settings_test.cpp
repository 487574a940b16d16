/*
 * Tests the two parts of the game rules, difficulty and game mode, with the season flags beside
 * them. A field can get its value in three ways that do not agree: from the constructor or a
 * reset, from a key absent in XML, and from a preset. Much of the file pins down where these
 * differ. XML leaves out what equals its absence value, while the binary form has a fixed layout.
 * The helpers are templates so that both parts pass through the same steps.
 */
#include "game/services/game_rules/game_settings.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Mode 1 writes and mode 0 reads, here and in the helpers below. The part becomes an element named
// "part", which is the name the expected texts begin with.
template <class part_t>
std::string write_xml(part_t& part)
{
    mm_document doc(mm_document_xml, 1);
    doc.serialise_child(doc.archive, "part", part, false);
    return xml_of(doc);
}

template <class part_t>
void read_xml(const char* xml, part_t& part)
{
    mm_document doc(mm_document_xml, 0);
    ASSERT_TRUE(doc.from_string(mm_string(xml))) << xml;
    doc.serialise_child(doc.archive, "part", part);
}

// The part is serialised straight into the document with no parent node, so the bytes hold its
// fields and nothing around them. That lets a test count them exactly.
template <class part_t>
std::vector<uint8_t> write_binary(part_t& part)
{
    mm_document doc(mm_document_binary, 1);
    part.serialise(doc, nullptr);
    return bytes_of(doc);
}

template <class part_t>
void read_binary(const std::vector<uint8_t>& bytes, part_t& part)
{
    mm_document doc(mm_document_binary, 0);
    doc.from_buffer(buffer_of(bytes));
    part.serialise(doc, nullptr);
    // Fails if the reader asks for more bytes than the writer produced.
    EXPECT_FALSE(doc.failed());
}

// Writes the expected attributes, and what is read from them writes them again.
template <class part_t>
void expect_xml_both_ways(part_t& part, const std::string& expected)
{
    // Comparing texts spares the parts an equality operator. The second record starts from its
    // constructor's values, so a key that is written but not read back shows up as a difference.
    const std::string xml = write_xml(part);
    EXPECT_EQ(xml, expected);
    part_t back;
    read_xml(xml.c_str(), back);
    EXPECT_EQ(write_xml(back), xml);
}

// The date the injected source gives.
int64_t fixed_date = 0;
// The reset takes a function without arguments, so the date reaches it through the variable above,
// which must be set before the call.
int64_t fixed_date_source()
{
    return fixed_date;
}

// Seconds since 1970 of a UTC date and time.
int64_t utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    std::tm date{};
    // The tm structure counts years from 1900 and months from 0, so October 2031 is stored as 131
    // and 9.
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = hour;
    date.tm_min = minute;
    date.tm_sec = second;
    // Unlike mktime, timegm reads the fields as UTC, so the time zone of the machine does not
    // shift the dates.
    return int64_t(timegm(&date));
}

} // namespace

TEST(game_settings, the_season_flags_follow_the_utc_date)
{
    struct case_t
    {
        int64_t when;
        uint8_t flags;
    };
    // Flag 1 holds from the start of 24 October to the last second of 1 November, flag 2 from the
    // start of 8 December to the last second of the year. The cases one second apart pin the
    // edges; 7 December at 23:59:59 still gives 0.
    const case_t cases[] = {
        {utc(2031, 10, 31), 1},
        {utc(2031, 11, 2), 0},
        {utc(2031, 12, 8), 2},
        {utc(2031, 12, 7, 23, 59, 59), 0},
        {utc(2031, 10, 23, 23, 59, 59), 0},
        {utc(2031, 10, 24), 1},
        {utc(2031, 11, 1, 23, 59, 59), 1},
        {utc(2031, 12, 31, 23, 59, 59), 2},
        {utc(2032, 1, 1), 0},
        {utc(2032, 6, 15), 0},
    };
    game_settings settings;
    for (const case_t& c : cases)
    {
        fixed_date = c.when;
        // Filled with ones, so that a result of 0 shows the flags were assigned and not merely
        // left alone.
        settings.season_flags = 0xFF;
        settings.reset(true, fixed_date_source);
        EXPECT_EQ(settings.season_flags, c.flags) << c.when;
    }
    // Without recomputing, the flags stay.
    settings.season_flags = 2;
    settings.difficulty_settings.starting_currency = 1;
    settings.game_mode_settings.base_island.assign_c_string("elsewhere.xml");
    // The source still gives the last date of the table, in June, which would yield 0. The 2
    // therefore survives only because the first argument is false, while both parts are reset
    // regardless.
    settings.reset(false, fixed_date_source);
    EXPECT_EQ(settings.season_flags, 2);
    EXPECT_EQ(settings.difficulty_settings.starting_currency, 30000u);
    EXPECT_EQ(text_of(settings.game_mode_settings.base_island), "data/tiles/island12.xml");
    // The process-wide record is one record, and its accessors reach into it.
    EXPECT_EQ(&game_settings_get_difficulty_settings(), &game_settings_get().difficulty_settings);
    EXPECT_EQ(&game_settings_get_game_mode_settings(), &game_settings_get().game_mode_settings);
}

TEST(game_settings, both_parts_write_their_keys_in_order_and_read_them_back)
{
    // Every field away from its absence value.
    game_settings::game_mode mode;
    mode.day_night_length = 45;
    mode.sunrise = 0.2f;
    mode.sunset = 0.8f;
    mode.infinite_money = mode.creative_menu = mode.unlock_all_islands = true;
    mode.base_island.assign_c_string("data/tiles/island_15.xml");
    mode.infinite_batteries = mode.infinite_fuel = true;
    // This field and the others set to false are true when their key is absent, so false is the
    // value that has to be written.
    mode.engine_overheating = false;
    mode.ceasefire = mode.infinite_ammo = mode.no_clip = mode.dev_goto = mode.cleanup_vehicle = true;
    mode.clear_fow = true;
    mode.vehicle_spawning = mode.photo_mode = mode.respawning = mode.host_lock = false;
    mode.despawn_on_leave = true;
    mode.unlock_all_components = false;
    mode.override_weather = mode.override_time = mode.override_wind = true;
    expect_xml_both_ways(mode, "<part day_night_length=\"45\" sunrise=\"0.2\" sunset=\"0.8\" infinite_money=\"true\" "
                        "creative_menu=\"true\" base_island=\"data/tiles/island_15.xml\" unlock_all_islands=\"true\" "
                        "infinite_batteries=\"true\" infinite_fuel=\"true\" engine_overheating=\"false\" "
                        "ceasefire=\"true\" infinite_ammo=\"true\" no_clip=\"true\" dev_goto=\"true\" "
                        "cleanup_vehicle=\"true\" clear_fow=\"true\" vehicle_spawning=\"false\" "
                        "photo_mode=\"false\" respawning=\"false\" host_lock=\"false\" despawn_on_leave=\"true\" "
                        "unlock_all_components=\"false\" override_weather=\"true\" override_time=\"true\" "
                        "override_wind=\"true\"/>");

    game_settings::difficulty level;
    level.third_person = level.third_person_vehicle = false;
    level.vehicle_damage = level.player_damage = level.npc_damage = level.sharks = true;
    level.starting_currency = 123;
    level.fast_travel = level.teleport_vehicle = false;
    level.rogue_mode = level.auto_refuel = true;
    level.megalodon = false; // differs from sharks
    level.lightning = true;
    level.map_show_players = level.map_show_vehicles = level.show_3d_waypoints = level.show_name_plates = false;
    // Megalodon appears here only because it differs from sharks; with both true it would be left
    // out.
    expect_xml_both_ways(level, "<part third_person=\"false\" third_person_vehicle=\"false\" vehicle_damage=\"true\" "
                         "player_damage=\"true\" npc_damage=\"true\" sharks=\"true\" starting_currency=\"123\" "
                         "fast_travel=\"false\" teleport_vehicle=\"false\" rogue_mode=\"true\" auto_refuel=\"true\" "
                         "megalodon=\"false\" lightning=\"true\" map_show_players=\"false\" "
                         "map_show_vehicles=\"false\" show_3d_waypoints=\"false\" show_name_plates=\"false\"/>");
}

TEST(game_settings, absent_keys_read_their_absence_values)
{
    // Not the constructor's 60 and 0.791.
    game_settings::game_mode mode;
    // One key is present, to show that it is taken while its neighbours fall to their absence
    // values of 30 and 0.79.
    read_xml("<part sunrise=\"0.3\"/>", mode);
    EXPECT_EQ(mode.day_night_length, 30u);
    EXPECT_EQ(mode.sunset, 0.79f);
    EXPECT_EQ(mode.sunrise, 0.3f);
    EXPECT_EQ(text_of(mode.base_island), "data/tiles/island12.xml");
    // A fresh record writes the two values that differ from their absence values.
    game_settings::game_mode fresh;
    // These two must be written even by an untouched record: left out, they would come back as 30
    // and 0.79 instead of 60 and 0.791.
    EXPECT_EQ(write_xml(fresh), "<part day_night_length=\"60\" sunset=\"0.791\"/>");

    struct case_t
    {
        const char* xml;
        bool sharks, megalodon;
    };
    // An absent megalodon takes the value of sharks, and a present one wins over it in either
    // direction.
    const case_t cases[] = {
        {"<part sharks=\"true\"/>", true, true},
        {"<part sharks=\"true\" megalodon=\"false\"/>", true, false},
        {"<part megalodon=\"true\"/>", false, true},
        {"<part/>", false, false},
    };
    for (const case_t& c : cases)
    {
        game_settings::difficulty level;
        // Starts from the opposite of the expected value, so the case cannot pass without the
        // field being assigned.
        level.megalodon = !c.megalodon;
        read_xml(c.xml, level);
        EXPECT_EQ(level.sharks, c.sharks) << c.xml;
        EXPECT_EQ(level.megalodon, c.megalodon) << c.xml;
        // An absent starting currency reads as 20000, not as the 30000 that a reset gives.
        EXPECT_EQ(level.starting_currency, 20000u) << c.xml;
        EXPECT_TRUE(level.map_show_players) << c.xml;
    }
    // Writing leaves megalodon out while it follows sharks.
    game_settings::difficulty both;
    // Equal values need no key, because the reader copies sharks; a saved file therefore still
    // gives both as true.
    both.sharks = both.megalodon = true;
    EXPECT_EQ(write_xml(both).find("megalodon"), std::string::npos);
}

TEST(game_settings, the_binary_form_carries_every_field_but_never_the_second_island)
{
    // At their absence values the fields are written all the same.
    game_settings::game_mode mode;
    mode.day_night_length = 30;
    mode.sunset = 0.79f;
    // A value found nowhere else, so a search of the bytes can tell whether the field was sent.
    mode.second_base_island.assign_c_string("data/tiles/somewhere_else.xml");
    std::vector<uint8_t> bytes = write_binary(mode);
    const uint32_t island = uint32_t(std::string("data/tiles/island12.xml").size());
    // Three 4-byte numbers, 21 switches, the base island as a u16 count and its bytes.
    EXPECT_EQ(bytes.size(), 12u + 21u + 2u + island);
    std::string as_text(bytes.begin(), bytes.end());
    EXPECT_EQ(as_text.find("somewhere_else"), std::string::npos);
    // The day length comes first with its low byte in front, so 30 fits in the first byte.
    EXPECT_EQ(bytes[0], 30);

    game_settings::game_mode received;
    // Set against the sender's value: since the binary form skips nothing, the false must arrive
    // and replace it.
    received.infinite_ammo = true;
    read_binary(bytes, received);
    EXPECT_EQ(received.day_night_length, 30u);
    EXPECT_EQ(received.sunset, 0.79f);
    EXPECT_FALSE(received.infinite_ammo);
    // The receiver keeps its own constructor's value, so the second island of the sender does not
    // reach it.
    EXPECT_EQ(text_of(received.second_base_island), "data/tiles/arid_island_5_14.xml");

    // Sixteen switches and the money; megalodon travels on its own.
    game_settings::difficulty level;
    level.sharks = true;
    // The pair that tells the two forms apart: if the binary form let megalodon follow sharks, it
    // would arrive as true.
    level.megalodon = false;
    level.starting_currency = 20000;
    bytes = write_binary(level);
    EXPECT_EQ(bytes.size(), 16u + 4u);
    game_settings::difficulty level_back;
    level_back.megalodon = true;
    read_binary(bytes, level_back);
    EXPECT_TRUE(level_back.sharks);
    EXPECT_FALSE(level_back.megalodon);
    EXPECT_EQ(level_back.starting_currency, 20000u);
}

TEST(game_settings, the_presets_differ_from_the_reset_as_listed)
{
    const game_settings::difficulty& career = game_settings_get_difficulty_preset(0);
    EXPECT_FALSE(career.third_person);
    EXPECT_TRUE(career.sharks);
    EXPECT_FALSE(career.megalodon);
    EXPECT_FALSE(career.map_show_players);
    EXPECT_EQ(career.starting_currency, 20000u);
    EXPECT_EQ(game_settings_get_difficulty_preset(1).starting_currency, 15000u);
    EXPECT_TRUE(game_settings_get_difficulty_preset(1).map_show_vehicles);
    EXPECT_TRUE(game_settings_get_difficulty_preset(2).megalodon);
    EXPECT_TRUE(game_settings_get_difficulty_preset(2).teleport_vehicle);
    EXPECT_FALSE(game_settings_get_difficulty_preset(2).rogue_mode);
    // An index past the last preset gives the first one, the very same object and not a copy.
    EXPECT_EQ(&game_settings_get_difficulty_preset(7), &career);

    // The second argument makes a visible difference further down for preset 2, where it selects
    // other base islands.
    const game_settings::game_mode& mode0 = game_settings_get_game_mode_preset(0, false);
    EXPECT_EQ(mode0.day_night_length, 80u);
    EXPECT_TRUE(mode0.clear_fow);
    EXPECT_FALSE(mode0.respawning);
    EXPECT_TRUE(mode0.unlock_all_components);
    const game_settings::game_mode& mode1 = game_settings_get_game_mode_preset(1, true);
    EXPECT_EQ(mode1.day_night_length, 60u);
    EXPECT_FALSE(mode1.unlock_all_components);
    EXPECT_EQ(text_of(mode1.base_island), "data/tiles/island12.xml");
    const game_settings::game_mode& custom = game_settings_get_game_mode_preset(2, false);
    EXPECT_TRUE(custom.infinite_money && custom.creative_menu && custom.no_clip && custom.dev_goto);
    EXPECT_TRUE(custom.cleanup_vehicle);
    EXPECT_FALSE(custom.unlock_all_islands);
    EXPECT_EQ(text_of(custom.base_island), "data/tiles/island_15.xml");
    EXPECT_EQ(text_of(custom.second_base_island), "data/tiles/arid_island_26_14.xml");
    // With true, both islands of this preset are the same file, while the switches checked here
    // stay as in the other variant.
    const game_settings::game_mode& base = game_settings_get_game_mode_preset(2, true);
    EXPECT_EQ(text_of(base.base_island), "data/tiles/island_43_multiplayer_base.xml");
    EXPECT_EQ(text_of(base.second_base_island), "data/tiles/island_43_multiplayer_base.xml");
    EXPECT_TRUE(base.dev_goto);

    // The new-game screen's way: reset, then copy the presets over the parts.
    game_settings& rules = game_settings_get();
    // The reset overwrites both parts, so it has to come before the copies. These are copies by
    // value, so later changes to the rules leave the presets as they were.
    rules.reset(false);
    rules.difficulty_settings = game_settings_get_difficulty_preset(1);
    // The reference was taken before the other variant of preset 2 was fetched and must still give
    // its own islands, so the two variants cannot share one record.
    rules.game_mode_settings = custom;
    EXPECT_EQ(rules.difficulty_settings.starting_currency, 15000u);
    EXPECT_EQ(text_of(rules.game_mode_settings.second_base_island), "data/tiles/arid_island_26_14.xml");
}

/*
 * Checks the option lists that appearance_options_build makes for a row and a gender, first
 * against a CSV table for every mix of two season bits, then by spot values, counts and order. The
 * builder asks a callback for the season flags while it works. Most tests steer that callback
 * through the shared g_season_flags, so they set it before they build; one test passes a callback
 * whose answer changes between calls.
 */
#include "game/ui/overlays/appearance_option_lists.h"

#include "support/golden_file.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

// One line of the transcribed table: the list of a row and gender, the entry's value, text
// id, season bit and English label.
struct transcribed_option
{
    uint32_t value;
    uint32_t text_id;
    // Zero for an entry offered all year; otherwise a mask that must share a bit with the current
    // flags.
    uint8_t season;
    std::string label;
};

using transcribed_lists = std::map<std::pair<std::string, bool>, std::vector<transcribed_option>>;

// Lists keep the order of the file, which matters because they are later compared entry by entry.
transcribed_lists read_transcribed_lists()
{
    transcribed_lists lists;
    std::istringstream text(test_read_file(test_data_path("appearance_option_lists.csv")));
    std::string line;
    std::getline(text, line); // the column names
    while (std::getline(text, line))
    {
        std::vector<std::string> cells;
        std::istringstream row(line);
        std::string cell;
        // Only the first five cells are cut at commas. The rest of the line is taken whole as the
        // label, so "hat,male,7,9,0,Cap, red" gives the label "Cap, red".
        for (int i = 0; i < 5 && std::getline(row, cell, ','); ++i)
            cells.push_back(cell);
        std::getline(row, cell);
        cells.push_back(cell);
        // A blank line yields one empty cell and is dropped here.
        if (cells.size() != 6)
            continue;
        // Any gender other than "male" is filed as female, and std::stoul throws on a cell that
        // does not start with a number, which fails the test.
        lists[{cells[0], cells[1] == "male"}].push_back(
            {uint32_t(std::stoul(cells[2])), uint32_t(std::stoul(cells[3])), uint8_t(std::stoul(cells[4])), cells[5]});
    }
    return lists;
}

// Ties the names in the table to the enum. Eleven rows by two genders make 22 pairs against 19
// lists in the table, so at least three must build empty; the female beard is one.
const std::pair<const char*, e_appearance_row> row_names[] = {
    {"hair", appearance_row_hair},       {"eyebrows", appearance_row_eyebrows}, {"moustache", appearance_row_moustache},
    {"beard", appearance_row_beard},     {"shirt", appearance_row_shirt},       {"trousers", appearance_row_trousers},
    {"shoes", appearance_row_shoes},     {"hat", appearance_row_hat},           {"glasses", appearance_row_glasses},
    {"mask", appearance_row_mask},       {"clothes", appearance_row_clothes}};

uint8_t g_season_flags = 0;
// Passed as a function and not as a value, so the builder reads the flags at the moment it needs
// them.
uint8_t current_season_flags()
{
    return g_season_flags;
}

std::vector<uint32_t> values_of(const std::vector<appearance_option_entry>& list)
{
    std::vector<uint32_t> out;
    for (const appearance_option_entry& e : list)
        out.push_back(e.value);
    return out;
}

// Searches by text id, not by value, and gives the zero-based place of the first match, or -1 for
// none.
ptrdiff_t position_of(const std::vector<appearance_option_entry>& list, uint32_t text_id)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.text_id == text_id; });
    return it == list.end() ? -1 : it - list.begin();
}

TEST(appearance_option_lists, every_list_matches_the_transcribed_table_in_and_out_of_season)
{
    const transcribed_lists lists = read_transcribed_lists();
    // Stops the test when the table was not read whole, before the 88 comparisons (4 flag sets, 11
    // rows, 2 genders) run.
    ASSERT_EQ(lists.size(), 19u);
    for (uint8_t flags : {uint8_t(0), uint8_t(1), uint8_t(2), uint8_t(3)})
        for (const auto& [name, row] : row_names)
            for (bool male : {true, false})
            {
                const auto found = lists.find({name, male});
                g_season_flags = flags;
                const std::vector<appearance_option_entry> built = appearance_options_build(row, male, current_season_flags);
                std::vector<std::pair<uint32_t, uint32_t>> expected;
                // With flags 2 an entry of season 1 is left out, since 2 & 1 is 0; with flags 3
                // both seasons stay. A pair missing from the table leaves expected empty, so the
                // builder must return nothing for it.
                if (found != lists.end())
                    for (const transcribed_option& o : found->second)
                        if (o.season == 0 || (flags & o.season) != 0)
                            expected.push_back({o.value, o.text_id});
                std::vector<std::pair<uint32_t, uint32_t>> actual;
                for (const appearance_option_entry& e : built)
                    actual.push_back({e.value, e.text_id});
                EXPECT_EQ(actual, expected) << name << (male ? " male" : " female") << " flags " << int(flags);
            }
}

TEST(appearance_option_lists, seasonal_items_come_only_in_their_season_and_in_table_order)
{
    for (bool male : {true, false})
    {
        g_season_flags = 0;
        const auto hats = appearance_options_build(appearance_row_hat, male, current_season_flags);
        const auto clothes = appearance_options_build(appearance_row_clothes, male, current_season_flags);
        EXPECT_EQ(hats.size(), 34u);
        EXPECT_EQ(hats.back().text_id, 2372u) << "Straw Hat";
        EXPECT_EQ(clothes.size(), 66u);
        EXPECT_EQ(position_of(clothes, 2077), position_of(clothes, 1131) + 1) << "Safety Vest after Pilot Life Preserver";

        g_season_flags = 3;
        const auto all_hats = appearance_options_build(appearance_row_hat, male, current_season_flags);
        const auto all_clothes = appearance_options_build(appearance_row_clothes, male, current_season_flags);
        // The seasons add 11 hats to the 34 and 9 clothes to the 66.
        EXPECT_EQ(all_hats.size(), 45u);
        EXPECT_EQ(all_clothes.size(), 75u);
        // Places are taken relative to entry 1113, so the check does not depend on how many hats
        // come before it.
        const ptrdiff_t diving = position_of(all_hats, 1113);
        EXPECT_EQ(position_of(all_hats, 1114), diving + 1) << "Witch";
        EXPECT_EQ(position_of(all_hats, 1115), diving + 2) << "Pumpkin";
        EXPECT_LT(position_of(all_hats, 1116), position_of(all_hats, 1117)) << "Santa before Antlers";
    }
}

TEST(appearance_option_lists, the_flags_are_read_before_each_seasonal_run)
{
    // Halloween is read as running, then by the Christmas run the flags say Christmas only.
    static uint32_t reads = 0;
    // The initialiser runs once per process, so a repeated run of the test needs this reset.
    reads = 0;
    const auto changing = []() -> uint8_t { return ++reads == 1 ? 1 : 2; };
    const auto hats = appearance_options_build(appearance_row_hat, true, changing);
    EXPECT_EQ(reads, 2u);
    // The full count of both seasons, although no single answer had both bits. Had the first
    // answer served the whole list, the Christmas hats would be missing.
    EXPECT_EQ(hats.size(), 45u);
    reads = 0;
    appearance_options_build(appearance_row_hair, true, changing);
    EXPECT_EQ(reads, 0u) << "a list without seasonal entries reads nothing";
}

TEST(appearance_option_lists, gender_lists_keep_to_their_values_and_gaps)
{
    g_season_flags = 3;
    for (const auto& [name, row] : row_names)
    {
        const std::vector<uint32_t> male = values_of(appearance_options_build(row, true, current_season_flags));
        const std::vector<uint32_t> female = values_of(appearance_options_build(row, false, current_season_flags));
        // Styles are not gendered meshes: the shirt, trouser and shoe styles share their values.
        const bool shared = row == appearance_row_shirt || row == appearance_row_trousers || row == appearance_row_shoes;
        // One direction is enough, as a value found in both lists shows up from the male side too.
        for (uint32_t v : male)
        {
            // Zero may stand in both lists; outside the shared rows, any other male value must be
            // absent from the female list.
            const bool both = v == 0 || shared;
            EXPECT_TRUE(both || std::count(female.begin(), female.end(), v) == 0) << name << " " << v;
        }
    }
    // A null callback will do here because the flags are read only at a seasonal run, and this row
    // has none.
    const std::vector<uint32_t> eyebrows = values_of(appearance_options_build(appearance_row_eyebrows, true, nullptr));
    EXPECT_EQ(eyebrows, (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(appearance_options_build(appearance_row_beard, false, nullptr).empty());
    // The flags are still 3, so the gaps hold with the seasonal hats included.
    const std::vector<uint32_t> male_hats = values_of(appearance_options_build(appearance_row_hat, true, current_season_flags));
    for (uint32_t gap : {55u, 56u, 57u, 62u})
        EXPECT_EQ(std::count(male_hats.begin(), male_hats.end(), gap), 0) << gap;
    EXPECT_EQ(*std::max_element(male_hats.begin(), male_hats.end()), 96u);
    for (bool male : {true, false})
    {
        const std::vector<uint32_t> clothes =
            values_of(appearance_options_build(appearance_row_clothes, male, current_season_flags));
        EXPECT_EQ(std::count(clothes.begin(), clothes.end(), 5u) + std::count(clothes.begin(), clothes.end(), 13u), 0);
        EXPECT_EQ(*std::max_element(clothes.begin(), clothes.end()), male ? 150u : 135u);
    }
}

} // namespace

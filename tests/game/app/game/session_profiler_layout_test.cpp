/*
 * Activates one game state twice on the same platform and checks the names it leaves in the
 * platform's profiler table. A helper flattens the table into a list of strings, so the two
 * activations can be compared whole. Fixed counts and a sample of labels then pin the layout
 * itself, which a comparison of two equally wrong tables would miss.
 */
#include "engine/platform/mm_platform.h"
#include "game/app/game/c_application_state_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Every section's and cell's name, row by row, as the overlay would list them.
std::vector<std::string> profiler_names(mm_profiler_table& table)
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < table.sections.size(); ++i)
        names.push_back(std::string("section ") + table.sections.get(i).name.c_str());
    for (uint32_t row = 0; row < table.rows.count; ++row)
    {
        const mm_profiler_row& r = *table.rows.at(row);
        names.push_back(std::string("row ") + r.name.c_str());
        for (uint32_t cell = 0; cell < r.cells.count; ++cell)
            names.push_back(r.cells.at(cell)->label.c_str());
    }
    return names;
}
}

TEST(session_profiler_layout, names_every_cell_of_the_three_rows_the_same_on_every_activation)
{
    mm_platform platform;
    c_application_data data;
    c_application_state_game state;
    state.activate(platform, data);
    const std::vector<std::string> first = profiler_names(platform.profiler);
    // The same state and platform are used again with no reset between, so sections, rows or cells
    // added on top of the first activation's would lengthen the list and fail the comparison.
    state.activate(platform, data);
    EXPECT_EQ(profiler_names(platform.profiler), first);

    mm_profiler_table& table = platform.profiler;
    // The counts are asserted, not expected: a shorter table ends the test here, before the fixed
    // indices below reach past its end.
    ASSERT_EQ(table.sections.size(), 10u);
    EXPECT_STREQ(table.sections.get(2).name.c_str(), "Logic");
    EXPECT_STREQ(table.sections.get(5).name.c_str(), "[G] Res'rc");
    EXPECT_STREQ(table.sections.get(9).name.c_str(), "UI");

    ASSERT_EQ(table.rows.count, 3u);
    const struct
    {
        uint32_t row;
        const char* name;
        uint32_t cells;
    } rows[] = {{0, "Logic", 42}, {1, "Physics", 1}, {2, "Ocean", 1}};
    for (const auto& expected : rows)
    {
        const mm_profiler_row& row = *table.rows.at(expected.row);
        EXPECT_STREQ(row.name.c_str(), expected.name);
        // The profiler's own last cell is the idle time between ticks.
        ASSERT_EQ(row.cells.count, expected.cells + 1) << expected.name;
        // Stops before the idle cell: Logic holds 42 + 1 = 43 cells, so 0 to 41 are checked and 42
        // is left out.
        for (uint32_t cell = 0; cell < expected.cells; ++cell)
        {
            const std::string label = row.cells.at(cell)->label.c_str();
            EXPECT_FALSE(label.empty()) << expected.name << " " << cell;
            EXPECT_NE(label, "Idle") << expected.name << " " << cell;
        }
    }
    // Labels sampled by position: a cell inserted ahead of "Peers" would move it from 13 to 14 and
    // fail here, even if another cell's removal kept the count at 42.
    const struct
    {
        uint32_t cell;
        const char* name;
    } logic_cells[] = {{0, "Music"}, {13, "Peers"}, {20, "Chars"}, {21, "Phys"}, {29, "Render"},
                       {30, "s.Veh"}, {31, "s.Audio"}, {41, "s.V.Env"}};
    for (const auto& expected : logic_cells)
        EXPECT_STREQ(table.rows.at(0)->cells.at(expected.cell)->label.c_str(), expected.name) << expected.cell;
    EXPECT_STREQ(table.rows.at(1)->cells.at(0)->label.c_str(), "General");
    EXPECT_STREQ(table.rows.at(2)->cells.at(0)->label.c_str(), "General");
}

/*
 * Checks both halves of mm_profiler_table: timed sections that nest, and rows of cells that are
 * timed tick by tick. Sections take their own time stamps, so the tests check the order of the
 * stamps and not exact values. Beginning a section pushes it on a stack of limited depth, and
 * ending takes no index but closes the innermost one. The row calls ending in _at are given their
 * times, which allows exact numbers and a simulated second of ticks.
 */
#include "engine/platform/mm_profiler_table.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(profiler_sections, a_section_keeps_eight_samples_and_counts_them_all)
{
    mm_profiler_table table;
    profiler_sections_reset(table, 2);
    profiler_sections_set_name(table, 1, mm_string("render"));
    // Two more than the eight slots, so the count and the number of kept samples part ways.
    for (int i = 0; i < 10; ++i)
    {
        profiler_section_begin(table, 1);
        profiler_section_end(table);
    }
    const mm_profiler_section& s = *table.sections.at(1);
    EXPECT_EQ(text_of(s.name), "render");
    EXPECT_EQ(s.sample_count, 10u);
    // The slots must stay in time order from index 0. A plain ring would put the tenth sample in
    // slot 1, ahead of the older one in slot 2.
    for (uint32_t i = 0; i < mm_profiler_section_samples; ++i)
    {
        EXPECT_NE(s.samples[i].start, 0u);
        EXPECT_LE(s.samples[i].start, s.samples[i].end);
        if (i > 0)
        {
            EXPECT_LE(s.samples[i - 1].end, s.samples[i].start);
        }
    }
    EXPECT_EQ(table.sections.at(0)->sample_count, 0u);

    profiler_sections_set_name(table, 1, mm_string("again"));
    // Setting a name also drops the section's samples; s still refers to the same section.
    EXPECT_EQ(s.sample_count, 0u);
    profiler_sections_set_name(table, 2, mm_string("none")); // out of range: ignored
    profiler_sections_clear_samples(table);
    EXPECT_EQ(table.stack_depth, 0u);
}

TEST(profiler_sections, sections_nest_and_close_innermost_first)
{
    mm_profiler_table table;
    profiler_sections_reset(table, 2);
    profiler_section_begin(table, 0);
    profiler_section_begin(table, 1);
    profiler_section_begin(table, 99); // names no section, but still pairs with an end
    // Closes the entry for 99 and records nothing. The next end closes section 1, and section 0 is
    // still open, so its count stays 0.
    profiler_section_end(table);
    profiler_section_end(table);
    EXPECT_EQ(table.sections.at(1)->sample_count, 1u);
    EXPECT_EQ(table.sections.at(0)->sample_count, 0u);
    profiler_section_end(table);
    EXPECT_EQ(table.sections.at(0)->sample_count, 1u);
    // The inner section closed first, so its end cannot be later than that of the outer one.
    EXPECT_LE(table.sections.at(1)->samples[0].end, table.sections.at(0)->samples[0].end);
    profiler_section_end(table); // nothing open: nothing happens
    EXPECT_EQ(table.stack_depth, 0u);
}

TEST(profiler_sections, depth_past_the_stack_is_refused_and_stays_paired)
{
    mm_profiler_table table;
    profiler_sections_reset(table, 20);
    for (uint32_t i = 0; i < 20; ++i)
        profiler_section_begin(table, i);
    EXPECT_EQ(table.stack_depth, mm_profiler_stack_depth);
    // One end for each begin, including the refused ones. Sections below the stack depth must get
    // exactly one sample and the rest none.
    for (uint32_t i = 0; i < 20; ++i)
        profiler_section_end(table);
    EXPECT_EQ(table.stack_depth, 0u);
    for (uint32_t i = 0; i < 20; ++i)
        EXPECT_EQ(table.sections.at(i)->sample_count, i < mm_profiler_stack_depth ? 1u : 0u) << i;
}

TEST(profiler_sections, reset_makes_at_most_64_and_closes_open_sections)
{
    mm_profiler_table table;
    profiler_sections_reset(table, 3);
    // Left open on purpose: the reset must forget it, so that the later end finds nothing to close
    // and adds no sample to the new section 2.
    profiler_section_begin(table, 2);
    profiler_sections_reset(table, 1000);
    EXPECT_EQ(table.sections.size(), mm_profiler_max_sections);
    EXPECT_EQ(table.stack_depth, 0u);
    // The last of the 64 sections made, though 1000 were asked for.
    EXPECT_TRUE(table.sections.at(63)->name.empty());
    profiler_section_end(table);
    EXPECT_EQ(table.sections.at(2)->sample_count, 0u);
}

TEST(profiler_rows, set_row_adds_an_idle_cell_and_out_of_range_rows_are_ignored)
{
    mm_profiler_table table;
    table.set_row_count(2);
    // Three cells are asked for and the idle one is added behind them, at index 3, which makes
    // four.
    table.set_row(0, 3, mm_string("logic"));
    table.set_cell_name(0, 1, mm_string("vehicles"));
    // With two rows, index 2 is the first one out of range.
    table.set_row(2, 3, mm_string("none"));
    table.set_cell_name(0, 9, mm_string("none"));
    const mm_profiler_row& row = *table.rows.at(0);
    ASSERT_EQ(row.cells.count, 4u);
    EXPECT_EQ(text_of(row.cells.at(3)->label), "Idle");
    EXPECT_EQ(text_of(row.cells.at(1)->label), "vehicles");
    EXPECT_EQ(text_of(row.name), "logic");

    table.begin_row_at(2, 5);
    table.begin_cell_at(2, 0, 5);
    table.begin_cell_at(0, 7, 5);
    // Calls with a wrong row or cell index must leave the valid row untouched as well.
    EXPECT_EQ(row.sample_start, 0u);
    EXPECT_EQ(row.samples_in_window, 0u);
}

TEST(profiler_rows, a_tick_moves_the_current_times_to_the_previous_ones)
{
    mm_profiler_table table;
    table.set_row_count(1);
    table.set_row(0, 1, mm_string("physics"));
    // One tick runs from 100 to 130 with a cell from 110 to 120, and the next starts at 200. The
    // idle cell at index 1 fills the gap between them, from 130 to 200.
    table.begin_row_at(0, 100);
    table.begin_cell_at(0, 0, 110);
    table.end_cell_at(0, 0, 120);
    table.end_row_at(0, 130);
    table.begin_row_at(0, 200);
    const mm_profiler_row& row = *table.rows.at(0);
    EXPECT_EQ(row.cells.at(0)->previous_start, 110u);
    EXPECT_EQ(row.cells.at(0)->previous_end, 120u);
    EXPECT_EQ(row.cells.at(1)->previous_start, 130u);
    EXPECT_EQ(row.cells.at(1)->previous_end, 200u);
    // The current times go back to zero, so a cell that does not run in the new tick shows no old
    // time.
    EXPECT_EQ(row.cells.at(0)->start, 0u);
    EXPECT_EQ(row.previous_sample_start, 100u);
    EXPECT_EQ(row.sample_start, 200u);
}

TEST(profiler_rows, a_row_ticking_every_16_ms_reports_about_62_per_second)
{
    mm_profiler_table table;
    table.set_row_count(1);
    table.set_row(0, 0, mm_string("ocean"));
    const uint64_t start = 5000000000ull;
    uint64_t t = start;
    // The first tick opens the window; a full second of ticks follows.
    for (int i = 0; i < 64; ++i, t += 16000000ull)
        table.begin_row_at(0, t);
    const mm_profiler_row& row = *table.rows.at(0);
    // 1000 / 16 is 62.5, and the margin allows for rounding. The 64th tick comes 63 * 16 = 1008 ms
    // after the first, so it is the one that closes the window and sets the running count back to
    // 0.
    EXPECT_GE(row.rate, 61u);
    EXPECT_LE(row.rate, 63u);
    EXPECT_EQ(row.samples_in_window, 0u);
}

} // namespace

/*
 * Checks a tally that groups component definitions by lower-case file name and keeps a count and
 * unit value per entry beside a running total. One test runs add, with positive and negative
 * counts, and then clear on a single tally, so each block of checks builds on the state the one
 * before it left.
 */
#include "game/editors/vehicle/component_tally.h"
#include "game/vehicle/definitions/component_definition.h"

#include <gtest/gtest.h>

namespace
{

TEST(component_tally, counts_by_lower_case_file_name_and_sums_unit_values)
{
    component_definition block;
    block.file_name = mm_string("01_Block");
    block.value = 3;
    component_definition block_other_case;
    block_other_case.file_name = mm_string("01_BLOCK");
    block_other_case.value = 50;
    component_definition seat;
    seat.file_name = mm_string("seat");
    seat.value = 40;

    component_tally tally;
    tally.add(block, 2);
    tally.add(seat, 1);
    // Another case of the name is the same entry at the first unit value.
    tally.add(block_other_case, 1);
    ASSERT_EQ(tally.entries.size(), 2u);
    const component_tally::entry* blocks = tally.find(mm_string("01_block"));
    ASSERT_NE(blocks, nullptr);
    EXPECT_EQ(blocks->count, 3);
    EXPECT_EQ(blocks->unit_value, 3);
    // The second spelling adds one block at the entry's 3, not at its own 50: 3 blocks at 3 and
    // one seat at 40 make 49.
    EXPECT_EQ(tally.total, 3 * 3 + 40);
    // find does not fold case: the caller has to pass the lower-case name.
    EXPECT_EQ(tally.find(mm_string("01_Block")), nullptr);

    // Removing what was added leaves the entry at 0 and the total as before.
    tally.add(seat, 2);
    tally.add(seat, -2);
    ASSERT_NE(tally.find(mm_string("seat")), nullptr);
    EXPECT_EQ(tally.find(mm_string("seat"))->count, 1);
    tally.add(seat, -1);
    EXPECT_EQ(tally.entries.size(), 2u);
    EXPECT_EQ(tally.find(mm_string("seat"))->count, 0);
    EXPECT_EQ(tally.total, 9);

    tally.clear();
    EXPECT_EQ(tally.entries.size(), 0u);
    EXPECT_EQ(tally.total, 0);
}

}

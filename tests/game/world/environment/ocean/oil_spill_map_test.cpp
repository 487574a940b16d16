/*
 * Checks the oil map, a wrapping grid of 256 × 256 cells, 1000 m wide, with world zero at cell
 * 128. Oil enters by world position and is recorded as changes, which a caller drains with
 * take_changes or receives through the callback of update. Each update handles one chunk of a pass
 * that spreads oil from one buffer into the other, and queues texture work when it is given a
 * resource manager. The last tests send the buffers through files and streams and the pass indices
 * through XML, with damaged input as well.
 */
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/environment/ocean/c_oil_spill_map.h"

#include "support/document_text.h"
#include "support/test_files.h"
#include "support/user_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

// The world position of a cell's corner, where all of an addition lands in that one cell.
double oil_test_corner(int32_t cell)
{
    // Cell 40 gives -88000 and cell 128 gives 0.
    return (cell - 128) * 1000.0;
}

// Taking the changes also removes them, so each call returns what was recorded since the one
// before.
std::vector<oil_spill_change> oil_test_changes(c_oil_spill_map& map)
{
    std::vector<oil_spill_change> out;
    map.take_changes([&out](const oil_spill_change& c) { out.push_back(c); });
    return out;
}

double oil_test_total(const c_oil_spill_map& map)
{
    // Summed in double, so that adding up 65536 floats loses next to nothing and totals can be
    // compared exactly.
    double total = 0.0;
    for (int32_t z = 0; z < 256; ++z)
        for (int32_t x = 0; x < 256; ++x)
            total += map.cell_amount(x, z);
    return total;
}

} // namespace

TEST(oil_spill_map, additions_land_in_the_four_cells_around_a_position)
{
    c_oil_spill_map map;

    // Above 10000 m nothing is read or added.
    map.add_oil(3, 500.0, 10001.0, 500.0, 100.0f);
    EXPECT_EQ(oil_test_total(map), 0.0);
    EXPECT_TRUE(oil_test_changes(map).empty());

    // Halfway between cell corners: a quarter to each of four cells.
    map.add_oil(3, 500.0, 0.0, 500.0, 100.0f);
    // Each weight is 0.5 × 0.5, so 100 becomes 25 per cell. A record counts cells from the centre,
    // hence the 128 added below, and holds both the change and the new amount.
    const std::vector<oil_spill_change> quarter = oil_test_changes(map);
    ASSERT_EQ(quarter.size(), 4u);
    for (const oil_spill_change& c : quarter)
    {
        EXPECT_TRUE(c.x == 0 || c.x == 1);
        EXPECT_TRUE(c.z == 0 || c.z == 1);
        EXPECT_EQ(c.change, 25.0f);
        EXPECT_EQ(c.amount, 25.0f);
        EXPECT_EQ(c.source, 3);
        EXPECT_EQ(map.cell_amount(c.x + 128, c.z + 128), 25.0f);
    }
    // A read is the plain sum of the four cells around the position, not a weighted mean: 4 × 25 =
    // 100.
    EXPECT_EQ(map.get_oil_at(500.0, 0.0, 500.0), 100.0f);
    EXPECT_EQ(map.get_oil_at(500.0, 10001.0, 500.0), 0.0f);

    // On a corner: all of it into one cell, one record.
    map.add_oil(4, 0.0, 0.0, 0.0, 100.0f);
    const std::vector<oil_spill_change> whole = oil_test_changes(map);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].x, 0);
    EXPECT_EQ(whole[0].z, 0);
    EXPECT_EQ(whole[0].amount, 125.0f);
    EXPECT_EQ(map.cell_amount(128, 128), 125.0f);

    // Taking more than a cell holds empties it and reports nothing.
    map.add_oil(4, 0.0, 0.0, 0.0, -1000.0f);
    EXPECT_EQ(map.cell_amount(128, 128), 0.0f);
    EXPECT_TRUE(oil_test_changes(map).empty());
}

TEST(oil_spill_map, the_grid_wraps_and_far_or_broken_positions_are_harmless)
{
    c_oil_spill_map map;
    map.add_oil(1, -128000.0, 0.0, 0.0, 10.0f);
    map.add_oil(1, 128000.0, 0.0, 0.0, 10.0f);
    // -128000 m is cell 0, and 128000 m would be cell 256, which wraps to 0, so both additions
    // meet there.
    EXPECT_EQ(map.cell_amount(0, 128), 20.0f);
    // The last column's neighbour is the first.
    EXPECT_EQ(map.get_oil_at(127000.0, 0.0, 0.0), 20.0f);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Discards the records of the two good additions, so that the empty check at the end speaks
    // for the broken ones alone.
    map.take_changes({});
    for (double v : {nan, inf, -inf, 1e300})
    {
        map.add_oil(1, v, 0.0, 0.0, 10.0f);
        // A height limit alone does not catch all of these: -inf is below 10000 and a comparison
        // with NaN is false, yet neither may add oil.
        map.add_oil(1, 0.0, v, 0.0, 10.0f);
        EXPECT_EQ(map.get_oil_at(v, 0.0, v), 0.0f);
    }
    // A NaN amount would stay in its cell for good, since any sum with it is NaN again.
    map.add_oil(1, 0.0, 0.0, 0.0, std::numeric_limits<float>::quiet_NaN());
    map.add_oil(1, 0.0, 0.0, 0.0, std::numeric_limits<float>::infinity());
    EXPECT_EQ(oil_test_total(map), 20.0);
    EXPECT_TRUE(oil_test_changes(map).empty());
}

TEST(oil_spill_map, sources_are_the_vehicle_id_or_minus_one_for_scripts)
{
    c_oil_spill_map map;
    c_vehicle_world_oil& vehicles = map;
    // This id is above the int32 range and would turn negative there. The 64-bit source keeps
    // vehicle ids apart from the -1 of scripts.
    vehicles.add_oil({0.0, 0.0, 0.0}, 4000000000u, 5.0f);
    map.add_oil(-1, 0.0, 0.0, 0.0, 5.0f);
    map.set_oil(1000.0, 0.0, 0.0, 7.0f);
    const std::vector<oil_spill_change> changes = oil_test_changes(map);
    // Records come in the order of the calls and are not merged, although the first two concern
    // the same cell.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].source, int64_t(4000000000u));
    EXPECT_EQ(changes[1].source, -1);
    EXPECT_EQ(changes[2].source, -1);
    // The cell at zero holds 5 + 5 and its neighbour 7, and the read sums both.
    EXPECT_EQ(vehicles.get_oil_at({0.0, 0.0, 0.0}), 17.0f);
    // Setting replaces what was there.
    map.set_oil(0.0, 0.0, 0.0, 2.0f);
    EXPECT_EQ(map.cell_amount(128, 128), 2.0f);
}

TEST(oil_spill_map, a_pass_keeps_small_cells_and_spreads_large_ones_with_the_drift)
{
    c_oil_spill_map map;
    map.add_oil(1, oil_test_corner(40), 0.0, oil_test_corner(40), 150.0f);
    map.add_oil(1, oil_test_corner(100), 0.0, oil_test_corner(60), 1000.0f);
    // A cell on the grid's edge spreads into the other side.
    map.add_oil(1, oil_test_corner(255), 0.0, oil_test_corner(0), 1000.0f);
    // Drops the records of the additions, leaving the spreading's own reports for the callback.
    map.take_changes({});

    std::vector<oil_spill_change> spread;
    // One update handles one chunk, so chunk_count of them make exactly one pass.
    for (uint32_t i = 0; i < c_oil_spill_map::chunk_count; ++i)
        map.update(nullptr, [&spread](const oil_spill_change& c) { spread.push_back(c); });

    EXPECT_EQ(map.cell_amount(40, 40), 150.0f);
    // Of 1000, 976.25 stays. The neighbour towards +x gets 20.625, which is the 0.625 of the other
    // sides plus a drift of 20, and each diagonal gets 0.3125. Together 976.25 + 20.625 + 3 ×
    // 0.625 + 4 × 0.3125 = 1000, so no oil is lost.
    EXPECT_FLOAT_EQ(map.cell_amount(100, 60), 976.25f);
    EXPECT_FLOAT_EQ(map.cell_amount(101, 60), 20.625f);
    EXPECT_FLOAT_EQ(map.cell_amount(99, 60), 0.625f);
    EXPECT_FLOAT_EQ(map.cell_amount(100, 61), 0.625f);
    EXPECT_FLOAT_EQ(map.cell_amount(101, 61), 0.3125f);
    // The same shares from cell (255, 0): +x wraps to column 0 and -z wraps to row 255.
    EXPECT_FLOAT_EQ(map.cell_amount(0, 0), 20.625f);
    EXPECT_FLOAT_EQ(map.cell_amount(255, 255), 0.625f);
    EXPECT_FLOAT_EQ(map.cell_amount(0, 255), 0.3125f);
    EXPECT_NEAR(oil_test_total(map), 2150.0, 1e-3);

    // Spreading reports the cells that changed, by the spreading source.
    bool saw_drift = false;
    for (const oil_spill_change& c : spread)
    {
        EXPECT_EQ(c.source, -1);
        // The cell of 150 did not spread, so it must not be reported as changed.
        EXPECT_FALSE(c.x == 40 - 128 && c.z == 40 - 128);
        saw_drift = saw_drift || (c.x == 101 - 128 && c.z == 60 - 128 && c.amount == 20.625f);
    }
    EXPECT_TRUE(saw_drift);

    // The next pass starts from the finished buffer.
    map.update(nullptr);
    // The step that swaps the buffers also handles the first chunk of the new pass, which leaves
    // the index at 1.
    EXPECT_EQ(map.data_src, 1);
    EXPECT_EQ(map.chunk_index, 1u);
    EXPECT_FLOAT_EQ(map.cell_amount(101, 60), 20.625f);
}

TEST(oil_spill_map, textures_start_whole_then_take_a_chunk_per_step)
{
    c_resource_manager_deferred resources;
    c_oil_spill_map map;
    // The first step creates the three textures holding the whole grid, nothing more: an
    // update in the frame of the creation would be dropped.
    map.update(&resources);
    // The queue is not executed in this test, so the count keeps growing and each step shows as a
    // difference.
    EXPECT_EQ(resources.queued_count(), 3u);
    for (const c_resource_handle& texture : map.textures)
        EXPECT_FALSE(texture.empty());
    map.update(&resources);
    EXPECT_EQ(resources.queued_count(), 4u);

    // A loaded state is uploaded whole into the textures there are, then the chunk.
    stream_reading reading(std::vector<uint8_t>(2 * c_oil_spill_chunk::buffer_bytes, 0));
    map.serialise_cells(reading.stream);
    map.update(&resources);
    // Three whole uploads and one chunk: 4 + 3 + 1.
    EXPECT_EQ(resources.queued_count(), 8u);

    // A reset releases them; the next step makes them again.
    map.reset(&resources);
    EXPECT_EQ(resources.queued_count(), 11u);
    map.update(&resources);
    EXPECT_EQ(resources.queued_count(), 14u);
    // The reset also restarts the pass, and the step that creates the textures still handles chunk
    // 0.
    EXPECT_EQ(map.chunk_index, 1u);
    map.destroy_textures(resources);
}

TEST(oil_spill_map, threads_adding_while_steps_run_keep_exact_totals)
{
    c_oil_spill_map map;
    // Each thread has a cell of its own and adds 150 in total, an amount that a pass leaves in
    // place. Larger amounts would spread, and the exact totals below would no longer hold.
    const int32_t cells[4][2] = {{10, 10}, {200, 17}, {129, 255}, {64, 128}};
    const int32_t adds = 150;
    std::vector<std::thread> threads;
    for (const auto& cell : cells)
    {
        // The cell is captured by value, because the loop's reference is gone once the loop moves
        // on.
        threads.emplace_back([&map, cell]() {
            for (int32_t i = 0; i < adds; ++i)
                map.add_oil(7, oil_test_corner(cell[0]), 0.0, oil_test_corner(cell[1]), 1.0f);
        });
    }
    // Steps run until every thread is done and at least one pass and a half is over.
    uint32_t steps = 0;
    uint64_t added = 0;
    auto count_added = [&added](const oil_spill_change& c) {
        if (c.source == 7)
            ++added;
    };
    // A pass has 1024 steps, so 1536 are one and a half. The loop also needs all 600 records, so a
    // lost one would show as a loop that does not end.
    while (added < uint64_t(4 * adds) || steps < 1536)
    {
        map.update(nullptr, count_added);
        ++steps;
    }
    for (std::thread& t : threads)
        t.join();
    for (const auto& cell : cells)
        EXPECT_EQ(map.cell_amount(cell[0], cell[1]), float(adds));
    EXPECT_EQ(oil_test_total(map), 4.0 * adds);
}

class oil_spill_files : public test_user_files
{
};

TEST_F(oil_spill_files, the_state_file_round_trips_and_short_files_fill_only_whole_buffers)
{
    const mm_string path("working/oil_spill_state.bin");
    c_oil_spill_map written;
    written.add_oil(1, oil_test_corner(3), 0.0, oil_test_corner(5), 42.5f);
    // The last cell of the second buffer shows that the file holds both buffers to their end.
    written.cells[1].data[65535] = 7.25f;
    ASSERT_TRUE(oil_spill_state_write(files, path, written));
    const std::string bytes = test_read_file(in_user("working/oil_spill_state.bin"));
    // Two buffers of 65536 floats of 4 bytes, one after the other. Cells are stored row by row, so
    // cell (3, 5) is at float 5 × 256 + 3 = 1283.
    ASSERT_EQ(bytes.size(), 524288u);
    float first_cell = 0.0f;
    std::memcpy(&first_cell, bytes.data() + (5 * 256 + 3) * 4, 4);
    EXPECT_EQ(first_cell, 42.5f);

    c_oil_spill_map read;
    ASSERT_TRUE(oil_spill_state_read(files, path, read));
    EXPECT_EQ(read.cell_amount(3, 5), 42.5f);
    EXPECT_EQ(read.cells[1].data[65535], 7.25f);

    // Shorter than one buffer: nothing moves. 300,000 bytes: buffer 0 alone.
    struct oil_cut_case
    {
        size_t size;
        float buffer0;
        float buffer1;
    };
    // A buffer takes 262144 bytes, so the first size is one byte short of it. In the second, the
    // 37856 bytes left after buffer 0 are not applied. The 9s mark what was left alone; the 0 is
    // the saved empty cell.
    for (const oil_cut_case& cut : {oil_cut_case{262143, 9.0f, 9.0f}, oil_cut_case{300000, 0.0f, 9.0f}})
    {
        test_write_file(in_user("working/cut.bin"), bytes.substr(0, cut.size));
        c_oil_spill_map map;
        map.cells[0].data[0] = 9.0f;
        map.cells[1].data[65535] = 9.0f;
        // The result is false even when buffer 0 was filled, so a failed read may still have
        // changed the map.
        EXPECT_FALSE(oil_spill_state_read(files, mm_string("working/cut.bin"), map));
        EXPECT_EQ(map.cells[0].data[0], cut.buffer0) << cut.size;
        EXPECT_EQ(map.cells[1].data[65535], cut.buffer1) << cut.size;
        if (cut.size == 300000)
        {
            EXPECT_EQ(map.cells[0].data[5 * 256 + 3], 42.5f);
        }
    }
}

TEST(oil_spill_map, damaged_amounts_read_as_no_oil)
{
    std::vector<float> amounts(2 * oil_spill_cells::cell_count, 1.0f);
    amounts[0] = std::numeric_limits<float>::quiet_NaN();
    amounts[1] = -3.0f;
    amounts[2] = std::numeric_limits<float>::infinity();
    amounts[65536 + 9] = -std::numeric_limits<float>::infinity();
    std::vector<uint8_t> raw(amounts.size() * 4);
    std::memcpy(raw.data(), amounts.data(), raw.size());
    stream_reading reading(raw);
    c_oil_spill_map map;
    map.serialise_cells(reading.stream);
    // Bad amounts are replaced one by one and do not fail the stream; the valid neighbour at 3
    // keeps its 1.
    EXPECT_FALSE(reading.stream.failed);
    EXPECT_EQ(map.cells[0].data[0], 0.0f);
    EXPECT_EQ(map.cells[0].data[1], 0.0f);
    EXPECT_EQ(map.cells[0].data[2], 0.0f);
    EXPECT_EQ(map.cells[0].data[3], 1.0f);
    EXPECT_EQ(map.cells[1].data[9], 0.0f);
    // Loaded cells differ from what the textures hold, so the next step with a manager has to
    // upload the whole grid.
    EXPECT_EQ(map.full_upload, 1);
}

TEST(oil_spill_map, saved_indices_that_would_index_out_of_range_fall_back)
{
    struct oil_state_case
    {
        const char* xml;
        uint32_t chunk;
        int32_t src, dst, tsrc, tdst, tupl;
    };
    // A set is valid when its indices are in range and differ from each other. One bad set puts
    // both back to their defaults: the third case has valid texture indices and the fifth valid
    // data indices, and neither survives. Index 5000 is clamped to 1024, one past the last chunk,
    // which stands for a finished pass.
    const oil_state_case cases[] = {
        {"<oil_spill oil_chunk_index=\"512\" oil_data_src=\"1\" oil_data_dst=\"0\" oil_texture_src=\"2\" "
         "oil_texture_dst=\"0\" oil_texture_upl=\"1\"/>",
         512, 1, 0, 2, 0, 1},
        {"<oil_spill oil_chunk_index=\"5000\"/>", 1024, 0, 1, 0, 1, 2},
        {"<oil_spill oil_data_src=\"7\" oil_texture_src=\"2\" oil_texture_dst=\"0\" oil_texture_upl=\"1\"/>", 0, 0,
         1, 0, 1, 2},
        {"<oil_spill oil_data_src=\"1\" oil_data_dst=\"1\"/>", 0, 0, 1, 0, 1, 2},
        {"<oil_spill oil_data_src=\"1\" oil_data_dst=\"0\" oil_texture_src=\"0\" oil_texture_dst=\"0\" "
         "oil_texture_upl=\"0\"/>",
         0, 0, 1, 0, 1, 2},
        {"<oil_spill oil_texture_upl=\"-1\" oil_texture_src=\"2\"/>", 0, 0, 1, 0, 1, 2},
    };
    for (const oil_state_case& c : cases)
    {
        mm_document doc(mm_document_xml, 0);
        ASSERT_TRUE(doc.from_string(mm_string(c.xml)));
        c_oil_spill_map map;
        map.serialise_state(doc, doc.node(doc.archive, mm_string("oil_spill")));
        EXPECT_EQ(map.chunk_index, c.chunk) << c.xml;
        EXPECT_EQ(map.data_src, c.src) << c.xml;
        EXPECT_EQ(map.data_dst, c.dst) << c.xml;
        EXPECT_EQ(map.texture_src, c.tsrc) << c.xml;
        EXPECT_EQ(map.texture_dst, c.tdst) << c.xml;
        EXPECT_EQ(map.texture_upl, c.tupl) << c.xml;
        // A clamped index starts a new pass on the next step without writing past the grid.
        map.update(nullptr);
    }
}

/*
 * Writes a forest's tree states to bytes and reads them into another forest, covering intact,
 * mismatched, cut and forged data. The stream is a 32-bit cell count, then for each cell its two
 * coordinates and tree count in 32 bits each, followed by 16 bits of state per tree. No positions
 * are sent, so both sides must already have planted the same trees. Reading also rebuilds what
 * follows from the states, such as the burning lists and fire effects.
 */
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_stream.h"

#include "support/test_bytes.h"
#include "support/tree_world.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
std::string tree_stream_bytes(const c_tree_manager& trees)
{
    mm_byte_buffer buffer;
    // The buffer gets exactly the size the manager predicts. An estimate too small would fail the
    // stream, one too large would leave bytes over, and both are checked.
    buffer.resize(trees.tree_state_stream_size());
    mm_stream stream(&buffer, true);
    trees.write_tree_states(stream);
    EXPECT_FALSE(stream.failed);
    EXPECT_EQ(stream.remaining, 0u);
    return std::string(reinterpret_cast<const char*>(buffer.data), buffer.size);
}

void tree_stream_read(tree_world& world, const std::string& bytes)
{
    mm_byte_buffer buffer;
    buffer.resize(uint32_t(bytes.size()));
    // memcpy wants valid pointers even for zero bytes, and the cut test does pass an empty string.
    if (!bytes.empty())
        std::memcpy(buffer.data, bytes.data(), bytes.size());
    mm_stream stream(&buffer, false);
    world.trees.read_tree_states(stream, &world.particles);
}
} // namespace

TEST(tree_state_stream, an_empty_world_writes_a_zero_count)
{
    tree_world world;
    // Built by count, since a literal of zero bytes would end at the first one.
    EXPECT_EQ(tree_stream_bytes(world.trees), std::string(4, '\0'));
    tree_stream_read(world, std::string(4, '\0'));
    EXPECT_TRUE(world.trees.burning_cells.empty());
}

TEST(tree_state_stream, states_read_back_with_their_fires)
{
    tree_world host;
    host.plant({{0.0, 0.0, 0.0}, {5.0, 0.0, 0.0}, {10.0, 0.0, 0.0}});
    tree_cell& cell = host.cell_at({0.0, 0.0, 0.0});
    // Three kinds of state: tree 0 burnt and fallen, tree 1 untouched, tree 2 burnt and still on
    // fire at level 40.
    cell.states.get(0) = tree_state::burnt | tree_state::fallen;
    cell.states.get(2) = tree_state::burnt | 40;
    std::string bytes = tree_stream_bytes(host.trees);
    // 4 bytes for the cell count, 12 for the cell's coordinates and tree count, and 3 x 2 for the
    // states.
    EXPECT_EQ(bytes.size(), 22u);

    tree_world client(false);
    client.plant({{0.0, 0.0, 0.0}, {5.0, 0.0, 0.0}, {10.0, 0.0, 0.0}});
    tree_stream_read(client, bytes);
    tree_cell& copy = client.cell_at({0.0, 0.0, 0.0});
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(copy.states.get(i), cell.states.get(i)) << i;
    ASSERT_EQ(copy.burning.size(), 1u);
    EXPECT_EQ(copy.burning.get(0).tree_index, 2u);
    EXPECT_NE(copy.burning.get(0).fire_effect.get(), nullptr);
    EXPECT_EQ(client.trees.burning_cells.size(), 1u);
    EXPECT_EQ(copy.instance_lists[1].dirty, 1);
}

TEST(tree_state_stream, a_block_of_another_tree_count_is_skipped_whole)
{
    // One tree too few and one too many for a cell that holds two.
    for (uint32_t n : {1u, 3u})
    {
        tree_world world;
        world.plant({{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {600.0, 0.0, 0.0}});
        test_bytes b;
        // Two blocks follow. The first is for cell (0, 0) with the wrong count, and its states of
        // 5 would show up as fire if they were taken.
        b.u32(2).u32(0).u32(0).u32(n);
        for (uint32_t i = 0; i < n; ++i)
            b.u16(5);
        // The block for cell (1, 0), where the tree at x = 600 stands. It is read correctly only
        // if exactly n x 2 bytes were skipped before it.
        b.u32(1).u32(0).u32(1).u16(tree_state::burnt);
        tree_stream_read(world, b.bytes);
        EXPECT_EQ(world.state_at({0.0, 0.0, 0.0}, 0), 0) << n;
        EXPECT_EQ(world.state_at({600.0, 0.0, 0.0}, 0), tree_state::burnt) << n;
    }
}

TEST(tree_state_stream, cut_and_forged_streams_read_safely)
{
    tree_world source;
    source.plant({{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {600.0, 0.0, 0.0}});
    source.cell_at({0.0, 0.0, 0.0}).states.get(1) = 9;
    std::string whole = tree_stream_bytes(source.trees);
    // Cuts at every length, from nothing to the whole stream, each into a fresh world. No state is
    // compared: the read only has to come back.
    for (size_t cut = 0; cut <= whole.size(); ++cut)
    {
        tree_world world;
        world.plant({{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {600.0, 0.0, 0.0}});
        tree_stream_read(world, whole.substr(0, cut));
    }

    // A tree count of 2^31 would wrap to a skip of 0 in 32 bits and read the next
    // block; a huge cell count ends where the bytes do.
    tree_world world;
    world.plant({{0.0, 0.0, 0.0}});
    test_bytes forged_n;
    // Cell (7, 7) is not planted, so its block must be skipped: 2^31 states of 2 bytes make 2^32
    // bytes. The block for cell (0, 0) behind it must not be reached.
    forged_n.u32(2).u32(7).u32(7).u32(0x80000000u).u32(0).u32(0).u32(1).u16(tree_state::burnt);
    tree_stream_read(world, forged_n.bytes);
    EXPECT_EQ(world.state_at({0.0, 0.0, 0.0}, 0), 0);

    test_bytes forged_count;
    // The count promises over four thousand million cells but only one block follows. That block
    // still takes effect before the bytes run out.
    forged_count.u32(0xffffffffu).u32(0).u32(0).u32(1).u16(tree_state::burnt);
    tree_stream_read(world, forged_count.bytes);
    EXPECT_EQ(world.state_at({0.0, 0.0, 0.0}, 0), tree_state::burnt);
}

#include "game/vehicle/framework/component_read_chunks.h"
#include "game/vehicle/framework/ports/component_ports.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace
{

// The seven lists of a component_ports beside seven plain vectors holding what each list
// should hold, in order. The lists never read through their pointers, so the items are
// made-up addresses.
struct port_lists_fixture
{
    component_ports ports;
    std::array<std::vector<uintptr_t>, component_port_block::list_count> expected;
    uintptr_t next_item = 1;

    template <class action_t>
    void with_list(uint32_t list, action_t&& action)
    {
        switch (list)
        {
        case 0:
            return action(ports.slots.logic);
        case 1:
            return action(ports.slots.fluid);
        case 2:
            return action(ports.slots.torque);
        case 3:
            return action(ports.slots.electric);
        case 4:
            return action(ports.slots.rope);
        case 5:
            return action(ports.slots.sail);
        default:
            return action(ports.couplings);
        }
    }

    void append(uint32_t list)
    {
        const uintptr_t item = 16 * next_item++;
        expected[list].push_back(item);
        with_list(list,
                  [&](auto& l)
                  {
                      using item_t = std::remove_reference_t<decltype(l.get(0))>;
                      l.push_back(reinterpret_cast<item_t>(item));
                  });
    }

    void erase_swap_last(uint32_t list, uint32_t i)
    {
        expected[list][i] = expected[list].back();
        expected[list].pop_back();
        with_list(list, [&](auto& l) { l.erase_swap_last(i); });
    }

    void erase(uint32_t list, uint32_t i)
    {
        expected[list].erase(expected[list].begin() + i);
        with_list(list, [&](auto& l) { l.erase(i); });
    }

    void pop_back(uint32_t list)
    {
        expected[list].pop_back();
        with_list(list, [&](auto& l) { l.pop_back(); });
    }

    // Every list read by index and by iteration holds what it should.
    void expect_lists()
    {
        for (uint32_t list = 0; list < component_port_block::list_count; ++list)
        {
            SCOPED_TRACE(list);
            with_list(list,
                      [&](const auto& l)
                      {
                          const std::vector<uintptr_t>& want = expected[list];
                          ASSERT_EQ(l.size(), want.size());
                          EXPECT_EQ(l.empty(), want.empty());
                          for (uint32_t i = 0; i < want.size(); ++i)
                              EXPECT_EQ(reinterpret_cast<uintptr_t>(l.get(i)), want[i]) << i;
                          std::vector<uintptr_t> iterated;
                          for (const auto* item : l)
                              iterated.push_back(reinterpret_cast<uintptr_t>(item));
                          EXPECT_EQ(iterated, want);
                      });
        }
    }

    // Packed: no list has room beyond its items.
    void expect_packed()
    {
        for (uint32_t list = 0; list < component_port_block::list_count; ++list)
            with_list(list, [&](const auto& l) { EXPECT_EQ(l.get_capacity(), l.size()) << list; });
    }
};

// Lists filled out of order and past the first growths, so each append moves later lists.
constexpr uint32_t build_order[] = {4, 0, 0, 6, 1, 0, 5, 3, 2, 1, 6, 0, 3, 4, 0, 2, 0, 0, 1, 0};

TEST(component_port_block, lists_filled_in_any_order_read_back_in_order_and_pack_to_their_counts)
{
    port_lists_fixture f;
    EXPECT_EQ(f.ports.port_storage.get_capacity(), 0u);
    for (uint32_t list : build_order)
        f.append(list);
    f.expect_lists();
    EXPECT_GT(f.ports.slots.logic.get_capacity(), f.ports.slots.logic.size());

    f.ports.port_storage.shrink_to_fit();
    f.expect_lists();
    f.expect_packed();
    EXPECT_EQ(f.ports.port_storage.get_capacity(), std::size(build_order));
}

// A fill borrows a roomy block and packs into one of its count; twice in a row, so the
// second borrows the block the first gave back; one that lists nothing keeps no block;
// one over a block already holding items leaves them where they are.
TEST(component_port_block, fills_from_empty_pack_to_their_counts)
{
    for (uint32_t round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        port_lists_fixture f;
        f.ports.port_storage.begin_fill();
        EXPECT_GE(f.ports.port_storage.get_capacity(), component_port_block::fill_capacity);
        for (uint32_t list : build_order)
            f.append(list);
        f.ports.port_storage.shrink_to_fit();
        f.expect_lists();
        f.expect_packed();
        EXPECT_EQ(f.ports.port_storage.get_capacity(), std::size(build_order));
    }

    port_lists_fixture nothing;
    nothing.ports.port_storage.begin_fill();
    nothing.ports.port_storage.shrink_to_fit();
    EXPECT_EQ(nothing.ports.port_storage.get_capacity(), 0u);

    port_lists_fixture held;
    held.append(3);
    held.ports.port_storage.begin_fill();
    EXPECT_EQ(held.ports.port_storage.get_capacity(), component_port_block::first_capacity);
    for (uint32_t list : build_order)
        held.append(list);
    held.ports.port_storage.shrink_to_fit();
    held.expect_lists();
    held.expect_packed();

    // A fill that outgrows the roomy block grows as any block does.
    port_lists_fixture big;
    big.ports.port_storage.begin_fill();
    for (uint32_t i = 0; i < 3 * component_port_block::fill_capacity; ++i)
        big.append(i % component_port_block::list_count);
    big.ports.port_storage.shrink_to_fit();
    big.expect_lists();
    big.expect_packed();
}

// The counts are 16-bit: the item past the last they can count is refused and the block
// keeps working.
TEST(component_port_block, refuses_the_item_past_its_counts_and_stays_usable)
{
    component_ports ports;
    for (uint32_t i = 0; i < component_port_block::max_items; ++i)
        ports.couplings.push_back(nullptr);
    auto* const marker = reinterpret_cast<c_vehicle_component_coupling*>(uintptr_t(16));
    EXPECT_THROW(ports.slots.logic.push_back(nullptr), std::length_error);
    EXPECT_THROW(ports.couplings.push_back(marker), std::length_error);
    EXPECT_EQ(ports.couplings.size(), component_port_block::max_items);
    EXPECT_TRUE(ports.slots.logic.empty());

    ports.couplings.pop_back();
    ports.couplings.push_back(marker);
    EXPECT_EQ(ports.couplings.size(), component_port_block::max_items);
    EXPECT_EQ(ports.couplings.back(), marker);
}

TEST(component_port_block, changes_after_packing_keep_each_lists_order)
{
    struct change
    {
        enum kind_t
        {
            append,
            erase_swap_last,
            erase,
            pop_back
        } kind;
        uint32_t list;
        uint32_t index;
    };
    const change changes[] = {
        {change::append, 0, 0},          // the first list grows: every later list moves
        {change::erase_swap_last, 0, 1}, // the last logic item fills the hole
        {change::erase, 1, 0},           // order kept
        {change::append, 5, 0},
        {change::pop_back, 6, 0},
        {change::erase_swap_last, 3, 1}, // the last item of its list removes itself
        {change::append, 6, 0},
        {change::erase_swap_last, 4, 0},
        {change::erase_swap_last, 4, 0}, // the list empties
        {change::append, 2, 0},
    };
    // Packed as they grew, and filled at once during a vehicle read, which carves the packed
    // block from the read's chunks: the first change moves it out.
    for (const bool filled_in_read : {false, true})
    {
        SCOPED_TRACE(filled_in_read ? "filled in a read" : "grown");
        port_lists_fixture f;
        {
            std::optional<component_read_chunks_scope> read;
            if (filled_in_read)
            {
                read.emplace();
                f.ports.port_storage.begin_fill();
            }
            for (uint32_t list : build_order)
                f.append(list);
            f.ports.port_storage.shrink_to_fit();
        }
        for (uint32_t step = 0; step < std::size(changes); ++step)
        {
            SCOPED_TRACE(step);
            const change& c = changes[step];
            switch (c.kind)
            {
            case change::append:
                f.append(c.list);
                break;
            case change::erase_swap_last:
                f.erase_swap_last(c.list, c.index);
                break;
            case change::erase:
                f.erase(c.list, c.index);
                break;
            case change::pop_back:
                f.pop_back(c.list);
                break;
            }
            f.expect_lists();
        }
    }
}

TEST(component_port_block, clearing_the_ports_keeps_the_couplings_and_the_last_removal_frees_the_block)
{
    port_lists_fixture f;
    for (uint32_t list : build_order)
        f.append(list);
    f.ports.port_storage.shrink_to_fit();

    f.ports.slots.clear();
    for (uint32_t list = 0; list < 6; ++list)
        f.expected[list].clear();
    f.expect_lists();
    EXPECT_EQ(f.ports.couplings.size(), 2u);

    // Listed again, as a second register_slots does.
    f.append(2);
    f.append(0);
    f.expect_lists();

    f.ports.couplings.clear();
    f.expected[6].clear();
    f.expect_lists();
    f.pop_back(0);
    f.erase_swap_last(2, 0);
    f.expect_lists();
    EXPECT_EQ(f.ports.port_storage.get_capacity(), 0u);
}

} // namespace

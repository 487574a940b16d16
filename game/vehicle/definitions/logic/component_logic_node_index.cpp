/*
 * Groups node positions with a counting sort: one pass counts each group, running sums give the
 * groups' starts, and a second pass writes each position into its group in list order.
 */
#include "game/vehicle/definitions/logic/component_logic_node_index.h"

#include <algorithm>

static_assert(sizeof(component_logic_node_index) == 64, "the index fills one cache line");

void component_logic_node_index::build(const mm_queue<component_logic_node_definition>& nodes)
{
    clear();
    const uint32_t count = nodes.size();
    // Positions and the count beside them are 16-bit; a longer list is walked instead.
    if (count >= UINT16_MAX)
        return;
    uint32_t sizes[group_count] = {};
    for (const component_logic_node_definition& node : nodes)
    {
        const uint32_t g = group_of(node.type, node.mode);
        if (g == group_count)
            return;
        ++sizes[g];
    }
    // Group sizes 2, 0, 3 give starts 0, 2, 2 and an end of 5.
    uint32_t next[group_count];
    uint32_t end = 0;
    for (uint32_t g = 0; g < group_count; ++g)
    {
        next[g] = end;
        group_start[g] = uint16_t(end);
        end += sizes[g];
    }
    group_start[group_count] = uint16_t(end);
    uint16_t* list = positions.local;
    if (count > inline_count)
        list = positions.heap = new uint16_t[count];
    for (uint32_t i = 0; i < count; ++i)
    {
        const component_logic_node_definition& node = nodes.get(i);
        list[next[group_of(node.type, node.mode)]++] = uint16_t(i);
    }
    // The added one tells an indexed empty list (1) from no index (0); the limit on count above
    // keeps the sum within 16 bits.
    indexed_count = uint16_t(count + 1);
}

void component_logic_node_index::clear()
{
    // Tested before indexed_count is reset, as that count alone tells whether the union holds a
    // heap pointer.
    if (spilled())
        delete[] positions.heap;
    positions = {};
    std::fill(std::begin(group_start), std::end(group_start), uint16_t(0));
    indexed_count = 0;
}

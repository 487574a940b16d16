/*
 * Groups the positions of a definition's logic nodes with a counting sort, so that a look-up is a
 * slice of one array. build counts each group, turns the counts into ends, then places the
 * positions; group_of numbers the groups for both build and group.
 */
#include "game/vehicle/definitions/component_logic_node_index.h"

#include <algorithm>

namespace
{

// The group of a look-up, or -1 when no indexed node can match it.
int32_t group_of(int32_t type, int32_t mode)
{
    if (type < 0 || uint32_t(type) >= component_logic_node_index::type_count)
        return -1;
    if (!component_logic_node_index::matches_mode(type))
        return type * 2;
    if (mode != logic_node_mode_output && mode != logic_node_mode_input)
        return -1;
    // Type 5 with mode 1 gives group 11; types found by type alone use just the even group of
    // their pair.
    return type * 2 + mode;
}

} // namespace

void component_logic_node_index::build(const mm_queue<component_logic_node_definition>& nodes)
{
    clear();
    const uint32_t count = nodes.size();
    // Positions are 16-bit; a longer list is walked instead.
    if (count > UINT16_MAX)
        return;
    uint32_t sizes[group_count] = {};
    for (const component_logic_node_definition& node : nodes)
    {
        const int32_t g = group_of(node.type, node.mode);
        // The index was cleared above, so leaving here keeps covers() false.
        if (g < 0)
            return;
        ++sizes[g];
    }
    uint32_t next[group_count];
    uint32_t end = 0;
    for (uint32_t g = 0; g < group_count; ++g)
    {
        // Sizes 2, 0, 3 give starts 0, 2, 2 and ends 2, 2, 5.
        next[g] = end;
        end += sizes[g];
        group_end[g] = uint16_t(end);
    }
    // An empty list still gets an array, as covers() takes null for not built.
    positions = std::make_unique<uint16_t[]>(std::max(count, 1u));
    for (uint32_t i = 0; i < count; ++i)
    {
        const component_logic_node_definition& node = nodes.get(i);
        positions[next[group_of(node.type, node.mode)]++] = uint16_t(i);
    }
    indexed_count = count;
}

void component_logic_node_index::clear()
{
    std::fill(std::begin(group_end), std::end(group_end), uint16_t(0));
    indexed_count = 0;
    positions.reset();
}

std::span<const uint16_t> component_logic_node_index::group(int32_t type, int32_t mode) const
{
    const int32_t g = group_of(type, mode);
    if (g < 0)
        return {};
    const uint32_t first = g == 0 ? 0 : group_end[g - 1];
    return {positions.get() + first, positions.get() + group_end[g]};
}

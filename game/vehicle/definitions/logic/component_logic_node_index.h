#pragma once

#include "engine/templates/mm_queue.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"

#include <cstdint>
#include <span>

// A definition's logic nodes grouped the way blocks look them up: by type, and by mode
// for the types that carry a signal one way (torque, fluid and electric nodes are found
// by type alone); each group keeps the list order. Blocks bind their ports by "the n-th
// node of this kind", a dozen times per block on every load, so a loaded definition
// answers from its group instead of walking the nodes. It stays empty, and the nodes are
// walked, when a node has a type or a mode outside the known ones, or when the list has
// changed size since. It fills one cache line, positions included for up to a dozen
// nodes (nearly every definition), since a large vehicle meets its definitions cold.
class alignas(64) component_logic_node_index
{
public:
    component_logic_node_index() = default;
    component_logic_node_index(const component_logic_node_index&) = delete;
    component_logic_node_index& operator=(const component_logic_node_index&) = delete;
    ~component_logic_node_index() { clear(); }

    // Types 0 to 8; other saved types leave the index empty.
    static constexpr uint32_t type_count = 9;
    static constexpr uint32_t group_count = type_count * 2;

    void build(const mm_queue<component_logic_node_definition>& nodes);
    void clear();
    // Whether the index was made for a list of `node_count` nodes.
    bool covers(uint32_t node_count) const { return indexed_count != 0 && indexed_count - 1u == node_count; }

    // Torque, fluid and electric nodes join networks and have no direction of signal.
    static bool matches_mode(int32_t type) { return type < 2 || type > 4; }
    // The group a look-up reads, or group_count when no indexed node can match it.
    static uint32_t group_of(int32_t type, int32_t mode)
    {
        if (uint32_t(type) >= type_count)
            return group_count;
        if (!matches_mode(type))
            return uint32_t(type) * 2;
        if (uint32_t(mode) > 1)
            return group_count;
        return uint32_t(type) * 2 + uint32_t(mode);
    }

    // The positions in the node list of the nodes a look-up of (type, mode) matches, in
    // list order; empty for a type or mode no node can have.
    std::span<const uint16_t> group(int32_t type, int32_t mode) const
    {
        const uint32_t g = group_of(type, mode);
        if (g == group_count)
            return {};
        const uint16_t* positions = position_list();
        return {positions + group_start[g], positions + group_start[g + 1]};
    }
    // The position of the (n + 1)-th node of the group, or -1 when it has fewer.
    int32_t find(int32_t n, int32_t type, int32_t mode) const
    {
        const uint32_t g = group_of(type, mode);
        if (g == group_count || uint32_t(n) >= uint32_t(group_start[g + 1] - group_start[g]))
            return -1;
        return position_list()[group_start[g] + uint32_t(n)];
    }

private:
    static constexpr uint32_t inline_count = 12;

    bool spilled() const { return indexed_count > inline_count + 1; }
    const uint16_t* position_list() const { return spilled() ? positions.heap : positions.local; }

    // The nodes' positions, group after group: here for up to inline_count nodes, else on
    // the heap.
    union
    {
        uint16_t* heap;
        uint16_t local[inline_count];
    } positions{};
    // Group g holds positions [group_start[g], group_start[g + 1]).
    uint16_t group_start[group_count + 1] = {};
    // The node count plus one once built; 0 while empty.
    uint16_t indexed_count = 0;
};

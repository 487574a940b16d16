#pragma once

#include "engine/templates/mm_queue.h"
#include "game/vehicle/definitions/component_logic_node_definition.h"

#include <cstdint>
#include <memory>
#include <span>

// A definition's logic nodes grouped the way blocks look them up: by type, and by mode
// for the types that carry a signal one way (torque, fluid and electric nodes are found
// by type alone); each group keeps the list order. Blocks bind their ports by "the n-th
// node of this kind" once per block, so a loaded definition answers from its group
// instead of walking every node. It stays empty, and the nodes are walked, when a node
// has a type or a mode outside the known ones, or when the list has changed size since.
class component_logic_node_index
{
public:
    // Types 0 to 8; other saved types leave the index empty.
    static constexpr uint32_t type_count = 9;

    void build(const mm_queue<component_logic_node_definition>& nodes);
    void clear();
    // Whether the index was made for a list of `node_count` nodes.
    bool covers(uint32_t node_count) const { return positions != nullptr && indexed_count == node_count; }
    // The positions in the node list of the nodes a look-up of (type, mode) matches, in
    // list order; empty for a type or mode no node can have.
    std::span<const uint16_t> group(int32_t type, int32_t mode) const;

    // Torque, fluid and electric nodes join networks and have no direction of signal.
    static bool matches_mode(int32_t type) { return type < 2 || type > 4; }

private:
    static constexpr uint32_t group_count = type_count * 2;

    // Group g holds positions [group_end[g - 1], group_end[g]).
    uint16_t group_end[group_count] = {};
    uint32_t indexed_count = 0;
    std::unique_ptr<uint16_t[]> positions;
};

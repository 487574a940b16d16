#pragma once

#include "game/logic/c_microprocessor_component_group.h"

#include "support/document_text.h"
#include "support/microprocessor_node_files.h"
#include "support/microprocessor_node_rig.h"

#include <cstdint>
#include <string>
#include <vector>

// What tests of stateful nodes add to the node rig: the node's own outputs read directly,
// the rig's group written and read whole in either form, and a rig copied as a vehicle file
// and its state file copy a placed design.

// The node's output port itself, which initialize may write before any tick.
inline bool out_bool(microprocessor_node_rig& rig, uint32_t index = 0)
{
    return static_cast<c_microprocessor_logic_node_output_bool*>(rig.node->outputs.get(index))->value;
}

inline float out_f32(microprocessor_node_rig& rig, uint32_t index = 0)
{
    return static_cast<c_microprocessor_logic_node_output_f32*>(rig.node->outputs.get(index))->value;
}

// XML: the printed tree with the group under "group". Binary: the bytes.
inline std::string microprocessor_rig_write(c_microprocessor_component_group& group, int32_t format, uint32_t flags)
{
    mm_document doc(format, 1);
    if (format == mm_document_binary)
    {
        group.serialise(microprocessor_flags(flags), doc, nullptr);
        const std::vector<uint8_t> bytes = bytes_of(doc);
        return std::string(bytes.begin(), bytes.end());
    }
    doc.serialise_child_with(doc.archive, "group", false, [&](mm_document& d, mm_xml_node* n) {
        group.serialise(microprocessor_flags(flags), d, n);
    });
    return xml_of(doc);
}

// Reads what microprocessor_rig_write wrote; false when it did not read whole.
inline bool microprocessor_rig_read(const std::string& text, c_microprocessor_component_group& group, int32_t format,
                                    uint32_t flags)
{
    mm_document doc(format, 0);
    if (format == mm_document_binary)
    {
        doc.from_buffer(buffer_of(std::vector<uint8_t>(text.begin(), text.end())));
        group.serialise(microprocessor_flags(flags), doc, nullptr);
        return !doc.failed() && doc.stream->remaining == 0;
    }
    if (!doc.from_string(mm_string(text.c_str())))
        return false;
    doc.serialise_child_with(doc.archive, "group", false, [&](mm_document& d, mm_xml_node* n) {
        group.serialise(microprocessor_flags(flags), d, n);
    });
    return !doc.failed();
}

// `to`, a rig of the same node type, becomes a copy of `from`: the design (structure flag)
// is read first, then the running state (run-time flag alone) over it, and the rig's node
// and bridges are found again by their ids. False when either document did not read whole.
inline bool microprocessor_rig_copy(microprocessor_node_rig& from, microprocessor_node_rig& to, int32_t format)
{
    const std::string design = microprocessor_rig_write(from.root, format, vehicle_serialise_context::flag_structure);
    const std::string state =
        microprocessor_rig_write(from.root, format, vehicle_serialise_context::flag_runtime_state);
    if (!microprocessor_rig_read(design, to.root, format, vehicle_serialise_context::flag_structure) ||
        !microprocessor_rig_read(state, to.root, format, vehicle_serialise_context::flag_runtime_state))
        return false;
    to.root.refresh();
    to.node = to.root.nodes.empty() ? nullptr : to.root.nodes.get(0);
    for (c_microprocessor_component_base* bridge : to.root.bridges)
    {
        if (bridge->id >= 200 && bridge->id - 200 < to.out_bridges.size())
            to.out_bridges[bridge->id - 200] = bridge;
        else if (bridge->id >= 100 && bridge->id - 100 < to.in_bridges.size())
            to.in_bridges[bridge->id - 100] = bridge;
    }
    return to.node != nullptr;
}

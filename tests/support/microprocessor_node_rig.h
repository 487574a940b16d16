#pragma once

#include "game/logic/c_microprocessor_component_group.h"
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/c_microprocessor_component_bridge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

// One node made by the node factory in a real group, each of its on/off and
// number inputs wired to an input bridge whose value the test sets; tick() runs
// one group evaluation, in which the node latches what the bridges pass in and
// updates once.
class microprocessor_node_rig
{
public:
    c_microprocessor_component_group group;
    c_microprocessor_component_base* node = nullptr;

    // Empty until load_copy.
    microprocessor_node_rig() = default;

    explicit microprocessor_node_rig(uint32_t type)
    {
        node = create_microprocessor_node(type);
        if (node == nullptr)
            return;
        node->id = 1;
        group.nodes.push_back(node);
        for (uint32_t i = 0; i < node->inputs.size(); ++i)
        {
            c_microprocessor_logic_node_input* input = node->inputs.get(i);
            c_microprocessor_component_base* source = nullptr;
            if (input->get_data_type() == logic_node_type_on_off)
                source = new c_microprocessor_component_bridge_bool_input;
            else if (input->get_data_type() == logic_node_type_number)
                source = new c_microprocessor_component_bridge_f32_input;
            if (source == nullptr)
                continue;
            source->id = 100 + i;
            input->component_id = source->id;
            group.bridges.push_back(source);
        }
        group.refresh();
    }

    // The value the bridge wired to input `index` (from 0) passes in from the
    // next tick on.
    void set(uint32_t index, bool value) { bridge_input<c_microprocessor_logic_node_input_bool>(index).value = value; }
    void set(uint32_t index, float value) { bridge_input<c_microprocessor_logic_node_input_f32>(index).value = value; }

    void tick() { evaluate_microprocessor_group(group, nullptr); }

    // Becomes a copy of the other rig as a vehicle file and its state file make
    // one: the design (structure flag) read first, then the running state
    // (run-time flag alone) over it. False when either did not read whole.
    bool load_copy(microprocessor_node_rig& from, int32_t format);

    bool out_bool(uint32_t index = 0) const
    {
        return static_cast<c_microprocessor_logic_node_output_bool*>(node->outputs.get(index)->as_bool())->value;
    }
    float out_f32(uint32_t index = 0) const
    {
        return static_cast<c_microprocessor_logic_node_output_f32*>(node->outputs.get(index)->as_f32())->value;
    }

private:
    template <class port_t>
    port_t& bridge_input(uint32_t index)
    {
        c_microprocessor_component_base* source = group.bridges.get(0);
        for (c_microprocessor_component_base* b : group.bridges)
            if (b->id == 100 + index)
                source = b;
        return *static_cast<port_t*>(source->inputs.get(0));
    }
};

inline vehicle_serialise_context microprocessor_rig_flags(uint32_t flags)
{
    vehicle_serialise_context context;
    context.flags = flags;
    return context;
}

// The group written with the flags, as XML text or packed bytes.
inline std::string microprocessor_rig_write(c_microprocessor_component_group& group, int32_t format, uint32_t flags)
{
    mm_document doc(format, 1);
    if (format == mm_document_binary)
    {
        group.serialise(microprocessor_rig_flags(flags), doc, nullptr);
        mm_byte_buffer out;
        doc.to_buffer(out);
        return std::string(reinterpret_cast<const char*>(out.data), out.size);
    }
    doc.serialise_child_with(doc.archive, "group", false, [&](mm_document& d, mm_xml_node* n) {
        group.serialise(microprocessor_rig_flags(flags), d, n);
    });
    mm_string out;
    doc.to_string(out, true);
    return std::string(out.c_str(), out.length);
}

// Reads what microprocessor_rig_write wrote; false when the document did not
// read whole.
inline bool microprocessor_rig_read(const std::string& text, c_microprocessor_component_group& group, int32_t format,
                                    uint32_t flags)
{
    mm_document doc(format, 0);
    if (format == mm_document_binary)
    {
        mm_byte_buffer buffer;
        buffer.resize(uint32_t(text.size()));
        if (!text.empty())
            std::memcpy(buffer.data, text.data(), text.size());
        doc.from_buffer(buffer);
        group.serialise(microprocessor_rig_flags(flags), doc, nullptr);
        return !doc.failed() && doc.stream->remaining == 0;
    }
    if (!doc.from_string(mm_string(text.c_str())))
        return false;
    doc.serialise_child_with(doc.archive, "group", false, [&](mm_document& d, mm_xml_node* n) {
        group.serialise(microprocessor_rig_flags(flags), d, n);
    });
    return !doc.failed();
}

inline bool microprocessor_node_rig::load_copy(microprocessor_node_rig& from, int32_t format)
{
    const std::string design = microprocessor_rig_write(from.group, format, vehicle_serialise_context::flag_structure);
    const std::string state =
        microprocessor_rig_write(from.group, format, vehicle_serialise_context::flag_runtime_state);
    const bool ok = microprocessor_rig_read(design, group, format, vehicle_serialise_context::flag_structure) &&
                    microprocessor_rig_read(state, group, format, vehicle_serialise_context::flag_runtime_state);
    group.refresh();
    node = group.nodes.empty() ? nullptr : group.nodes.get(0);
    return ok && node != nullptr;
}

/*
 * Defines the points where values enter and leave a node group, as a pair of classes for each data
 * kind: on/off, number, composite, video and audio. The template owns, registers and saves the two
 * ports, while the ten final classes only pick the kind, the number and the direction. No update
 * is defined here, because the group moves the value from in1 to out1. Code that holds only a base
 * pointer tells bridges and their direction apart through the virtual queries.
 */
#pragma once

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"

#include <cstdint>

// The edge of a node group: one input and one output port of a data kind, which the group
// copies across in its tick. An input bridge brings a value in (from a block input slot or
// the parent group), an output bridge takes one out. Numbered 0 to 9 in the bridge
// numbering of saved groups.
template <class input_t, class output_t, uint32_t number, bool carries_in>
class c_microprocessor_component_bridge : public c_microprocessor_component_base
{
public:
    input_t in1;
    output_t out1;

    c_microprocessor_component_bridge()
    {
        // The ports are members of this class, so they are already constructed when the body hands
        // them to the base.
        add_input(in1);
        add_output(out1);
    }

    // For a bridge this is its place in the bridge numbering, so 0 is a valid result and does not
    // mean a missing type.
    uint32_t get_type() const override { return number; }
    bool is_bridge() const override { return true; }
    bool is_input_bridge() const override { return carries_in; }
    // The exact opposite of is_input_bridge, so a bridge is one or the other and never both.
    bool is_output_bridge() const override { return !carries_in; }

    // The base keys, then the ports under "in1" and "out1" (in that order, unnamed in
    // binary).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override
    {
        // The order must stay as it is: with no port names in binary, swapping the two calls would
        // read the data of one port into the other.
        c_microprocessor_component_base::serialise(context, document, node);
        document.serialise_child_with(node, "in1", true,
                                      [&](mm_document& d, mm_xml_node* n) { in1.serialise(context, d, n); });
        document.serialise_child_with(node, "out1", true,
                                      [&](mm_document& d, mm_xml_node* n) { out1.serialise(context, d, n); });
    }
};

// Even numbers bring a value in and odd numbers take one out, so the on/off pair is 0 and 1 and
// the audio pair is 8 and 9. Saved groups hold these numbers, so renumbering a class would change
// what existing groups load as.
class c_microprocessor_component_bridge_bool_input final
    : public c_microprocessor_component_bridge<c_microprocessor_logic_node_input_bool,
                                               c_microprocessor_logic_node_output_bool, 0, true>
{
};
class c_microprocessor_component_bridge_bool_output final
    : public c_microprocessor_component_bridge<c_microprocessor_logic_node_input_bool,
                                               c_microprocessor_logic_node_output_bool, 1, false>
{
};
class c_microprocessor_component_bridge_f32_input final
    : public c_microprocessor_component_bridge<c_microprocessor_logic_node_input_f32,
                                               c_microprocessor_logic_node_output_f32, 2, true>
{
};
class c_microprocessor_component_bridge_f32_output final
    : public c_microprocessor_component_bridge<c_microprocessor_logic_node_input_f32,
                                               c_microprocessor_logic_node_output_f32, 3, false>
{
};
// Both ports of a bridge have the same data kind, here composite, so a value crosses without
// conversion.
class c_microprocessor_component_bridge_composite_input final
    : public c_microprocessor_component_bridge<c_microprocessor_logic_node_input_composite,
                                               c_microprocessor_logic_node_output_composite, 4, true>
{
};
class c_microprocessor_component_bridge_composite_output final
    : public c_microprocessor_component_bridge<c_microprocessor_logic_node_input_composite,
                                               c_microprocessor_logic_node_output_composite, 5, false>
{
};
class c_microprocessor_component_bridge_video_input final
    : public c_microprocessor_component_bridge<c_microprocessor_logic_node_input_video,
                                               c_microprocessor_logic_node_output_video, 6, true>
{
};
class c_microprocessor_component_bridge_video_output final
    : public c_microprocessor_component_bridge<c_microprocessor_logic_node_input_video,
                                               c_microprocessor_logic_node_output_video, 7, false>
{
};
class c_microprocessor_component_bridge_audio_input final
    : public c_microprocessor_component_bridge<c_microprocessor_logic_node_input_audio,
                                               c_microprocessor_logic_node_output_audio, 8, true>
{
};
class c_microprocessor_component_bridge_audio_output final
    : public c_microprocessor_component_bridge<c_microprocessor_logic_node_input_audio,
                                               c_microprocessor_logic_node_output_audio, 9, false>
{
};

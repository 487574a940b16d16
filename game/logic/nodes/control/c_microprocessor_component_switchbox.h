/*
 * Picks one of two values of the same kind with a switch. One template holds the ports, the
 * storing and the update, and the four classes at the end only choose the port types and the type
 * number. No choice is remembered between ticks, so the output follows the switch on each update.
 */
#pragma once

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"
#include "game/logic/nodes/serialise_microprocessor_port.h"

// The switchboxes (types 22, 53, 57 and 59): the first input on the output while the
// switch ("in3") is on, else the second. Both inputs latch every tick; an audio output
// reallocates its samples only when the chosen input's count differs.
template <class input_t, class output_t, uint32_t type_id>
class c_microprocessor_component_switchbox : public c_microprocessor_component_base
{
public:
    // Both inputs share one type, which lets update choose between their values directly, without
    // a conversion.
    input_t in1;
    input_t in2;
    c_microprocessor_logic_node_input_bool in3;
    output_t out1;

    c_microprocessor_component_switchbox()
    {
        add_input(in1);
        add_input(in2);
        add_input(in3);
        add_output(out1);
    }

    // The number comes from the template argument, so each kind of switchbox needs its own.
    uint32_t get_type() const override { return type_id; }

    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override
    {
        c_microprocessor_component_base::serialise(context, document, node);
        serialise_microprocessor_port(context, document, node, "in1", in1);
        serialise_microprocessor_port(context, document, node, "in2", in2);
        serialise_microprocessor_port(context, document, node, "in3", in3);
        serialise_microprocessor_port(context, document, node, "out1", out1);
    }

    void update(const vehicle_tick_context*) override
    {
        // Both operands are values of the same type, so the choice refers to the chosen input
        // itself and makes no temporary copy, which matters for large audio or video values. With
        // 4 and 9 on the inputs of the numerical kind, the output is 4 while the switch is on and
        // 9 while it is off.
        logic_value_assign(out1.value, in3.value ? in1.value : in2.value);
    }
};

class c_microprocessor_component_numerical_switchbox final
    : public c_microprocessor_component_switchbox<c_microprocessor_logic_node_input_f32,
                                                  c_microprocessor_logic_node_output_f32, 22>
{
};

class c_microprocessor_component_composite_switchbox final
    : public c_microprocessor_component_switchbox<c_microprocessor_logic_node_input_composite,
                                                  c_microprocessor_logic_node_output_composite, 53>
{
};

class c_microprocessor_component_video_switchbox final
    : public c_microprocessor_component_switchbox<c_microprocessor_logic_node_input_video,
                                                  c_microprocessor_logic_node_output_video, 57>
{
};

class c_microprocessor_component_audio_switchbox final
    : public c_microprocessor_component_switchbox<c_microprocessor_logic_node_input_audio,
                                                  c_microprocessor_logic_node_output_audio, 59>
{
};

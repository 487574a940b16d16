/*
 * Puts one channel of a composite signal on the output, as an on/off value or as a number
 * depending on the output port type. The channel setting drives the rest: it decides whether in2
 * is enabled, whether in2 is saved and which channel update picks. A change made in the panel goes
 * through a callback that refreshes in2.
 */
#include "game/logic/nodes/composite/c_microprocessor_component_composite_read.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/nodes/composite/microprocessor_composite_channel.h"
#include "game/logic/nodes/serialise_microprocessor_port.h"

#include <algorithm>
#include <type_traits>

template <class output_t, uint32_t type_id>
c_microprocessor_component_composite_read<output_t, type_id>::c_microprocessor_component_composite_read()
{
    add_input(in1);
    add_input(in2);
    add_output(out1);
    // The default setting is the fixed channel 0, so a new node starts with in2 disabled.
    on_read_channel_changed();
}

template <class output_t, uint32_t type_id>
void c_microprocessor_component_composite_read<output_t, type_id>::serialise(const vehicle_serialise_context& context,
                                                                             mm_document& document, mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_port(context, document, node, "in1", in1);
    serialise_microprocessor_port(context, document, node, "out1", out1);
    if (context.has(vehicle_serialise_context::flag_structure))
        document.serialise_int(node, "i", read_channel, 0);
    // Without the structure flag the setting the node already holds decides here, so a pass with
    // running state alone relies on the structure being in place.
    if (read_channel < 0)
        serialise_microprocessor_port(context, document, node, "in2", in2);
}

template <class output_t, uint32_t type_id>
void c_microprocessor_component_composite_read<output_t, type_id>::update(const vehicle_tick_context*)
{
    const uint32_t channel = microprocessor_composite_channel(read_channel, in2.value);
    // On/off channels are packed one per bit while numbers sit in an array: bools of 5 (binary
    // 101) gives on for index 2 and off for index 1.
    if constexpr (std::is_same_v<output_t, c_microprocessor_logic_node_output_bool>)
        out1.value = ((in1.value.bools >> channel) & 1u) != 0;
    else
        out1.value = in1.value.values[channel];
}

template <class output_t, uint32_t type_id>
void c_microprocessor_component_composite_read<output_t, type_id>::populate_properties(
    mm_ui_context& context, c_ui_properties_builder& builder)
{
    // The callback gets the node back as an untyped pointer, so the type it casts to must match
    // the type of the pointer passed as the last argument.
    c_ui_element_dropdown_list<int32_t>* list = builder.add_dropdown_list_with_callback(
        context, mm_string("Read Channel"), &read_channel,
        [](mm_ui_context&, void* node) { static_cast<c_microprocessor_component_composite_read*>(node)->on_read_channel_changed(); },
        this);
    // Option values are indexes from 0 and labels count from 1, so index 4 reads as 5; -1 stands
    // for the channel from in2.
    list->add_option(context, -1, mm_string("variable (from node)"));
    for (int32_t i = 0; i < 32; ++i)
        list->add_option(context, i, mm_string::construct_from_u64(uint64_t(i) + 1));
    // The channel the node reads: the panel commits what it shows, so a stored channel
    // beyond the options must not show as (and become) the first option.
    list->set_value(context, read_channel < 0 ? -1 : std::min(read_channel, 31));
}

template <class output_t, uint32_t type_id>
void c_microprocessor_component_composite_read<output_t, type_id>::describe(microprocessor_describe_rows& rows)
{
    if (read_channel < 0)
        rows.push_back(microprocessor_describe_row{mm_string("Channel"), mm_string("variable (from node)")});
    else
        microprocessor_describe_rows_add_u32(rows, mm_string("Channel"), uint32_t(read_channel) + 1u);
}

// The header declares these two extern, so their member code is generated only here; another type
// id needs its own line or it will not link.
template class c_microprocessor_component_composite_read<c_microprocessor_logic_node_output_bool, 29>;
template class c_microprocessor_component_composite_read<c_microprocessor_logic_node_output_f32, 31>;

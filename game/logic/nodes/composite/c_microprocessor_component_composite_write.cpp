/*
 * Passes a composite signal on with a single channel replaced by the second input. The type of
 * that input picks the half that is changed, the on/off bits or the number array, and the other
 * half goes through as it came. The channel setting is edited in the panel and saved with the
 * design, and it needs no callback because no port depends on it.
 */
#include "game/logic/nodes/composite/c_microprocessor_component_composite_write.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/nodes/serialise_microprocessor_port.h"

#include <type_traits>

template <class input_t, uint32_t type_id>
c_microprocessor_component_composite_write<input_t, type_id>::c_microprocessor_component_composite_write()
{
    add_input(in1);
    add_input(in2);
    add_output(out1);
}

template <class input_t, uint32_t type_id>
void c_microprocessor_component_composite_write<input_t, type_id>::serialise(const vehicle_serialise_context& context,
                                                                             mm_document& document, mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_port(context, document, node, "in1", in1);
    serialise_microprocessor_port(context, document, node, "in2", in2);
    serialise_microprocessor_port(context, document, node, "out1", out1);
    if (context.has(vehicle_serialise_context::flag_structure))
        document.serialise_u32(node, "i", write_channel, 0);
}

template <class input_t, uint32_t type_id>
void c_microprocessor_component_composite_write<input_t, type_id>::update(const vehicle_tick_context*)
{
    // The whole composite is copied first; done after the write, the copy would wipe out the
    // replaced channel.
    out1.value = in1.value;
    // Keeps the shift and the array index within 0 to 31 for any stored setting: 35 writes index
    // 3.
    const uint32_t channel = write_channel % 32;
    if constexpr (std::is_same_v<input_t, c_microprocessor_logic_node_input_bool>)
    {
        // Off has to clear the bit, not just skip it, since the incoming composite may have it
        // set: bools 6 (binary 110) with index 1 off becomes 4.
        if (in2.value)
            out1.value.bools |= 1u << channel;
        else
            out1.value.bools &= ~(1u << channel);
    }
    else
    {
        out1.value.values[channel] = in2.value;
    }
}

template <class input_t, uint32_t type_id>
void c_microprocessor_component_composite_write<input_t, type_id>::populate_properties(
    mm_ui_context& context, c_ui_properties_builder& builder)
{
    c_ui_element_dropdown_list<uint32_t>* list =
        builder.add_dropdown_list(context, mm_string("Write Channel"), &write_channel);
    for (uint32_t i = 0; i < 32; ++i)
        list->add_option(context, i, mm_string::construct_from_u64(uint64_t(i) + 1));
    // Shows the channel that update writes, so a stored 35 selects the option labelled 4.
    list->set_value(context, write_channel % 32);
}

template <class input_t, uint32_t type_id>
void c_microprocessor_component_composite_write<input_t, type_id>::describe(microprocessor_describe_rows& rows)
{
    microprocessor_describe_rows_add_u32(rows, mm_string("Channel"), write_channel + 1u);
}

// The member definitions are visible only in this file, so each writer type must be instantiated
// here to link.
template class c_microprocessor_component_composite_write<c_microprocessor_logic_node_input_bool, 30>;
template class c_microprocessor_component_composite_write<c_microprocessor_logic_node_input_f32, 32>;

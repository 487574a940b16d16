/*
 * Passes a composite signal on with a run of channels replaced by separate inputs, starting at a
 * channel that is fixed by a setting or taken from inoff. The offset and count settings shape the
 * panel, the saved keys and the description, while update goes by the links alone. Panel changes
 * to either setting go through callbacks. When saving or loading, both settings are handled before
 * the ports that depend on them.
 */
#include "game/logic/nodes/composite/c_microprocessor_component_composite_write_large.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/nodes/composite/microprocessor_composite_channel.h"
#include "game/logic/nodes/serialise_microprocessor_port.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

template <class input_t, uint32_t type_id>
c_microprocessor_component_composite_write_large<input_t, type_id>::c_microprocessor_component_composite_write_large()
{
    add_input(inc);
    for (input_t& value : values)
        add_input(value);
    add_input(inoff);
    add_output(out1);
    // Runs the same two handlers the panel calls, so a new node starts as if its default offset
    // and count had just been chosen.
    on_offset_changed();
    on_count_changed();
}

template <class input_t, uint32_t type_id>
void c_microprocessor_component_composite_write_large<input_t, type_id>::serialise(
    const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_port(context, document, node, "inc", inc);
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        // These come before the loop and the inoff test below, which on loading must use the
        // values just read. Without the structure flag, the values the node already holds are
        // used.
        document.serialise_u32(node, "count", count, file_default_count);
        document.serialise_int(node, "offset", offset, 0);
    }
    // A count from a file may exceed the array, so it is capped here before it is used to index
    // values.
    const uint32_t saved = count < value_count ? count : value_count;
    for (uint32_t k = 1; k <= saved; ++k)
    {
        // Eight bytes hold "in", up to five digits and the terminator. Keys count from 1 and the
        // array from 0, so "in1" is values[0].
        char key[8];
        std::snprintf(key, sizeof key, "in%u", k);
        serialise_microprocessor_port(context, document, node, key, values[k - 1], false);
    }
    if (offset < 0)
        serialise_microprocessor_port(context, document, node, "inoff", inoff);
    serialise_microprocessor_port(context, document, node, "out1", out1);
}

template <class input_t, uint32_t type_id>
void c_microprocessor_component_composite_write_large<input_t, type_id>::update(const vehicle_tick_context*)
{
    // Starts from the incoming composite, so channels without a linked input keep what came in.
    out1.value = inc.value;
    const uint32_t start = microprocessor_composite_channel(offset, inoff.value);
    // Only the link counts: neither the count nor the disabled flags.
    for (uint32_t k = 0; k < value_count; ++k)
    {
        // An unlinked input is skipped but still takes up its place: with start 4 and only the
        // first and third inputs linked, indexes 4 and 6 are written and 5 passes through.
        if (values[k].component_id == 0)
            continue;
        // The run wraps past the last channel: start 30 with four linked inputs writes indexes 30,
        // 31, 0 and 1.
        const uint32_t channel = (start + k) % 32;
        if constexpr (std::is_same_v<input_t, c_microprocessor_logic_node_input_bool>)
        {
            // Both branches write, because a linked input that is off must clear a bit that may be
            // set in the incoming composite.
            if (values[k].value)
                out1.value.bools |= 1u << channel;
            else
                out1.value.bools &= ~(1u << channel);
        }
        else
        {
            out1.value.values[channel] = values[k].value;
        }
    }
}

template <class input_t, uint32_t type_id>
void c_microprocessor_component_composite_write_large<input_t, type_id>::populate_properties(
    mm_ui_context& context, c_ui_properties_builder& builder)
{
    using self_t = c_microprocessor_component_composite_write_large;
    c_ui_element_dropdown_list<int32_t>* start = builder.add_dropdown_list_with_callback(
        context, mm_string("Start Channel"), &offset,
        [](mm_ui_context&, void* node) { static_cast<self_t*>(node)->on_offset_changed(); }, this);
    start->add_option(context, -1, mm_string("variable (from node)"));
    start->add_option(context, 0, mm_string("1 (default)"));
    for (int32_t i = 1; i < 32; ++i)
        start->add_option(context, i, mm_string::construct_from_u64(uint64_t(i) + 1));
    // What the node uses: the panel commits what it shows, so a stored value beyond the
    // options must not show as (and become) the first option.
    start->set_value(context, offset < 0 ? -1 : std::min(offset, 31));

    // Unlike the start channel this is a plain count, so the option value and its label are the
    // same number.
    c_ui_element_dropdown_list<uint32_t>* inputs_used = builder.add_dropdown_list_with_callback(
        context, mm_string("Channel Count"), &count,
        [](mm_ui_context&, void* node) { static_cast<self_t*>(node)->on_count_changed(); }, this);
    for (uint32_t i = 1; i <= 32; ++i)
        inputs_used->add_option(context, i, mm_string::construct_from_u64(i));
    // A stored count of 0 shows as 1 and one above value_count shows as value_count, so the list
    // has a matching option to select.
    inputs_used->set_value(context, std::clamp(count, 1u, value_count));
}

template <class input_t, uint32_t type_id>
void c_microprocessor_component_composite_write_large<input_t, type_id>::describe(microprocessor_describe_rows& rows)
{
    mm_string active;
    uint32_t listed = 0;
    // Lists linked inputs within the count by their number from 1; a link beyond the count is left
    // out here even though update still writes it.
    for (uint32_t k = 1; k <= value_count && k <= count; ++k)
    {
        if (values[k - 1].component_id == 0)
            continue;
        // Puts the separator before each entry except the first, so inputs 1 and 3 read "1, 3".
        if (listed++ > 0)
            active.append(mm_string(", "));
        active.append(mm_string::construct_from_u64(k));
    }
    // Compared with value_count and not with count, so a smaller count with every input linked is
    // still spelled out number by number.
    if (listed == value_count)
        active = mm_string("all");
    else if (listed == 0)
        active = mm_string("none");
    rows.push_back(microprocessor_describe_row{mm_string("active inputs"), active});

    mm_string start;
    // Uses the same wording as the options in the panel; an offset of 5 reads as 6.
    if (offset < 0)
        start = mm_string("variable (from node)");
    else if (offset == 0)
        start = mm_string("1 (default)");
    else
        start = mm_string::construct_from_u64(uint64_t(offset) + 1);
    rows.push_back(microprocessor_describe_row{mm_string("start channel"), start});
}

// Generates the code for the number and on/off writers; the definitions above are templates, so
// another type id needs a line here.
template class c_microprocessor_component_composite_write_large<c_microprocessor_logic_node_input_f32, 40>;
template class c_microprocessor_component_composite_write_large<c_microprocessor_logic_node_input_bool, 41>;

/*
 * Lets the player pick one of several labelled numbers and outputs the number picked. The choice
 * is an index into the items, and selected_item turns it into an item or null for the other
 * methods. Control runs in two stages: initialize copies the selected number into current_value,
 * and update only repeats that copy on the port. A new selection or an edited item therefore
 * leaves the output as it is until initialize runs again.
 */
#include "game/logic/nodes/property/c_microprocessor_component_property_selector.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_selector_ui.h"
#include "game/logic/nodes/serialise_microprocessor_port.h"

c_microprocessor_component_property_selector::c_microprocessor_component_property_selector()
{
    add_output(out1);
}

const microprocessor_property_selector_item* c_microprocessor_component_property_selector::selected_item() const
{
    // The index is unsigned, so one comparison covers each bad case: with three items index 3
    // gives null, and with an empty list index 0 does too.
    return selected_index < items.size() ? items.at(selected_index) : nullptr;
}

microprocessor_property_selector_item* c_microprocessor_component_property_selector::add_item()
{
    microprocessor_property_selector_item* item = items.emplace_back();
    // The count is taken after the append, so the first item is "option 1". Labels need not be
    // unique: after removing the first of three items, the next one added is "option 3" again.
    // Items are told apart by position, not by label.
    item->label = mm_string::construct_format_int(int32_t(items.size()), "option %d");
    item->value = c_editable_float::construct_from_value(0.0f);
    return item;
}

void c_microprocessor_component_property_selector::remove_item(uint32_t index)
{
    if (index >= items.size())
        return;
    items.remove_at(index);
    if (index == selected_index || items.empty())
        selected_index = 0;
}

mm_string c_microprocessor_component_property_selector::selection_text(const mm_string& none) const
{
    const microprocessor_property_selector_item* item = selected_item();
    if (item == nullptr)
        return none;
    // Works on a copy so that the item's label stays as it is. A label "Low" with the value text
    // "2.5" gives "Low (2.5)".
    mm_string text = item->label;
    text.append(mm_string(" ("));
    text.append(item->value.text_string());
    text.append(mm_string(")"));
    return text;
}

mm_string c_microprocessor_component_property_selector::get_property_text() const
{
    const microprocessor_property_selector_item* item = selected_item();
    return item != nullptr ? item->label : mm_string();
}

void c_microprocessor_component_property_selector::serialise(const vehicle_serialise_context& context,
                                                             mm_document& document, mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_port(context, document, node, "out1", out1);
    if (!context.has(vehicle_serialise_context::flag_structure))
        return;
    static const mm_string default_name("value");
    document.serialise_string(node, "name", name, default_name);
    // Emptied before reading, so that no item held before the load stays among the loaded ones.
    if (!document.writing)
        items.clear();
    document.serialise_queue(node, "items", "i", items);
    // The number in use is stored beside the index, so update can output it after a load even
    // before initialize has run.
    document.serialise_float(node, "v", current_value, 0.0f);
    document.serialise_u32(node, "i", selected_index, 0);
}

void c_microprocessor_component_property_selector::initialize()
{
    // The one place where the selection becomes the output number.
    const microprocessor_property_selector_item* item = selected_item();
    current_value = item != nullptr ? item->value.value : 0.0f;
}

void c_microprocessor_component_property_selector::update(const vehicle_tick_context*)
{
    out1.value = current_value;
}

void c_microprocessor_component_property_selector::populate_properties(mm_ui_context& context,
                                                                       c_ui_properties_builder& builder)
{
    builder.add_text_string(context, mm_string("Property Name"), &name);
    builder.add_custom_row(context, new selector_ui(this));
}

void c_microprocessor_component_property_selector::add_block_row(mm_ui_context& context,
                                                                 c_ui_properties_builder& builder)
{
    if (items.empty())
        return;
    // Bound to the index itself: choosing an option changes selected_index at once but not
    // current_value.
    c_ui_element_dropdown_list<uint32_t>* list = builder.add_dropdown_list(context, name, &selected_index);
    for (uint32_t i = 0; i < items.size(); ++i)
        list->add_option(context, i, items.at(i)->label);
    list->set_value(context, selected_index);
}

void c_microprocessor_component_property_selector::describe(microprocessor_describe_rows& rows)
{
    rows.push_back(microprocessor_describe_row{mm_string("Label"), name});
    rows.push_back(microprocessor_describe_row{mm_string("Value"), selection_text(mm_string("none set"))});
    rows.push_back(microprocessor_describe_row{mm_string("items"), mm_string::construct_format_int(
                                                                       int32_t(items.size()), "x%d")});
}

/*
 * Compares two numbers within a tolerance that is edited in the panel, saved with the design and
 * listed in the node's description.
 */
#include "game/logic/nodes/arithmetic/c_microprocessor_component_equal.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"

#include <cmath>

void c_microprocessor_component_equal::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                 mm_xml_node* node)
{
    c_microprocessor_component_binary::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
        document.serialise_child(node, "e", epsilon);
}

void c_microprocessor_component_equal::update(const vehicle_tick_context*)
{
    // The absolute difference makes the order of the inputs irrelevant: with epsilon 0.5, inputs 2
    // and 2.25 give on, 2 and 2.5 give off. Two equal infinities also give off, since their
    // difference is NaN.
    out1.value = epsilon.value > std::fabs(in1.value - in2.value);
}

void c_microprocessor_component_equal::populate_properties(mm_ui_context& context, c_ui_properties_builder& builder)
{
    builder.add_text_float(context, mm_string("Epsilon"), &epsilon);
}

void c_microprocessor_component_equal::describe(microprocessor_describe_rows& rows)
{
    // Six decimals, unlike the other settings rows: tolerances are small.
    rows.push_back(microprocessor_describe_row{mm_string("epsilon"),
                                               mm_string::construct_format_float(epsilon.value, "%f")});
}

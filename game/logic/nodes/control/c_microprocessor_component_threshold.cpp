/*
 * Turns a number into an on/off signal by testing it against a window whose two ends are edited as
 * min and max. The result depends on the current tick's input and the window alone, so update()
 * stores nothing but its output.
 */
#include "game/logic/nodes/control/c_microprocessor_component_threshold.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"

void c_microprocessor_component_threshold::update(const vehicle_tick_context*)
{
    // With a window of 2 to 5, inputs of 2 and 5 both give on, while 5.1 gives off.
    out1.value = low() <= in1.value && in1.value <= high();
}

void c_microprocessor_component_threshold::populate_properties(mm_ui_context& context,
                                                               c_ui_properties_builder& builder)
{
    builder.add_text_float(context, mm_string("Low Threshold"), &min);
    builder.add_text_float(context, mm_string("High Threshold"), &max);
}

void c_microprocessor_component_threshold::describe(microprocessor_describe_rows& rows)
{
    microprocessor_describe_rows_add_float(rows, mm_string("Low"), min.value);
    microprocessor_describe_rows_add_float(rows, mm_string("High"), max.value);
}

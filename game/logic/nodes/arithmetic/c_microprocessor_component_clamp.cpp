/*
 * Holds the input between two bounds and offers these for editing and display.
 */
#include "game/logic/nodes/arithmetic/c_microprocessor_component_clamp.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"

void c_microprocessor_component_clamp::update(const vehicle_tick_context*)
{
    const float lo = low();
    const float hi = high();
    // A NaN fails this test and so takes lo; testing for less than lo instead would let it
    // through. With bounds 0 and 10, -3 gives 0 and 12 gives 10.
    const float y = in1.value > lo ? in1.value : lo;
    out1.value = y < hi ? y : hi;
}

void c_microprocessor_component_clamp::populate_properties(mm_ui_context& context, c_ui_properties_builder& builder)
{
    builder.add_text_float(context, mm_string("Min Value"), &min);
    builder.add_text_float(context, mm_string("Max Value"), &max);
}

void c_microprocessor_component_clamp::describe(microprocessor_describe_rows& rows)
{
    microprocessor_describe_rows_add_float(rows, mm_string("Min"), min.value);
    microprocessor_describe_rows_add_float(rows, mm_string("Max"), max.value);
}

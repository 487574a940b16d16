/*
 * Emits a pulse one tick long when its input changes in the direction that the mode selects.
 * update() compares the input with the one stored in the last tick, so that stored value is saved
 * as running state, whereas the mode belongs to the design.
 */
#include "game/logic/nodes/logical/c_microprocessor_component_pulse.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/nodes/serialise_microprocessor_node_ports.h"

c_microprocessor_component_pulse::c_microprocessor_component_pulse()
{
    add_input(in1);
    add_output(out1);
}

void c_microprocessor_component_pulse::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                 mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_node_ports(*this, context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
        document.serialise_enum(node, "m", mode, mode_off_to_on);
    // Without the stored input, one that was held on while saving would look like an off-to-on
    // change after loading and fire a false pulse.
    if (context.has(vehicle_serialise_context::flag_runtime_state))
        document.serialise_bool(node, "p", previous_input, false);
}

void c_microprocessor_component_pulse::update(const vehicle_tick_context*)
{
    // Cleared first on every tick, which is what limits a pulse to one tick even if the input
    // stays at its new level.
    out1.value = false;
    // The old input must be copied before the next line overwrites it, or the two would always
    // compare equal and no pulse would come.
    const bool was_on = previous_input;
    previous_input = in1.value;
    if (was_on == in1.value)
        return;
    // From here on the input has changed, so was_on alone gives the direction: true means it just
    // went off, false that it just came on. An input running off, on, on, off gives one pulse at
    // the second tick in off-to-on mode, one at the fourth in on-to-off mode, and both in always
    // mode.
    if (mode == mode_on_to_off)
        out1.value = was_on;
    else if (mode == mode_off_to_on)
        out1.value = !was_on;
    else if (mode == mode_always)
        out1.value = true;
}

void c_microprocessor_component_pulse::populate_properties(mm_ui_context& context, c_ui_properties_builder& builder)
{
    c_ui_element_selector<e_mode>* modes = builder.add_selector(context, mm_string("Mode"), &mode);
    modes->add_option(context, mode_off_to_on, mm_string("Off -> On"));
    modes->add_option(context, mode_on_to_off, mm_string("On -> Off"));
    modes->add_option(context, mode_always, mm_string("Always"));
    modes->set_value(mode, true);
}

void c_microprocessor_component_pulse::describe(microprocessor_describe_rows& rows)
{
    const char* text = mode == mode_on_to_off ? "on -> off" : mode == mode_off_to_on ? "off -> on" : "always";
    rows.push_back(microprocessor_describe_row{mm_string("mode"), mm_string(text)});
}

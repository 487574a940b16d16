/*
 * Connects a Lua script to the ports of its node and drives it. start_script points the host at
 * this node's own input and output values before the script runs, update calls it once per tick,
 * and stop_script closes it. The host holds addresses inside the node, so the node must not move
 * while a script runs.
 */
#include "game/logic/nodes/composite/c_microprocessor_component_lua_script.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/nodes/serialise_microprocessor_port.h"
#include "game/vehicle/framework/tick/vehicle_tick_context.h"

c_microprocessor_component_lua_script::c_microprocessor_component_lua_script()
{
    add_input(in1);
    add_input(in2);
    add_output(out1);
    add_output(out2);
}

void c_microprocessor_component_lua_script::serialise(const vehicle_serialise_context& context,
                                                      mm_document& document, mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_port(context, document, node, "in1", in1);
    serialise_microprocessor_port(context, document, node, "in2", in2);
    serialise_microprocessor_port(context, document, node, "out1", out1);
    serialise_microprocessor_port(context, document, node, "out2", out2);
    // The ports are handled under any flags, the script text only with the structure flag; without
    // it the current text stays as it is.
    if (!context.has(vehicle_serialise_context::flag_structure))
        return;
    static const mm_string empty;
    document.serialise_string(node, "script", script, empty);
}

void c_microprocessor_component_lua_script::start_script(c_lua_script_property_interface* properties,
                                                         uint32_t value)
{
    start_value = value;
    host.input = &in1.value;
    host.output = &out1.value;
    host.properties = properties;
    host.start(script);
}

void c_microprocessor_component_lua_script::stop_script()
{
    host.close();
}

void c_microprocessor_component_lua_script::update(const vehicle_tick_context* context)
{
    // The output is rebuilt from the input each tick, so entries added on earlier ticks do not
    // pile up before this script is appended again.
    out2.value.assign(in2.value);
    out2.value.append_script(start_value, &host);
    host.call_on_tick();
    // Without a context onTick has already run, but the multiplayer setting keeps its last value
    // and the HTTP requests are not moved on.
    if (context == nullptr)
        return;
    // Read every tick, so a change of the setting reaches running scripts before their
    // next request starts.
    host.http_allowed_in_multiplayer = context->script_http_in_multiplayer;
    host.update_http();
}

void c_microprocessor_component_lua_script::populate_properties(mm_ui_context& context,
                                                                c_ui_properties_builder& builder)
{
    builder.add_text_icon_button(context, mm_string("Edit Script"), mm_string("lua"), command_edit_script);
}

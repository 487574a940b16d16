/*
 * Turns a component definition, a node type or a microcontroller design into rows of the data
 * table. Each show method clears the table first, so calls replace one another, and a null
 * argument stops right after the clear. The helpers add one entry each: add_figure for a number in
 * a fixed capsule colour, add_port for a connection whose colour and label come from its kind.
 * Rows appear in the order of the calls, so the order of the code is the order on screen.
 */
#include "game/editors/vehicle/ui/chooser/c_ui_vehicle_component_data_table.h"
#include "game/logic/microprocessor_definition.h"
#include "game/logic/microprocessor_node_description.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/settings/color_palettes.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/definitions/logic/logic_kind.h"
#include "game/vehicle/framework/e_vehicle_component_type.h"

#include <cmath>
#include <cstdio>

namespace
{

// These numbers are keys for localisation_get_text, so they must stay in step with the
// localisation table.
constexpr uint32_t text_properties_upper = 1496;
constexpr uint32_t text_properties = 1260;
constexpr uint32_t text_mass = 1261;
constexpr uint32_t text_force = 1262;
constexpr uint32_t text_power = 1263;
constexpr uint32_t text_range = 1264;
constexpr uint32_t text_motor = 1265;
constexpr uint32_t text_motor_speed = 1266;
constexpr uint32_t text_logic_inputs = 1267;
constexpr uint32_t text_logic_outputs = 1268;
constexpr uint32_t text_connections = 1269;
// The capsule of the block's own figures.
constexpr uint32_t figure_color = 0xFF4F5152u;
// The definition flag of a multibody with a motor.
constexpr uint32_t flag_motorised = 0x100u;
// The train's body is heavier than its blocks; only the format sees that.
constexpr float train_extra_mass = 1000.0f;

mm_string formatted(const char* format, float value)
{
    // snprintf cuts a longer text at 63 characters and still ends it with a null.
    char text[64];
    std::snprintf(text, sizeof text, format, double(value));
    return mm_string(text);
}

// Two decimals for light blocks, none for whole masses, one otherwise.
const char* mass_format(float mass)
{
    // The small masses are tested first: 0.25 shows as "0.25", 12 as "12" and 12.5 as "12.5". A
    // mass of 0 also takes this branch and shows as "0.00".
    if (mass < 0.99f)
        return "%0.2f";
    return mass == std::floor(mass) ? "%0.0f" : "%0.1f";
}

bool is_signal(int32_t kind)
{
    // Every kind not named here counts as a physical connection, so a new signal kind must be
    // added or its nodes are listed under the connections heading.
    return kind == logic_node_type_on_off || kind == logic_node_type_number || kind == logic_node_type_composite ||
           kind == logic_node_type_video || kind == logic_node_type_audio;
}

void add_figure(c_ui_vehicle_component_data_table& table, mm_ui_context& ctx, uint32_t label, const mm_string& value)
{
    table.add_entry(ctx, localisation_get_text(label), value, figure_color,
                    color_palettes_text_color_on(figure_color));
}

void add_port(c_ui_vehicle_component_data_table& table, mm_ui_context& ctx, int32_t kind, const mm_string& name)
{
    // The capsule colour follows the kind, and the text colour is then chosen from it, so a new
    // kind needs no change here.
    const uint32_t color = logic_kind_get_color(kind);
    table.add_entry(ctx, logic_kind_get_name(kind), name, color, color_palettes_text_color_on(color));
}

} // namespace

void c_ui_vehicle_component_data_table::show_component_definition(mm_ui_context& ctx,
                                                                  const component_definition* definition)
{
    clear(ctx);
    if (definition == nullptr)
        return;
    const component_definition& d = *definition;
    add_heading(ctx, localisation_get_text(text_properties_upper));
    const bool train = d.type == vehicle_component_type_train;
    // The raised mass picks the format while d.mass is what gets printed. A train of mass 0.5 is
    // judged as 1000.5, takes one decimal and shows "0.5", where another block would show "0.50".
    add_figure(*this, ctx, text_mass, formatted(mass_format(train ? d.mass + train_extra_mass : d.mass), d.mass));
    // Types without a case show their mass alone, as does a multibody without the motor flag.
    switch (d.type)
    {
    case vehicle_component_type_force_emitter:
        add_figure(*this, ctx, text_force, formatted("%0.0f", d.force_emitter_max_force));
        break;
    case vehicle_component_type_engine:
    case vehicle_component_type_jet_engine:
        add_figure(*this, ctx, text_power, formatted("%0.0f", d.engine_max_force));
        break;
    case vehicle_component_type_light:
    case vehicle_component_type_dynamic_light:
        add_figure(*this, ctx, text_range, formatted("%0.0f", d.light_range));
        break;
    case vehicle_component_type_multibody:
        if ((d.flags & flag_motorised) != 0)
        {
            add_figure(*this, ctx, text_motor, formatted("%0.0f", d.max_motor_force));
            add_figure(*this, ctx, text_motor_speed, formatted("%0.0f", d.max_motor_speed));
        }
        break;
    default:
        break;
    }

    // Signal inputs, signal outputs, then every physical connection, each under its heading
    // when it has any; labels are found by the node's place in the whole list.
    struct group
    {
        uint32_t heading;
        bool signal;
        int32_t mode;
    };
    // The mode is compared for the signal groups only, so the -1 of the last group is just a
    // filler.
    const group groups[3] = {{text_logic_inputs, true, logic_node_mode_input},
                             {text_logic_outputs, true, logic_node_mode_output},
                             {text_connections, false, -1}};
    for (const group& g : groups)
    {
        bool headed = false;
        // Each group walks the whole list, so i stays the node's own index, which the label lookup
        // needs. With a signal input, a physical connection and a signal output in that order, the
        // rows come out as nodes 0, 2 and 1.
        for (uint32_t i = 0; i < d.logic_nodes.size(); ++i)
        {
            const component_logic_node_definition& node = d.logic_nodes.get(i);
            if (is_signal(node.type) != g.signal || (g.signal && node.mode != g.mode))
                continue;
            // The heading waits for the first match, so a group without nodes leaves no bare
            // heading.
            if (!headed)
                add_heading(ctx, localisation_get_text(g.heading));
            headed = true;
            add_port(*this, ctx, node.type, component_logic_node_get_label_text(d.file_name, i));
        }
    }
}

void c_ui_vehicle_component_data_table::show_node_type(mm_ui_context& ctx,
                                                       const microprocessor_node_description* node_type)
{
    clear(ctx);
    if (node_type == nullptr)
        return;
    // A node type has no mass or other figures, so one without ports leaves the table empty.
    if (node_type->inputs.size() > 0)
        add_heading(ctx, localisation_get_text(text_logic_inputs));
    for (const microprocessor_node_port_description& port : node_type->inputs)
        add_port(*this, ctx, int32_t(port.type), port.name);
    if (node_type->outputs.size() > 0)
        add_heading(ctx, localisation_get_text(text_logic_outputs));
    for (const microprocessor_node_port_description& port : node_type->outputs)
        add_port(*this, ctx, int32_t(port.type), port.name);
}

void c_ui_vehicle_component_data_table::show_microcontroller(mm_ui_context& ctx,
                                                             const microprocessor_definition* design)
{
    clear(ctx);
    if (design == nullptr)
        return;
    add_heading(ctx, localisation_get_text(text_properties));
    // The mass shown is the footprint's area: a design 3 by 2 shows "6". Both sides become float
    // before the product, so it is not worked out in integers.
    add_figure(*this, ctx, text_mass, formatted("%0.0f", float(design->width) * float(design->length)));
    // Ports off the footprint are not built, so they are not listed.
    for (const bool inputs : {true, false})
    {
        // Both headings are added before any port is looked at, so they show even when the design
        // has no such port.
        add_heading(ctx, localisation_get_text(inputs ? text_logic_inputs : text_logic_outputs));
        for (const microprocessor_io_node* io : design->nodes)
        {
            // Inputs are the nodes in input mode; every other mode falls to the outputs pass, so a
            // listed node appears exactly once.
            if ((io->node.mode == logic_node_mode_input) != inputs || !design->is_cell_free_for_node(*io))
                continue;
            add_port(*this, ctx, io->node.type, io->node.label);
        }
    }
}

/*
 * Runs a switched, powered transfer between two fluid ports. Binding ties the four ports to the
 * definition's nodes and registration lists them for the body. Each update then turns the switch
 * and the damage into `is_on`, and the electric supply and the player's setting into a pressure
 * for one flow call from inlet to outlet. The setting comes from the slider or the saved design,
 * and loading forces it into 0 to 1 before the update uses it.
 */
#include "game/vehicle/components/c_scene_vehicle_component_pump.h"

#include "engine/foundation/math/mm_scalar.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/fluids/fluid_volume.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

namespace
{

constexpr uint32_t text_max_power = 1660;
constexpr uint32_t every_fluid_type = 0xFFFFFFFFu;

} // namespace

void c_scene_vehicle_component_pump::bind_logic_nodes()
{
    switch_input.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    inlet.node = find_logic_node(0, logic_node_mode_input, logic_node_type_fluid);
    // Both fluid ports are input nodes, told apart by index alone: the first is the inlet, the
    // second the outlet. Swapping these nodes in a definition reverses the pump.
    outlet.node = find_logic_node(1, logic_node_mode_input, logic_node_type_fluid);
    electric_port.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
}

void c_scene_vehicle_component_pump::register_slots()
{
    // Emptied first, so that registering again doesn't list the same ports twice.
    slots.clear();
    slots.logic.push_back(&switch_input);
    slots.add_fluid_slot(&inlet, this);
    slots.add_fluid_slot(&outlet, this);
    slots.add_electric_slot(&electric_port, this, false);
}

void c_scene_vehicle_component_pump::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_pump::get_required_ports(component_required_ports& out)
{
    out.add(electric_port, "Electric not connected");
    out.add(switch_input, "Missing Input");
}

void c_scene_vehicle_component_pump::serialise(const vehicle_serialise_context& context, mm_document& document,
                                               mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
        // A file without the key holds 0, not the constructor's full power.
        document.serialise_float(node, "max_force_scale", max_force_scale, 0.0f);
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "input_on_off", switch_input);
        serialise_fluid_slot(document, node, "input_water", inlet, true);
        serialise_fluid_slot(document, node, "output_water", outlet, true);
        serialise_electric_slot(document, node, "input_electric", electric_port);
        document.serialise_bool(node, "is_on", is_on, false);
    }
    // A share that is not a number would reach both networks through the exchange.
    if (!document.writing)
        max_force_scale = math_clamp_or_low(max_force_scale, 0.0f, 1.0f);
}

void c_scene_vehicle_component_pump::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    // The slider works in percent while the field holds a share, hence the factor of 0.01: a
    // setting of 75 is stored as 0.75.
    builder.add_slider(ctx, localisation_get_text(text_max_power), mm_string("%.f%%"), 0.0f, 100.0f, 1.0f,
                       &max_force_scale, 0.01f);
}

void c_scene_vehicle_component_pump::update(const vehicle_component_update_args& args)
{
    // Any damage stops the pump, whatever the switch says. The result is worked out afresh each
    // tick, so a loaded `is_on` lasts only until the first update.
    is_on = switch_input.value && damage == 0;
    // Both ends at the block: no height separates them.
    const mm_vec3_f64 at = component_world_point_get(*this, args.physics_object, args.center_of_mass).position;
    // The flow call needs somewhere to report the moved fluid; nothing here reads it afterwards.
    fluid_volume moved;
    moved.init();
    if (!is_on)
    {
        // Closed: nothing moves, but both ports' grants of this tick are used up.
        inlet.flow_to_slot(outlet, at.x, at.y, at.z, at.x, at.y, at.z, 0.0f, 0.0f, true, every_fluid_type, moved);
        return;
    }
    const float power = electric_port.get_supply_factor(false);
    // Supply and setting multiply: half supply at a setting of 0.5 gives a quarter of the
    // definition's pressure. Without a definition the pressure is 0, yet the flow call and the
    // charge below still happen.
    const float pressure = definition != nullptr ? definition->pump_pressure * power * max_force_scale : 0.0f;
    inlet.flow_to_slot(outlet, at.x, at.y, at.z, at.x, at.y, at.z, pressure, 1.0f, true, every_fluid_type, moved);
    // The pump pays while it runs, whether or not anything moved.
    electric_slot_draw(electric_port, max_force_scale * electric_draw);
}

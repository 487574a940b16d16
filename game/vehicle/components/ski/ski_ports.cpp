/*
 * Connects the ski to the rest of the vehicle: its steering input, saved values, settings panel,
 * place in the update list and balanced mass. Apart from the runner's saved motion, the methods
 * here store values and leave the physics objects as they are; create_physics picks up spring,
 * mass and gravity when it builds the runner and hinge.
 */
#include "game/vehicle/components/ski/c_scene_vehicle_component_ski.h"

#include "engine/net/records/rigid_body_state.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

#include <cmath>

// The ski's port, saved keys, panel and mass.

namespace
{

constexpr uint32_t text_spring_strength = 1673;

} // namespace

c_scene_vehicle_component_ski::c_scene_vehicle_component_ski() = default;

void c_scene_vehicle_component_ski::bind_logic_nodes()
{
    input_float.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
}

void c_scene_vehicle_component_ski::register_slots()
{
    // Cleared first so that a second call does not list the port twice. The list holds a pointer
    // into this ski.
    slots.clear();
    slots.logic.push_back(&input_float);
}

void c_scene_vehicle_component_ski::reset_state()
{
    steer = 0.0f;
    // No value exists before the first update, and none is made here.
    if (float* last = steer_result.get())
        *last = 0.0f;
}

void c_scene_vehicle_component_ski::serialise(const vehicle_serialise_context& context, mm_document& document,
                                             mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        document.serialise_float(node, "spring_factor", spring_factor, 0.25f);
        // A strength that is not a number would reach the hinge motor.
        if (!document.writing && !std::isfinite(spring_factor))
            spring_factor = 0.25f;
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
        serialise_logic_slot(context, document, node, "input_float", input_float);
    // Saved motion needs an existing runner to be read into, so create_physics has to come first
    // when loading.
    if (context.has(vehicle_serialise_context::flag_physics_state) && runner != nullptr &&
        context.physics_scene != nullptr)
        serialise_rigid_body_state(*context.physics_scene, document, node, "body", runner);
}

void c_scene_vehicle_component_ski::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    // The scale of 0.01 maps a shown 50 % to a stored 0.5, which create_physics squares into a
    // quarter of full strength.
    builder.add_slider(ctx, localisation_get_text(text_spring_strength), mm_string("%.0f%%"), 0.0f, 100.0f, 1.0f,
                       &spring_factor, 0.01f);
}

void c_scene_vehicle_component_ski::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_ski::set_attached_body_mass(float new_mass, float scale)
{
    // Kept for create_physics; a runner that already exists is not changed here.
    mass = new_mass;
    gravity = scale;
}

/*
 * Connects a control surface to its number and electric inputs, saves its two angles, and prepares
 * what the tick relies on. Binding the nodes also settles invert_input, and binding the
 * compartment decides whether the surface may push at all. The tick reads both without working
 * them out again, so they must be bound anew when the definition or the hull changes.
 */
#include "game/vehicle/components/rudder/c_scene_vehicle_component_rudder.h"

#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/body/hull/find_compartment_index.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

#include <cmath>

// The control surface's ports, saved state, reset and compartment.

void c_scene_vehicle_component_rudder::bind_logic_nodes()
{
    input_value.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    input_electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    if (definition == nullptr)
        return;
    // The input turns the other way when the variant mirrors one of the two axes across the
    // hinge axis (the first non-zero component of the axis names it).
    const mm_vec3& axis = definition->dynamic_rotation_axes;
    // Bits 1, 2 and 4 stand for mirroring along x, y and z.
    const uint8_t mirror = definition->mirror_flags;
    const bool mx = (mirror & 1u) != 0;
    const bool my = (mirror & 2u) != 0;
    const bool mz = (mirror & 4u) != 0;
    // Two mirrorings cancel out, hence the inequality. With a hinge along y, flags 1 invert the
    // input, flags 5 do not, and flags 2 do not either because they mirror the hinge axis itself.
    // An axis of all zeros leaves invert_input as it was.
    if (axis.x != 0.0f)
        invert_input = my != mz;
    else if (axis.y != 0.0f)
        invert_input = mx != mz;
    else if (axis.z != 0.0f)
        invert_input = mx != my;
}

void c_scene_vehicle_component_rudder::register_slots()
{
    // Emptied first so that a second call does not list the ports twice.
    slots.clear();
    slots.logic.push_back(&input_value);
    slots.add_electric_slot(&input_electric, this, false);
}

void c_scene_vehicle_component_rudder::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_rudder::get_required_ports(component_required_ports& out)
{
    out.add(input_electric, "Electric not connected");
    out.add(input_value, "Missing Input");
}

void c_scene_vehicle_component_rudder::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                 mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    // The key "rotation" holds surface_rotation, not the placement that the base class calls
    // rotation.
    serialise_logic_slot(context, document, node, "input_value", input_value);
    serialise_electric_slot(document, node, "input_electric", input_electric);
    document.serialise_float(node, "rotation", surface_rotation, 0.0f);
    document.serialise_float(node, "input_rotation", input_rotation, 0.0f);
    // A saved value that is not a number would turn every later force into one.
    if (!document.writing)
    {
        if (!std::isfinite(surface_rotation))
            surface_rotation = 0.0f;
        // A NaN here would never heal: the step in update_actuator would be NaN too, fail its test
        // against 0, and leave the value in place.
        if (!std::isfinite(input_rotation))
            input_rotation = 0.0f;
    }
}

void c_scene_vehicle_component_rudder::reset_state()
{
    input_rotation = 0.0f;
    // The middle of the range is where update_actuator puts an input_rotation of 0, so the first
    // tick does not jump. A range from -0.5 to 1.0 rests at 0.25.
    surface_rotation = definition != nullptr
                   ? definition->dynamic_min_rotation +
                         (definition->dynamic_max_rotation - definition->dynamic_min_rotation) * 0.5f
                   : 0.0f;
}

void c_scene_vehicle_component_rudder::bind_compartment(c_vehicle_hull_model& hull, uint32_t, uint32_t)
{
    // Null means that the sample cell lies in no compartment, and only then does update apply
    // impulses.
    compartment = definition == nullptr ? nullptr
                                        : find_compartment_index(hull.voxel_compartments, hull.compartments, *this,
                                                                 definition->compartment_sample_pos);
}

void c_scene_vehicle_component_rudder::write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement,
                                                           bool use_alternative)
{
    write_main_mesh_vertices(target, placement, use_alternative);
}

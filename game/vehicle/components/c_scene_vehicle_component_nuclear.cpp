/*
 * Runs the ports of a nuclear part and its pairing with another such part. For a reactor, update
 * works out join_ready from damage and the switch; post_update then empties the target lists for
 * the next tick. join links two parts through their partner pointers and, on the server, locks
 * their bodies together with one fixed joint that both parts point to.
 */
#include "game/vehicle/components/c_scene_vehicle_component_nuclear.h"

#include "engine/foundation/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/component_logic_node_definition.h"
#include "game/vehicle/framework/component_phase_lists.h"
#include "game/vehicle/group/coupling_geometry.h"
#include "game/vehicle/definitions/e_logic_node_type.h"
#include "game/vehicle/framework/component_error_message.h"

void c_scene_vehicle_component_nuclear::bind_logic_nodes()
{
    // Nodes are told apart by mode and type as well as by index, which is why index 0 appears
    // three times.
    number_output_1.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    number_output_2.node = find_logic_node(1, logic_node_mode_output, logic_node_type_number);
    switch_input.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    number_input.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
}

void c_scene_vehicle_component_nuclear::register_slots()
{
    slots.clear();
    c_vehicle_logic_slot* const logic_ports[] = {&number_output_1, &number_output_2, &switch_input, &number_input};
    for (c_vehicle_logic_slot* slot : logic_ports)
        slots.logic.push_back(slot);
}

void c_scene_vehicle_component_nuclear::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
}

void c_scene_vehicle_component_nuclear::update(const vehicle_component_update_args&)
{
    // A reactor is ready while it is undamaged and its switch is off; turning the switch on or
    // damage of 1 makes it false. Other kinds keep the value they have.
    if (definition != nullptr && definition->nuclear_component_type == kind_reactor)
        join_ready = damage == 0 && !switch_input.value;
}

void c_scene_vehicle_component_nuclear::post_update(const vehicle_component_post_update_args&)
{
    // Targets last one tick: whatever fills these lists has to do so again before each
    // post_update.
    attraction_targets.clear();
    alignment_targets.clear();
}

void c_scene_vehicle_component_nuclear::join(mm_physics_scene& scene, mm_physics_scene_object* own_object,
                                             const mm_vec3& own_center, c_scene_vehicle_component_nuclear& other,
                                             mm_physics_scene_object* other_object, const mm_vec3& other_center)
{
    (void)own_center, (void)other_center;
    // A part takes one partner at a time and can't pair with itself. Both definitions are needed
    // because the connector axes and magnet offsets below are read from them.
    if (partner != nullptr || other.partner != nullptr || &other == this || definition == nullptr ||
        other.definition == nullptr)
        return;
    // Set on both sides before the server check, so clients know about the pairing although they
    // make no joint.
    partner = &other;
    other.partner = this;
    if (!network_is_server())
        return;
    const mm_vec3 axis = definition->connector_axis;
    const mm_vec3 up = definition->connector_up;
    const mm_vec3 own_signs = coupling_mirror_signs(*this);
    const mm_vec3 other_signs = coupling_mirror_signs(other);
    // Finds the turn that lines the other part up with this one. The mirror signs are multiplied
    // so that the relation between the two parts counts: x signs of -1 and 1 give -1, while two
    // equal signs give 1.
    const mm_mat3 turn = coupling_snap_turn(axis, up, coupling_world_direction(*this, axis),
                                            coupling_world_direction(*this, up),
                                            coupling_world_direction(other, other.definition->connector_up),
                                            double(own_signs.x * other_signs.x), own_signs.y * other_signs.y > 0.0f);
    // Each frame sits at its own part's magnet offset. The turn goes into the other part's frame
    // alone, so the joint holds the snapped angle and not the one at which the parts met.
    joint = scene.create_constraint_fixed(
        own_object, other_object,
        coupling_frame(coupling_part_rotation(*this), coupling_body_point(*this, definition->magnet_offset)),
        coupling_frame(math_mat3_mul(coupling_part_rotation(other), turn),
                       coupling_body_point(other, other.definition->magnet_offset)),
        true);
    // Two pointers to one joint: it must be destroyed once and cleared on both parts.
    other.joint = joint;
}

void c_scene_vehicle_component_nuclear::get_required_ports(component_required_ports& out)
{
    // Both inputs are asked for whatever the kind of part; the outputs may stay unconnected.
    out.add(switch_input, "Input not connected");
    out.add(number_input, "Input not connected");
}

/*
 * Joins two docking doors with a fixed joint and parts them again. couple() works out which turn
 * brings the two openings face to face, allowing for mirrored parts, then records the pairing on
 * both doors, links their seals and creates one joint that both point to. undock() reverses this
 * from either door and blanks the outputs that carry docking data. The remaining methods bind the
 * door's nodes and enter it in the slot and tick lists that the body uses.
 */
#include "game/vehicle/components/door/c_scene_vehicle_component_door_dock.h"

#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/group/coupling/coupling_geometry.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/body/vehicle_body_records.h"

#include <numbers>

namespace
{

double dot(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

mm_vec3_f64 cross(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The two distances are compared exactly, so even a tiny difference counts as not square. A door
// without a definition is never square.
bool square_opening(const c_scene_vehicle_component_door_dock& door)
{
    return door.definition != nullptr && door.definition->door_side_dist == door.definition->door_up_dist;
}

// Links one direction only, so callers run it once for each door. Passing null for b unlinks a. If
// b has no seal, a's partner stays null and joins_partner is 0, so the flag never claims a link
// that the pointer lacks.
void link_seals(c_scene_vehicle_component_door_dock& a, c_scene_vehicle_component_door_dock* b)
{
    if (a.door_seal == nullptr)
        return;
    a.door_seal->partner = b != nullptr ? b->door_seal : nullptr;
    a.door_seal->joins_partner = a.door_seal->partner != nullptr ? 1 : 0;
}

// These outputs would otherwise keep their last values after the doors part, and logic wired to
// them would go on acting on a partner that is gone.
void clear_relayed_outputs(c_scene_vehicle_component_door_dock& door)
{
    door.output_data_bool.value = false;
    door.output_data_float.value = 0.0f;
    door.output_connect.value = false;
    door.output_composite.set_value(c_vehicle_logic_data_composite{});
}

} // namespace

// Three on/off inputs share one numbering: the open command is 0, attract is 1 and the data switch
// is 2. On the output side connect is 0 and data is 1. The definition's nodes must keep this
// order.
void c_scene_vehicle_component_door_dock::bind_logic_nodes()
{
    input_bool.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    input_electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    input_attract.node = find_logic_node(1, logic_node_mode_input, logic_node_type_on_off);
    output_connect.node = find_logic_node(0, logic_node_mode_output, logic_node_type_on_off);
    input_data_bool.node = find_logic_node(2, logic_node_mode_input, logic_node_type_on_off);
    output_data_bool.node = find_logic_node(1, logic_node_mode_output, logic_node_type_on_off);
    input_data_float.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    output_data_float.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    input_composite.node = find_logic_node(0, logic_node_mode_input, logic_node_type_composite);
    output_composite.node = find_logic_node(0, logic_node_mode_output, logic_node_type_composite);
}

// The lists are rebuilt from empty, so the open command and the power slot are named here together
// with the docking ports.
void c_scene_vehicle_component_door_dock::register_slots()
{
    slots.clear();
    c_vehicle_logic_slot* const logic_ports[] = {&input_bool,      &input_attract,     &output_connect,
                                                 &input_data_bool, &output_data_bool,  &input_data_float,
                                                 &output_data_float, &input_composite, &output_composite};
    for (c_vehicle_logic_slot* slot : logic_ports)
        slots.logic.push_back(slot);
    slots.add_electric_slot(&input_electric, this, false);
}

void c_scene_vehicle_component_door_dock::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
}

void c_scene_vehicle_component_door_dock::couple(mm_physics_scene& scene, mm_physics_scene_object* own_object,
                                                 const mm_vec3& own_center, c_scene_vehicle_component_door_dock& other,
                                                 mm_physics_scene_object* other_object, const mm_vec3& other_center)
{
    (void)own_center, (void)other_center;
    // Coupling needs a free door, a different door to join and both definitions; otherwise the
    // call does nothing.
    if (partner != nullptr || &other == this || definition == nullptr || other.definition == nullptr)
        return;
    constexpr float pi = std::numbers::pi_v<float>;
    const mm_vec3 a = definition->connector_axis;
    const mm_vec3 v = definition->connector_up;
    // The side direction is axis cross up: axis (0, 0, 1) with up (0, 1, 0) gives (-1, 0, 0).
    const mm_vec3 s{a.y * v.z - a.z * v.y, a.z * v.x - a.x * v.z, a.x * v.y - a.y * v.x};
    const mm_vec3_f64 world_a = coupling_world_direction(*this, a);
    const mm_vec3_f64 world_s = coupling_world_direction(*this, s);
    const mm_vec3_f64 other_a = coupling_world_direction(other, other.definition->connector_axis);
    // Crossing side with axis leads back to the door's up direction when the axes are
    // perpendicular and of unit length: (-1, 0, 0) cross (0, 0, 1) is (0, 1, 0). It is used below
    // to tell on which side a side-on partner lies.
    const mm_vec3_f64 n = cross(world_s, world_a);
    const mm_vec3 own_signs = coupling_mirror_signs(*this);
    const mm_vec3 other_signs = coupling_mirror_signs(other);
    // Each product is positive where the two doors' mirror signs agree on that axis and negative
    // where they differ, so only relative mirroring affects the turn.
    const float g = own_signs.x * other_signs.x;
    const float h = own_signs.y * other_signs.y;
    const float l = own_signs.z * other_signs.z;
    const double facing = dot(world_a, other_a) * double(g);

    mm_mat3 turn;
    // Picks the half turn that makes up for relative mirroring. With g, h and l all 1 it goes
    // about the axis; with g = -1, h = 1 and l = 1, h * g is -1 and it goes about up; with l = -1
    // as well it goes about the side. When h * g is positive and l negative, no turn is applied at
    // this step.
    if (h * g > 0.0f && l > 0.0f)
        turn = coupling_axis_turn(a, pi);
    else if (h * g < 0.0f)
        turn = coupling_axis_turn(l < 0.0f ? s : v, pi);
    // The facing value sorts the pair into three cases. Below -0.7 the axes oppose and a half turn
    // about the side is added; above 0.7 nothing is added; between them, roughly 46 to 134 degrees
    // apart for unit axes, the doors count as side-on.
    if (facing < -0.7)
        turn = math_mat3_mul(turn, coupling_axis_turn(s, pi));
    else if (facing <= 0.7)
    {
        // Side-on, the openings only fit when they are square.
        if (!square_opening(*this) || !square_opening(other))
            return;
        // The sign shows whether the other axis leans toward this door's up direction. If it
        // points straight along n with g = 1, t is 1 and the quarter turn is negative; a t of
        // exactly 0 takes the positive one.
        const double t = dot(other_a, n) * double(g);
        turn = math_mat3_mul(turn, coupling_axis_turn(s, t > 0.0 ? -0.5f * pi : 0.5f * pi));
    }

    partner = &other;
    other.partner = this;
    link_seals(*this, &other);
    link_seals(other, this);
    const double at[3] = {sound_position.x, sound_position.y, sound_position.z};
    sound.edit().start(1.0f, 1.0f, at, false);

    const mm_vec3_f64 own_point = coupling_body_point(*this, definition->magnet_offset);
    const mm_vec3_f64 other_point = coupling_body_point(other, other.definition->magnet_offset);
    // The turn goes into the other door's frame alone, while this door's frame uses its plain part
    // rotation. Applying it to both would change the relative angle that was just worked out.
    dock_joint = scene.create_constraint_fixed(
        own_object, other_object, coupling_frame(coupling_part_rotation(*this), own_point),
        coupling_frame(math_mat3_mul(coupling_part_rotation(other), turn), other_point), true);
    // Both doors hold the same joint, so it must be destroyed once and cleared on both, as
    // undock() does.
    other.dock_joint = dock_joint;
}

void c_scene_vehicle_component_door_dock::undock(mm_physics_scene& scene)
{
    // The partner is kept in a local because the pairing is cleared before the work is finished. A
    // door with no partner returns at once, so a second call, or one from the other door
    // afterwards, has no effect.
    c_scene_vehicle_component_door_dock* other = partner;
    if (other == nullptr)
        return;
    clear_relayed_outputs(*this);
    clear_relayed_outputs(*other);
    if (dock_joint != nullptr)
        scene.destroy_constraint_fixed(dock_joint);
    dock_joint = nullptr;
    other->dock_joint = nullptr;
    // The other door's pairing is cleared only if it still points back here, so a pairing with a
    // third door would survive.
    if (other->partner == this)
        other->partner = nullptr;
    // couple() does not set these power links, but they are cut here so that neither slot keeps
    // pointing at a door that is no longer docked.
    input_electric.partner = nullptr;
    other->input_electric.partner = nullptr;
    // Both directions are unlinked, which also sets joins_partner to 0 on each seal that exists.
    link_seals(*other, nullptr);
    link_seals(*this, nullptr);
    partner = nullptr;
    const double at[3] = {sound_position.x, sound_position.y, sound_position.z};
    sound.edit().start(1.0f, 1.0f, at, false);
}

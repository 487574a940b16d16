/*
 * Serves many kinds of simple block with one class, looking the kind up in the definition whenever
 * it matters. All kinds list the same slots and join the same tick phases; resetting, compartment
 * binding, extra bounds and the pre-update then branch on the kind. Data that only some kinds need
 * sits in a separate sensing state, which is asked for in writable form only where it is used. An
 * active sonar jammer announces itself to the world sources in pre_update.
 */
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/body/hull/find_compartment_index.h"

e_logic_gate_type c_scene_vehicle_component_logic_gate::get_logic_type() const
{
    const int32_t type = definition != nullptr ? definition->logic_gate_type : 0;
    // The number comes from definition data, so a negative or too large one falls back to the
    // "and" gate instead of becoming an invalid enum value.
    return type >= 0 && type < logic_gate_type_count ? e_logic_gate_type(type) : logic_gate_and;
}

// Every kind gets the full set, used or not, so a slot's place in the lists does not depend on the
// kind. Changing the order of these calls changes those places.
void c_scene_vehicle_component_logic_gate::register_slots()
{
    slots.clear();
    // The slots are of different classes, and a braced list needs one common pointer type, hence
    // the casts.
    for (c_vehicle_logic_slot* slot : {static_cast<c_vehicle_logic_slot*>(&input_bool_1),
                                       static_cast<c_vehicle_logic_slot*>(&input_bool_2),
                                       static_cast<c_vehicle_logic_slot*>(&input_float_1),
                                       static_cast<c_vehicle_logic_slot*>(&input_float_2),
                                       static_cast<c_vehicle_logic_slot*>(&input_float_3),
                                       static_cast<c_vehicle_logic_slot*>(&input_composite)})
        slots.logic.push_back(slot);
    slots.add_torque_slot(&torque_1, this);
    slots.add_torque_slot(&torque_2, this);
    for (c_vehicle_logic_slot* slot : {static_cast<c_vehicle_logic_slot*>(&output_bool),
                                       static_cast<c_vehicle_logic_slot*>(&output_bool_2),
                                       static_cast<c_vehicle_logic_slot*>(&output_float_1),
                                       static_cast<c_vehicle_logic_slot*>(&output_float_2),
                                       static_cast<c_vehicle_logic_slot*>(&output_float_3),
                                       static_cast<c_vehicle_logic_slot*>(&output_float_4),
                                       static_cast<c_vehicle_logic_slot*>(&output_composite)})
        slots.logic.push_back(slot);
    slots.add_torque_slot(&output_torque, this);
    slots.add_electric_slot(&input_electric, this, false);
    slots.logic.push_back(&input_audio);
    slots.logic.push_back(&output_audio);
}

// Clears the block's own values; the slots themselves are not touched here.
void c_scene_vehicle_component_logic_gate::reset_state()
{
    input_bool_1_val = false;
    input_bool_2_val = false;
    input_float_1_val = 0.0f;
    input_float_2_val = 0.0f;
    input_float_3_val = 0.0f;
    // Both errors go together, so the first difference taken after a reset does not reach back to
    // a value from before it.
    pid_controller_error = 0.0f;
    pid_controller_prev_error = 0.0f;
    output_bool_val = false;
    // A constant's output is its setting and not a result; clearing it would lose the number.
    if (get_logic_type() != logic_gate_float_constant)
        output_float_val = 0.0f;
    timer = 0;
    timer_2 = 0;
    // The junction-searched flag stays set, so a reset rail junction switches no node again
    // until the block is made anew; stored vehicles rely on that.
    rail_node = -1;
    if (keeps_sensing_state())
        sensing_for_write().previous_point_velocity = {0.0f, 0.0f, 0.0f};
    pivot = {0.0f, 0.0f};
}

// reset_state does not touch this count, so it runs from the attach and not from the last reset.
void c_scene_vehicle_component_logic_gate::attach_runtime(c_audio_manager&)
{
    ticks_since_start = 0;
}

void c_scene_vehicle_component_logic_gate::register_with_body(component_phase_lists& lists)
{
    lists.pre_update_list.push_back(this);
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
}

// Only these three kinds look for a compartment; for the others the call changes nothing.
void c_scene_vehicle_component_logic_gate::bind_compartment(c_vehicle_hull_model& hull, uint32_t vehicle_id,
                                                            uint32_t unique_id)
{
    const e_logic_gate_type type = get_logic_type();
    if (type != logic_gate_player_sensor && type != logic_gate_temperature_probe &&
        type != logic_gate_radiation_detector)
        return;
    c_vehicle_compartment* found = definition == nullptr
                                       ? nullptr
                                       : find_compartment_index(hull.voxel_compartments, hull.compartments, *this,
                                                                definition->compartment_sample_pos);
    // The ids are read only beside a compartment, so a block found in none needs no state.
    if (found == nullptr && !keeps_sensing_state())
        return;
    sensing_state& state = sensing_for_write();
    // A null result is stored as well when the state is kept, so a block that is no longer in a
    // compartment drops its old pointer. The compartment belongs to the hull, so this must run
    // again when the hull's compartments are rebuilt.
    state.compartment = found;
    state.compartment_vehicle_id = vehicle_id;
    state.compartment_unique_id = unique_id;
}

// True only for an infrared distance sensor while its first on/off input value is set, so the
// answer can change from tick to tick.
bool c_scene_vehicle_component_logic_gate::has_extra_bounds() const
{
    return get_logic_type() == logic_gate_distance_sensor && definition != nullptr &&
           (definition->flags & flag_infrared) != 0 && input_bool_1_val;
}

void c_scene_vehicle_component_logic_gate::get_extra_bounds(mm_aabb_f64& out) const
{
    if (!has_extra_bounds())
    {
        c_scene_vehicle_component_extended_base::get_extra_bounds(out);
        return;
    }
    // Half the box's side: a hit at x = 100 gives bounds from 95 to 105. The box lies around the
    // hit and does not include the block itself.
    const mm_vec3_f64 reach{5.0, 5.0, 5.0};
    const mm_vec3_f64& beam_hit_position = sensing().beam_hit_position;
    out.min = {beam_hit_position.x - reach.x, beam_hit_position.y - reach.y, beam_hit_position.z - reach.z};
    out.max = {beam_hit_position.x + reach.x, beam_hit_position.y + reach.y, beam_hit_position.z + reach.z};
}

mm_vec3 c_scene_vehicle_component_logic_gate::get_body_position(const mm_vec3& center_of_mass) const
{
    // Voxels are a quarter of a unit wide and the body's origin is its centre of mass: voxel 8
    // with the centre at 0.5 gives 2.0 - 0.5 = 1.5.
    return {float(voxel_position.x) * 0.25f - center_of_mass.x, float(voxel_position.y) * 0.25f - center_of_mass.y,
            float(voxel_position.z) * 0.25f - center_of_mass.z};
}

void c_scene_vehicle_component_logic_gate::pre_update(mm_physics_scene&, mm_physics_scene_object* body_object,
                                                      const mm_vec3& center_of_mass, float,
                                                      c_vehicle_world_sources* sources)
{
    // Every block of this class is in the pre-update list, so all but active jammers leave here.
    if (get_logic_type() != logic_gate_sonar_jammer || !jammer_active || sources == nullptr || body_object == nullptr)
        return;
    const mm_vec3 p = get_body_position(center_of_mass);
    vehicle_world_sonar_jammer jammer;
    // The offset is small enough for floats, but the world position is worked out in doubles to
    // stay exact far from the origin.
    jammer.position = math_mat4_f64_transform_point(body_object->get_transform(), {p.x, p.y, p.z});
    jammer.radius = sonar_jammer_radius;
    // Each call appends one entry and removes none, so the list must be emptied elsewhere between
    // ticks.
    sources->sonar_jammers.push_back(jammer);
}

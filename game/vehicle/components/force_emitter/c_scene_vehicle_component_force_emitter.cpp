/*
 * Sets up a rotor or propeller, saves and loads it, and answers questions about its blades, thrust
 * and placement. The definition comes first, because node binding, sounds, properties and force
 * all read it. Blades live as bits in active_rotors, of which the lowest blade_count ones matter;
 * thrust, repair and the saved state share that mask. Binding the logic nodes fills the mask
 * again, so a saved mask has to be loaded after it. Whether the definition has a blade mesh
 * decides if the rotor can be folded and edited, and if its thrust depends on the blades present.
 */
#include "game/vehicle/components/force_emitter/c_scene_vehicle_component_force_emitter.h"

#include "engine/physics/mm_physics_scene_object.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/component_sound_lookup.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/body/hull/find_compartment_index.h"
#include "game/vehicle/framework/placement/component_placement.h"

#include <algorithm>
#include <bit>

namespace
{

constexpr uint32_t text_blade_count = 1609;
// First of seven consecutive ids, 1610 to 1616 for two to eight blades; five blades use 1613. The
// next id is text_blade_pitch, so a higher max_blade_count would run into it.
constexpr uint32_t text_two_blades = 1610;
constexpr uint32_t text_blade_pitch = 1617;
constexpr uint32_t text_positive = 1618;
constexpr uint32_t text_neutral = 1619;
// The pass-through port lets the shaft carry on through the rotor.
constexpr float pass_through_torque_limit = 1e6f;

} // namespace

c_scene_vehicle_component_force_emitter::c_scene_vehicle_component_force_emitter() = default;

void c_scene_vehicle_component_force_emitter::set_definition(const component_definition* new_definition)
{
    c_scene_vehicle_component_extended_base::set_definition(new_definition);
    // Overwrites a pitch chosen earlier, so a saved one has to be read in after this call.
    if (definition != nullptr)
        blade_pitch = definition->force_emitter_default_pitch;
}

void c_scene_vehicle_component_force_emitter::bind_logic_nodes()
{
    x_axis_value.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    y_axis_value.node = find_logic_node(1, logic_node_mode_input, logic_node_type_number);
    collective_value.node = find_logic_node(2, logic_node_mode_input, logic_node_type_number);
    torque_value.node = find_logic_node(0, logic_node_mode_input, logic_node_type_torque);
    torque_value_2.node = find_logic_node(1, logic_node_mode_input, logic_node_type_torque);
    if (definition != nullptr)
    {
        // Only a mirror flag on an axis the force acts along counts. With force_dir (0, 0, 1),
        // flag 4 sets mirrored and flag 1 doesn't. If both x and z are used, z decides; a force
        // along y alone leaves mirrored as it was.
        const uint8_t flip = definition->mirror_flags;
        if (definition->force_dir.x != 0.0f)
            mirrored = (flip & 1u) != 0;
        if (definition->force_dir.z != 0.0f)
            mirrored = (flip & 4u) != 0;
    }
    if (torque_value_2.node != nullptr)
    {
        torque_value.torque_limit = pass_through_torque_limit;
        // The ports are linked in both directions or not at all, so neither ever names a partner
        // that has no node.
        if (torque_value.node != nullptr)
        {
            torque_value.partner = &torque_value_2;
            torque_value_2.partner = &torque_value;
        }
    }
    // All 32 bits are set although at most 8 blades count, so raising blade_count later finds the
    // added blades present.
    active_rotors = 0xFFFFFFFFu;
    axial_speed = 0.0f;
}

void c_scene_vehicle_component_force_emitter::register_slots()
{
    // Cleared first, or a second call would list each slot twice.
    slots.clear();
    for (c_vehicle_logic_slot* slot : {static_cast<c_vehicle_logic_slot*>(&x_axis_value),
                                       static_cast<c_vehicle_logic_slot*>(&y_axis_value),
                                       static_cast<c_vehicle_logic_slot*>(&collective_value)})
        slots.logic.push_back(slot);
    slots.add_torque_slot(&torque_value, this);
    slots.add_torque_slot(&torque_value_2, this);
}

void c_scene_vehicle_component_force_emitter::reset_state()
{
    input_value = {0.0f, 0.0f};
    collective = 0.0f;
    // Both angles go back together, so that no turn is left between the previous and the current
    // one.
    prop_rot = 0.0f;
    prev_prop_rot = 0.0f;
    prop_vel = 0.0f;
    render_rotation_vel = 0.0f;
    folded = false;
}

void c_scene_vehicle_component_force_emitter::serialise(const vehicle_serialise_context& context,
                                                        mm_document& document, mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        const int32_t default_pitch = definition != nullptr ? definition->force_emitter_default_pitch : 0;
        document.serialise_u32(node, "blade_count", blade_count, 4u);
        document.serialise_int(node, "blade_pitch", blade_pitch, default_pitch);
        document.serialise_float(node, "blade_length", blade_length, 0.5f);
        // Pulls a count from the document into range, 1 to 2 and 20 to 8, since the properties
        // offer choices only for 2 to 8 and thrust counts in eighths.
        blade_count = std::clamp(blade_count, min_blade_count, max_blade_count);
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        document.serialise_vec2(node, "input_value", input_value, {0.0f, 0.0f});
        document.serialise_float(node, "collective", collective, 0.0f);
        document.serialise_bool(node, "folded", folded, false);
        serialise_logic_slot(context, document, node, "x_axis_value", x_axis_value);
        serialise_logic_slot(context, document, node, "y_axis_value", y_axis_value);
        document.serialise_child(node, "torque_value", torque_value);
        document.serialise_child(node, "torque_value_2", torque_value_2);
        document.serialise_float(node, "prop_rot", prop_rot, 0.0f);
        document.serialise_float(node, "prop_vel", prop_vel, 0.0f);
        document.serialise_float(node, "render_rotation_vel", render_rotation_vel, 0.0f);
        // Saved with the repair counter, so broken blades stay broken and a half-done repair goes
        // on after loading.
        document.serialise_u32(node, "active_rotors", active_rotors, 0xFFFFFFFFu);
        document.serialise_u32(node, "rotor_repair_ticks", rotor_repair_ticks, 0u);
    }
}

void c_scene_vehicle_component_force_emitter::populate_properties(mm_ui_context& ctx,
                                                                  c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    // Also catches a null definition, which the read of definition->flags below relies on.
    if (!is_bladed())
        return;
    c_ui_element_selector<uint32_t>* counts =
        builder.add_selector(ctx, localisation_get_text(text_blade_count), &blade_count);
    for (uint32_t count = min_blade_count; count <= max_blade_count; ++count)
        counts->add_option(ctx, count, localisation_get_text(text_two_blades + count - min_blade_count));
    counts->set_value(blade_count, true);
    c_ui_element_selector<int32_t>* pitches =
        builder.add_selector(ctx, localisation_get_text(text_blade_pitch), &blade_pitch);
    pitches->add_option(ctx, 1, localisation_get_text(text_positive));
    pitches->add_option(ctx, 0, localisation_get_text(text_neutral));
    pitches->set_value(blade_pitch, true);
    if ((definition->flags & flag_adjustable_blades) != 0)
        // Shown in percent: the slider runs 0 to 100 and the setting holds a hundredth of it.
        builder.add_slider(ctx, mm_string("Blade Length"), mm_string("%.0f%%"), 0.0f, 100.0f, 1.0f, &blade_length,
                           0.01f);
}

bool c_scene_vehicle_component_force_emitter::can_interact(uint32_t) const
{
    return is_bladed();
}

bool c_scene_vehicle_component_force_emitter::accepts_input_at(const mm_vec3&) const
{
    return is_bladed();
}

void c_scene_vehicle_component_force_emitter::set_input_value(bool pressed, const mm_vec3&)
{
    // Releases are ignored, so pressing and letting go toggles once instead of folding and
    // unfolding again.
    if (is_bladed() && pressed)
        folded = !folded;
}

void c_scene_vehicle_component_force_emitter::attach_runtime(c_audio_positional_manager* pool)
{
    const char* const names[] = {"force_emitter", "low", "mid", "high"};
    const c_sfx_definition* found[4] = {};
    const bool any = find_component_sounds(definition, names, 4, found);
    if (sounds == nullptr && any)
        sounds = std::make_unique<looped_sounds>();
    if (sounds == nullptr)
        return;
    // Must keep the order of names, because found[i] is bound to loops[i].
    looped_sound_instance* const loops[] = {&sounds->main, &sounds->low, &sounds->mid, &sounds->high};
    for (int i = 0; i < 4; ++i)
        loops[i]->bind(pool, found[i]);
}

void c_scene_vehicle_component_force_emitter::detach_runtime()
{
    if (sounds == nullptr)
        return;
    for (looped_sound_instance* sound : {&sounds->main, &sounds->low, &sounds->mid, &sounds->high})
        sound->unbind();
}

void c_scene_vehicle_component_force_emitter::register_with_body(component_phase_lists& lists)
{
    lists.pre_update_list.push_back(this);
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
    lists.apply_physics_list.push_back(this);
    lists.container_lists[0].push_back(this);
}

void c_scene_vehicle_component_force_emitter::bind_compartment(c_vehicle_hull_model& hull, uint32_t, uint32_t)
{
    compartment = definition == nullptr ? nullptr
                                        : find_compartment_index(hull.voxel_compartments, hull.compartments, *this,
                                                                 definition->compartment_sample_pos);
}

bool c_scene_vehicle_component_force_emitter::is_bladed() const
{
    if (definition == nullptr)
        return false;
    // The first variant's mesh sets decide when there is one; the definition's own are looked at
    // only without it.
    const component_definition& primary = definition->variants[0] != nullptr ? *definition->variants[0] : *definition;
    return primary.mesh_sets[3].loaded != 0;
}

uint32_t c_scene_vehicle_component_force_emitter::get_blade_count_present() const
{
    const uint32_t count = std::min(blade_count, 32u);
    // Shifting a 32-bit value by 32 is undefined, hence the separate case. With blade_count 4 the
    // mask is 1111 in binary; if bit 2 of active_rotors is clear, 1011 remains and three blades
    // are present.
    const uint32_t mask = count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1u;
    return uint32_t(std::popcount(active_rotors & mask));
}

float c_scene_vehicle_component_force_emitter::get_max_force() const
{
    if (definition == nullptr)
        return 0.0f;
    // Counts against eight blades, not against blade_count: a full set of four gives half the
    // maximum force, and losing one of them leaves 3/8.
    const float share = is_bladed() ? float(get_blade_count_present()) / 8.0f : 1.0f;
    return definition->force_emitter_max_force * share;
}

void c_scene_vehicle_component_force_emitter::repair_blade()
{
    // Past this test at least one of the low bits is clear, so the loop below is sure to find a
    // blade to restore.
    if (damage != 0 || get_blade_count_present() >= std::min(blade_count, 32u))
        return;
    // Hits one to four only raise the counter; the fifth resets it and goes on.
    if (++rotor_repair_ticks < repair_ticks_per_blade)
        return;
    rotor_repair_ticks = 0;
    // Stops at the first clear bit, so one blade returns at a time: 1010 in binary becomes 1011,
    // and five more hits make it 1111.
    for (uint32_t i = 0; i < blade_count && i < 32; ++i)
        if ((active_rotors & (1u << i)) == 0)
        {
            active_rotors |= 1u << i;
            break;
        }
    // Only the mask has changed so far; the blade body keeps its old shape until this request is
    // carried out.
    rebuild_blades = true;
}

mm_vec3 c_scene_vehicle_component_force_emitter::get_local_position(const mm_vec3& center_of_mass) const
{
    // Voxels are 0.25 m wide: voxel 4 with the centre of mass at 0.3 lies at 1.0 - 0.3 = 0.7.
    return {float(voxel_position.x) * 0.25f - center_of_mass.x, float(voxel_position.y) * 0.25f - center_of_mass.y,
            float(voxel_position.z) * 0.25f - center_of_mass.z};
}

mm_mat3 c_scene_vehicle_component_force_emitter::get_rotation_matrix() const
{
    return component_rotation_mat3(*this);
}

mm_vec3 c_scene_vehicle_component_force_emitter::get_flip_signs() const
{
    // Bits 1, 2 and 4 mirror x, y and z, so flags of 5 give (-1, 1, -1). Without a definition
    // nothing is mirrored.
    const uint8_t flip = definition != nullptr ? definition->mirror_flags : 0;
    return {(flip & 1u) ? -1.0f : 1.0f, (flip & 2u) ? -1.0f : 1.0f, (flip & 4u) ? -1.0f : 1.0f};
}

float c_scene_vehicle_component_force_emitter::get_flip_parity() const
{
    const mm_vec3 s = get_flip_signs();
    // Negative for an odd number of mirrored axes, which turns a right-handed frame left-handed.
    // Flags of 4 give -1, while the two mirrors in 5 cancel out to 1.
    return s.x * s.y * s.z < 0.0f ? -1.0f : 1.0f;
}

mm_mat4_f64 c_scene_vehicle_component_force_emitter::get_world_frame(const mm_physics_scene_object& body_object,
                                                                     const mm_vec3& center_of_mass) const
{
    mm_mat4_f64 local;
    math_mat4_f64_set_rotation(local, get_rotation_matrix());
    const mm_vec3 lp = get_local_position(center_of_mass);
    math_mat4_f64_translation(local) = {lp.x, lp.y, lp.z};
    // The local frame is built around the centre of mass and then carried into the world by the
    // body's transform. The factors can't be swapped, as the offset has to turn with the body.
    return math_mat4_f64_mul(body_object.get_transform(), local);
}

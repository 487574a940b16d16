/*
 * Binds the rope hook to its logic nodes, slots, saved state and sounds, and takes a pairing apart
 * again. A winch and a plain hook share the same slots but find them at different node indices, so
 * the nodes have to be bound before the tick reads them. The partner pointer and the two electric
 * slots' partner pointers together describe a pairing, and the reset methods differ in how much of
 * that they undo.
 */
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"

#include "engine/audio/looped_sound_release.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

#include <cmath>

// The rope hook's kind, ports, panel, saved keys and sounds.

namespace
{

constexpr uint32_t text_speed = 1659;

} // namespace

// A hook with no definition reports kind 0, the same as one whose subtype is 0.
uint32_t c_scene_vehicle_component_rope_hook::get_kind() const
{
    return definition != nullptr ? definition->logic_gate_subtype : 0;
}

// Two plain hooks mismatch when their kinds differ, so 1 against 2 does, and so does 0 against 1.
// A winch at either end rules a mismatch out, whatever the kinds are.
bool c_scene_vehicle_component_rope_hook::is_kind_mismatch(const c_scene_vehicle_component_rope_hook& other) const
{
    return !is_winch() && !other.is_winch() && get_kind() != other.get_kind();
}

// One non-zero kind is enough: 0 with 3 is typed, while 0 with 0 is not.
bool c_scene_vehicle_component_rope_hook::is_typed_link(const c_scene_vehicle_component_rope_hook& other) const
{
    return get_kind() != 0 || other.get_kind() != 0;
}

void c_scene_vehicle_component_rope_hook::bind_logic_nodes()
{
    rope_slot.node = find_logic_node(0, logic_node_mode_input, logic_node_type_rope);
    electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    fluid.node = find_logic_node(0, logic_node_mode_input, logic_node_type_fluid);
    input_composite.node = find_logic_node(0, logic_node_mode_input, logic_node_type_composite);
    output_composite.node = find_logic_node(0, logic_node_mode_output, logic_node_type_composite);
    // On a winch the first two on/off inputs are the down and up commands, which moves the
    // passed-through on/off input to index 2. On a plain hook that same input sits at index 0, so
    // the indices here must agree with the order of the nodes in the definitions.
    if (is_winch())
    {
        winch_down.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
        winch_up.node = find_logic_node(1, logic_node_mode_input, logic_node_type_on_off);
        input_bool.node = find_logic_node(2, logic_node_mode_input, logic_node_type_on_off);
        output_float.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    }
    else
    {
        // Null winch nodes are what post_update tests before it copies commands, so a plain hook
        // must not keep nodes from an earlier binding.
        winch_down.node = nullptr;
        winch_up.node = nullptr;
        output_float.node = nullptr;
        input_bool.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    }
    output_bool.node = find_logic_node(0, logic_node_mode_output, logic_node_type_on_off);
    input_video.node = find_logic_node(0, logic_node_mode_input, logic_node_type_video);
    output_video.node = find_logic_node(0, logic_node_mode_output, logic_node_type_video);
    input_audio.node = find_logic_node(0, logic_node_mode_input, logic_node_type_audio);
    output_audio.node = find_logic_node(0, logic_node_mode_output, logic_node_type_audio);
}

void c_scene_vehicle_component_rope_hook::register_slots()
{
    // Clearing first lets this run again without listing a slot twice. The lists hold pointers to
    // members of this object, so they are valid only while the hook lives at this address.
    slots.clear();
    rope_slot.owner = this;
    slots.rope.push_back(&rope_slot);
    slots.add_electric_slot(&electric, this, false);
    slots.add_fluid_slot(&fluid, this);
    // The winch slots are listed for plain hooks too, where their nodes are null.
    c_vehicle_logic_slot* const logic_ports[] = {&input_composite, &output_composite, &input_bool, &output_bool,
                                                 &input_video,     &output_video,     &input_audio, &output_audio,
                                                 &winch_down,      &winch_up,         &output_float};
    for (c_vehicle_logic_slot* slot : logic_ports)
        slots.logic.push_back(slot);
    sail_slot.owner = this;
    slots.sail.push_back(&sail_slot);
}

void c_scene_vehicle_component_rope_hook::register_with_body(component_phase_lists& lists)
{
    // The hook needs both phases: update keeps the electric link and the world position, and
    // post_update hands values to the partner using them.
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
}

void c_scene_vehicle_component_rope_hook::set_damage(uint32_t level)
{
    // The new level is compared with the old damage, so this comes before the base class receives
    // it. A repair from 50 to 20 clears is_snapped, while a hit from 20 to 50 sets it. A repeated
    // non-zero level sets it as well, and 0 on an undamaged hook changes nothing.
    if (level < damage)
        is_snapped = 0;
    else if (level > 0)
        is_snapped = 1;
    c_scene_vehicle_component_extended_base::set_damage(level);
}

void c_scene_vehicle_component_rope_hook::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    // The slider edits speed directly, within the same limits that update_winch_sound uses to
    // scale its sound.
    builder.add_slider(ctx, localisation_get_text(text_speed), mm_string("%.1f"), speed_min, speed_max, 0.1f, &speed,
                       1.0f);
}

void c_scene_vehicle_component_rope_hook::get_required_ports(component_required_ports& out)
{
    // Only a winch needs power and commands to work; a plain hook may be left entirely
    // unconnected.
    if (!is_winch())
        return;
    out.add(electric, "Electric not connected");
    out.add(winch_down, "Missing Down Input");
    out.add(winch_up, "Missing Up Input");
}

void c_scene_vehicle_component_rope_hook::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                    mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        document.serialise_float(node, "input_velocity", speed, 0.0f);
        // Speed is a setting of the design and so goes with the structure, not the runtime state.
        // A loaded NaN would pass through std::clamp in update_winch_sound unchanged, so it
        // becomes 0 here, on reading only.
        if (!document.writing && !std::isfinite(speed))
            speed = 0.0f;
    }
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    // The key strings are part of the save format: renaming one cuts off the values stored under
    // the old name.
    serialise_rope_slot(document, node, rope_slot);
    serialise_logic_slot(context, document, node, "output_composite", output_composite);
    serialise_logic_slot(context, document, node, "input_composite", input_composite);
    serialise_logic_slot(context, document, node, "output_bool", output_bool);
    serialise_logic_slot(context, document, node, "input_bool", input_bool);
    serialise_electric_slot(document, node, "input_electric", electric);
    serialise_fluid_slot(document, node, "input_fluid", fluid, true);
    serialise_logic_slot(context, document, node, "input_video", input_video);
    serialise_logic_slot(context, document, node, "output_video", output_video);
    serialise_audio_input_slot(context, document, node, input_audio);
    serialise_audio_output_slot(context, document, node, output_audio);
    serialise_logic_slot(context, document, node, "winch_down", winch_down);
    serialise_logic_slot(context, document, node, "winch_up", winch_up);
    serialise_logic_slot(context, document, node, "output_float", output_float);
}

void c_scene_vehicle_component_rope_hook::reset_state()
{
    // Forgets the pairing from this end only, without touching the other hook; clear_pairing is
    // the one that also unhooks the partner's electric slot.
    electric.partner = nullptr;
    output_float.value = 0.0f;
    partner = nullptr;
    is_flow_side = 0;
}

void c_scene_vehicle_component_rope_hook::reset_pass_through()
{
    // These four outputs are written by the partner's post_update, which stops writing once the
    // pairing ends or an end breaks. Without the reset they would go on showing the last values
    // received.
    output_bool.reset();
    output_video.reset();
    output_audio.reset();
    output_composite.reset();
    is_flow_side = 0;
}

void c_scene_vehicle_component_rope_hook::clear_pairing()
{
    // The other end is unhooked only if its slot still points back here, so a link it has since
    // made with a third hook survives. This has to happen before partner is cleared below, since
    // it is the only way to reach that slot.
    if (partner != nullptr && partner->electric.partner == &electric)
        partner->electric.partner = nullptr;
    electric.partner = nullptr;
    partner = nullptr;
    is_flow_side = 0;
    is_winching = 0;
}

void c_scene_vehicle_component_rope_hook::attach_runtime(c_audio_positional_manager* pool)
{
    const bool defined = definition != nullptr;
    // Without a definition both sounds are still bound, but with a null sound definition.
    winch_sound.edit().bind(pool, defined ? definition->find_sfx_definition(mm_string("winch")) : nullptr);
    snap_sound.edit().bind(pool, defined ? definition->find_sfx_definition(mm_string("snap")) : nullptr);
}

void c_scene_vehicle_component_rope_hook::detach_runtime()
{
    // Counterpart of attach_runtime: both sounds bound there are released here.
    release_looped_sound(winch_sound);
    release_looped_sound(snap_sound);
}

/*
 * Sets up a parachute with one on/off input, a size setting and two sounds, and carries its state
 * through serialising. The input is bound to logic node 0 and listed as a slot, and registering
 * with the body puts the part on the update list. The running state sits in plain fields that
 * reset_state clears and serialise names one by one, so a new field needs a line in both. The
 * sounds are assigned from the bank, given a pool, and have their handles released on detach.
 */
#include "game/vehicle/components/parachute/c_scene_vehicle_component_parachute.h"

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"

namespace
{

constexpr uint32_t text_parachute_size = 1662;
constexpr char deploy_sound_name[] = "audio/fx4/parachute_deploy.ogg";
constexpr char loop_sound_name[] = "audio/fx4/parachute_loop.ogg";

} // namespace

void c_scene_vehicle_component_parachute::bind_logic_nodes()
{
    input_bool.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
}

// Clearing first keeps a repeated call from listing the input twice. The list holds a pointer to
// the member, so it is good for as long as this component stays at its address.
void c_scene_vehicle_component_parachute::register_slots()
{
    slots.clear();
    slots.logic.push_back(&input_bool);
}

void c_scene_vehicle_component_parachute::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

// Puts back the same values that serialise gives as defaults for these fields. The chosen scale
// and the input are left as they are.
void c_scene_vehicle_component_parachute::reset_state()
{
    is_used = false;
    is_open = false;
    parachute_factor = 0.0f;
    resistance_dir = {};
    stall_tick_counter = 0;
    trail_position = {};
}

void c_scene_vehicle_component_parachute::get_required_ports(component_required_ports& out)
{
    out.add(input_bool, "Missing On/Off");
}

void c_scene_vehicle_component_parachute::write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement,
                                                              bool use_alternative)
{
    write_main_mesh_vertices(target, placement, use_alternative);
}

void c_scene_vehicle_component_parachute::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    // The slider shows percent, from 25 to 100 in steps of 1, with 0.01 as the factor to the
    // stored scale: 50 percent is a scale of 0.5.
    builder.add_slider(ctx, localisation_get_text(text_parachute_size), mm_string("%.0f%%"), 25.0f, 100.0f, 1.0f,
                       &scale, 0.01f);
}

void c_scene_vehicle_component_parachute::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                    mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    // The size belongs to the vehicle's structure and the rest to its running state. The two flags
    // are tested apart, so a context can ask for either, both or neither.
    if (context.has(vehicle_serialise_context::flag_structure))
        document.serialise_float(node, "scale", scale, default_scale);
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "input_bool", input_bool);
        document.serialise_bool(node, "is_open", is_open, false);
        document.serialise_bool(node, "is_used", is_used, false);
        document.serialise_float(node, "parachute_factor", parachute_factor, 0.0f);
        document.serialise_child_with(node, "resistance_dir", true, [this](mm_document& doc, mm_xml_node* element) {
            doc.serialise_float(element, "x", resistance_dir.x, 0.0f);
            doc.serialise_float(element, "y", resistance_dir.y, 0.0f);
            doc.serialise_float(element, "z", resistance_dir.z, 0.0f);
        });
        document.serialise_u32(node, "stall_tick_counter", stall_tick_counter, 0);
        // Written as doubles, where resistance_dir uses floats, because a float loses fine detail
        // in large coordinates: near 100000 its steps are about 0.008.
        document.serialise_child_with(node, "trail_position", true, [this](mm_document& doc, mm_xml_node* element) {
            doc.serialise_double(element, "x", trail_position.x, 0.0);
            doc.serialise_double(element, "y", trail_position.y, 0.0);
            doc.serialise_double(element, "z", trail_position.z, 0.0);
        });
    }
}

void c_scene_vehicle_component_parachute::assign_sounds(c_audio_sound_bank& bank, mm_file_system& files)
{
    sounds.deploy_sound.assign(bank.get_sound(files, mm_string(deploy_sound_name)));
    sounds.loop_sound.assign(bank.get_sound(files, mm_string(loop_sound_name)));
}

void c_scene_vehicle_component_parachute::attach_runtime(c_audio_positional_manager* pool)
{
    sounds.pool = pool;
}

// Both handles are let go together, so neither the deploy sound nor the loop outlasts the detach.
void c_scene_vehicle_component_parachute::detach_runtime()
{
    sounds.deploy_handle.remove_and_release();
    sounds.loop_handle.remove_and_release();
}

/*
 * Connects the winch to the systems around it: its slots to the logic, fluid and electric
 * networks, itself to the body's phase lists, and its state to the panel, the save document and
 * the sound pool. The slots bound and registered here are the ones the tick code reads and writes.
 * cable_position, the cable's rest length, is what saving and reset share with the tick.
 */
#include "game/vehicle/components/winch/c_scene_vehicle_component_winch.h"

#include "engine/net/records/rope_state.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

#include <cmath>

// The winch's ports, panel, saved keys, reset and sound.

namespace
{

constexpr uint32_t text_speed = 1659;

} // namespace

void c_scene_vehicle_component_winch::bind_logic_nodes()
{
    // The index counts within one mode and type, which is why 0 comes up several times. Of the two
    // on/off inputs, 0 shortens the cable and 1 lengthens it.
    input_bool_down.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    input_bool_up.node = find_logic_node(1, logic_node_mode_input, logic_node_type_on_off);
    output_float.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    fluid.node = find_logic_node(0, logic_node_mode_input, logic_node_type_fluid);
    electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
}

void c_scene_vehicle_component_winch::register_slots()
{
    // Cleared first so that registering again does not enter the slots twice. The lists take the
    // addresses of members, so the winch must stay in place while they are in use.
    slots.clear();
    slots.add_fluid_slot(&fluid, this);
    // The casts give the braced list one common element type, which the loop needs.
    for (c_vehicle_logic_slot* slot : {static_cast<c_vehicle_logic_slot*>(&input_bool_down),
                                       static_cast<c_vehicle_logic_slot*>(&input_bool_up),
                                       static_cast<c_vehicle_logic_slot*>(&output_float)})
        slots.logic.push_back(slot);
    slots.add_electric_slot(&electric, this, false);
}

void c_scene_vehicle_component_winch::register_with_body(component_phase_lists& lists)
{
    // One entry for each phase the winch works in: passing fluid, winding the rope, and rebuilding
    // the mesh. Nothing here looks for an earlier entry, so a second call on the same lists would
    // add the winch again.
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
    lists.update_render_list.push_back(this);
}

void c_scene_vehicle_component_winch::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    // The slider runs between the two tick_values, the same pair post_update uses to scale the
    // sound with the speed.
    builder.add_slider(ctx, localisation_get_text(text_speed), mm_string("%.1f"), tick_values[0], tick_values[1], 0.1f,
                       &input_velocity, 1.0f);
}

// The key strings are the saved format, so renaming one would lose that value from existing saves.
void c_scene_vehicle_component_winch::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                mm_xml_node* node)
{
    c_scene_vehicle_component_multibody::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "input_bool_down", input_bool_down);
        serialise_logic_slot(context, document, node, "input_bool_up", input_bool_up);
        serialise_logic_slot(context, document, node, "output_float", output_float);
        serialise_fluid_slot(document, node, "fluid", fluid, true);
        serialise_electric_slot(document, node, "electric", electric);
    }
    if (context.has(vehicle_serialise_context::flag_physics_state))
    {
        document.serialise_float(node, "cable_position", cable_position, 0.0f);
        // A saved length that is not a number leaves the cable at its shortest.
        if (!document.writing && !std::isfinite(cable_position))
            cable_position = 0.0f;
        // The rope's state is handled only if the rope exists, so when loading, create_constraint
        // has to come before this.
        if (rope != nullptr && rope_scene != nullptr)
            serialise_rope_state(*rope_scene, document, node, "rope", rope);
    }
}

void c_scene_vehicle_component_winch::reset_state()
{
    c_scene_vehicle_component_multibody::reset_state();
    // Zero is a starting value, not a length the rope is given: the next post_update with a rope
    // raises it to the allowed minimum before passing it on.
    cable_position = 0.0f;
    down_command = 0;
    up_command = 0;
}

void c_scene_vehicle_component_winch::attach_runtime(c_audio_positional_manager* pool)
{
    c_scene_vehicle_component_multibody::attach_runtime(pool);
    // Without a definition the sound is bound to null.
    winch_sound.bind(pool, definition != nullptr ? definition->find_sfx_definition(mm_string("winch")) : nullptr);
}

void c_scene_vehicle_component_winch::detach_runtime()
{
    c_scene_vehicle_component_multibody::detach_runtime();
    // Stopped while still bound, then released from the pool.
    winch_sound.stop();
    winch_sound.unbind();
}

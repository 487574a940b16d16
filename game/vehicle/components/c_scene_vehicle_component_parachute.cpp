/*
 * Covers a parachute's setup, its editor warning, its saved state and its sounds. One on/off input
 * is bound to a node and listed as a port; the editor reports connections through
 * set_node_connected, and has_error and the tooltip read the result. The design saves the size,
 * while the running state saves the input, the open and used flags and the motion values. Sounds
 * are assigned from the bank, get a pool in attach_runtime and have their playing handles released
 * in detach_runtime.
 */
#include "game/vehicle/components/c_scene_vehicle_component_parachute.h"

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/ui/widgets/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "engine/ui/widgets/c_ui_element_text.h"
#include "engine/ui/widgets/c_ui_properties_builder.h"
#include "game/app/services/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/component_logic_node_definition.h"
#include "game/vehicle/framework/component_phase_lists.h"
#include "game/vehicle/definitions/e_logic_node_type.h"

namespace
{

// The id of the slider's label in the localisation table, not a size.
constexpr uint32_t text_parachute_size = 1662;
constexpr char deploy_sound_name[] = "audio/fx4/parachute_deploy.ogg";
constexpr char loop_sound_name[] = "audio/fx4/parachute_loop.ogg";

// The error bubble: its box, tint and text (colours as 0xAABBGGRR words).
constexpr uint32_t tooltip_tint = 0xff00ebffu;
// Read as alpha, blue, green, red, this is a nearly black text at alpha 0xeb; the tint above is an
// opaque yellow.
constexpr uint32_t tooltip_text_color = 0xeb141616u;
constexpr uint32_t anchor_middle_centre = 4;

} // namespace

void c_scene_vehicle_component_parachute::bind_logic_nodes()
{
    input_bool.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
}

void c_scene_vehicle_component_parachute::register_slots()
{
    slots.clear();
    slots.logic.push_back(&input_bool);
}

void c_scene_vehicle_component_parachute::register_with_body(component_phase_lists& lists)
{
    // The part asks for the update phase alone.
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_parachute::reset_state()
{
    // Puts the parachute back to unused and closed. The scale is left alone because it is a design
    // setting, not state.
    is_used = false;
    is_open = false;
    parachute_factor = 0.0f;
    resistance_dir = {};
    stall_tick_counter = 0;
    trail_position = {};
}

void c_scene_vehicle_component_parachute::set_node_connected(int32_t x, int32_t y, int32_t z, int32_t node_type,
                                                             bool connected)
{
    // A call about another node is ignored: type and all three coordinates must match the bound
    // one. An unbound input matches nothing.
    const component_logic_node_definition* node = input_bool.node;
    if (node != nullptr && node->type == node_type && node->position.x == x && node->position.y == y &&
        node->position.z == z)
        input_bool.editor_connected = connected ? 1 : 0;
}

bool c_scene_vehicle_component_parachute::has_error() const
{
    // A definition without the on/off node has nothing to connect, so it counts as no error.
    return input_bool.node != nullptr && input_bool.editor_connected == 0;
}

void c_scene_vehicle_component_parachute::update_error_tooltip(mm_ui_context& ctx, c_ui_element_composite_ext& layer)
{
    // The tooltip goes with the warning icon, so nothing is built until there is one.
    if (warning_icon == nullptr)
        return;
    // Built on the first call and reused afterwards; warning_tooltip and warning_tooltip_text are
    // set together, so checking one is enough.
    if (warning_tooltip == nullptr)
    {
        warning_tooltip = layer.add_child(ctx, new c_ui_element_capsule_tooltip(0.05f, -0.0525f, 0.6f, 0.1f,
                                                                                math_color8_from_u32(tooltip_tint), 0));
        warning_tooltip_text = new c_ui_element_text(0.0f, 0.0f, 0.25f, 0.0f, anchor_middle_centre,
                                                     mm_string("Error"), anchor_middle_centre,
                                                     math_color8_from_u32(tooltip_text_color), 0.7f, 0.00035f, true);
        warning_tooltip->set_content(ctx, warning_tooltip_text);
    }
    const mm_string problem = has_error() ? mm_string("Missing On/Off") : mm_string();
    // The text is refreshed only when it changes. The starting word "Error" matches neither
    // possible message, so the first call replaces it.
    if (!(problem == warning_tooltip_text->text))
    {
        warning_tooltip_text->text = problem;
        warning_tooltip_text->refresh_text(ctx);
    }
    // Laid out on each call, even when the text is the same.
    warning_tooltip->layout(ctx);
}

void c_scene_vehicle_component_parachute::write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement,
                                                              bool use_alternative)
{
    // Bakes the mesh in the three paint colours; without a definition there is no mesh and nothing
    // is added.
    if (definition != nullptr)
        definition->append_mesh_data_geometry(target, placement, math_color8_to_u32(color_base),
                                              math_color8_to_u32(color_base_2), math_color8_to_u32(color_base_3),
                                              use_alternative ? 1 : 0);
}

void c_scene_vehicle_component_parachute::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    // The slider works in percent and the factor 0.01 turns that into the stored scale: 50% is
    // kept as 0.5, and the range of 25 to 100 gives 0.25 to 1.
    builder.add_slider(ctx, localisation_get_text(text_parachute_size), mm_string("%.0f%%"), 25.0f, 100.0f, 1.0f,
                       &scale, 0.01f);
}

void c_scene_vehicle_component_parachute::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                    mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    // The two flags are tested separately, so one call can write the design key, the state keys,
    // both or neither.
    if (context.has(vehicle_serialise_context::flag_structure))
        document.serialise_float(node, "scale", scale, default_scale);
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "input_bool", input_bool);
        document.serialise_bool(node, "is_open", is_open, false);
        document.serialise_bool(node, "is_used", is_used, false);
        document.serialise_float(node, "parachute_factor", parachute_factor, 0.0f);
        // A vector becomes a child element with x, y and z, each with a default of 0, the value
        // reset_state gives it.
        document.serialise_child_with(node, "resistance_dir", true, [this](mm_document& doc, mm_xml_node* element) {
            doc.serialise_float(element, "x", resistance_dir.x, 0.0f);
            doc.serialise_float(element, "y", resistance_dir.y, 0.0f);
            doc.serialise_float(element, "z", resistance_dir.z, 0.0f);
        });
        document.serialise_u32(node, "stall_tick_counter", stall_tick_counter, 0);
        document.serialise_child_with(node, "trail_position", true, [this](mm_document& doc, mm_xml_node* element) {
            // Kept in double precision, unlike resistance_dir, so saving doesn't round the
            // position to a float.
            doc.serialise_double(element, "x", trail_position.x, 0.0);
            doc.serialise_double(element, "y", trail_position.y, 0.0);
            doc.serialise_double(element, "z", trail_position.z, 0.0);
        });
    }
}

void c_scene_vehicle_component_parachute::assign_sounds(c_audio_sound_bank& bank, mm_file_system& files)
{
    // Assigns the sounds without playing them; playing also needs the pool that attach_runtime
    // stores.
    sounds.deploy_sound.assign(bank.get_sound(files, mm_string(deploy_sound_name)));
    sounds.loop_sound.assign(bank.get_sound(files, mm_string(loop_sound_name)));
}

void c_scene_vehicle_component_parachute::attach_runtime(c_audio_positional_manager* pool)
{
    // Kept as a plain pointer, so the pool has to outlive its use here.
    sounds.pool = pool;
}

void c_scene_vehicle_component_parachute::detach_runtime()
{
    // Ends both playing instances. The assigned sounds stay, so attaching again needs just a pool.
    sounds.deploy_handle.remove_and_release();
    sounds.loop_handle.remove_and_release();
}

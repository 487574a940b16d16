/*
 * Ties the magnet to its logic and electric ports, saves its port values and search flag, and
 * draws its glow. Binding fills in the nodes and registering lists the addresses of the same slot
 * members, which the tick reads and writes. The supply factor computed here scales the glow as
 * well as the tick's charge draw and load limit. The sound is bound on attach and released on
 * detach.
 */
#include "game/vehicle/components/magall/c_scene_vehicle_component_magall.h"

#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include <cmath>
#include <limits>

// The magnet's ports, saved state, reset, sounds and glow.

namespace
{

constexpr uint32_t glow_white = 0xFFFFFFFFu;
constexpr float glow_intensity = 5.0f;

} // namespace

float c_scene_vehicle_component_magall::electric_factor() const
{
    return electric.get_supply_factor(false);
}

uint32_t c_scene_vehicle_component_magall::load_to_u32(float load)
{
    // Converting a float outside the range is undefined, and a joint under a huge force
    // reports a huge load; NaN and anything below 0 give 0.
    if (!(load >= 0.0f))
        return 0u;
    // The bound is 2^32, which a float holds exactly; the largest uint32_t would round up to it.
    // The greatest float below it, 4294967040, still converts, and 2^32 or infinity gives the
    // maximum.
    if (!(load < 4294967296.0f))
        return std::numeric_limits<uint32_t>::max();
    return uint32_t(load);
}

void c_scene_vehicle_component_magall::bind_logic_nodes()
{
    input_on_off.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    output_bool.node = find_logic_node(0, logic_node_mode_output, logic_node_type_on_off);
    output_float.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    output_bool.value = false;
}

void c_scene_vehicle_component_magall::register_slots()
{
    // Clearing first lets the slots be registered again without duplicates. The lists hold
    // pointers to members, so the component must stay at its address while they are in use.
    slots.clear();
    slots.logic.push_back(&input_on_off);
    slots.logic.push_back(&output_bool);
    slots.logic.push_back(&output_float);
    slots.add_electric_slot(&electric, this, false);
}

void c_scene_vehicle_component_magall::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_magall::get_required_ports(component_required_ports& out)
{
    // Only the inputs are required; the two outputs may stay unconnected without a message from
    // here.
    out.add(electric, "Electric not connected");
    out.add(input_on_off, "Missing Input");
}

void c_scene_vehicle_component_magall::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                 mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    serialise_logic_slot(context, document, node, "input_on_off", input_on_off);
    serialise_logic_slot(context, document, node, "output_bool", output_bool);
    serialise_logic_slot(context, document, node, "output_float", output_float);
    serialise_electric_slot(document, node, "input_electric", electric);
    // The flag is a number but is saved as a bool, so it passes through a local that is the source
    // when writing and the result when reading. The joint and the cooldown are not saved here.
    bool attracting = is_attracting != 0;
    document.serialise_bool(node, "is_attracting", attracting, false);
    is_attracting = attracting ? 1 : 0;
}

void c_scene_vehicle_component_magall::reset_state()
{
    // The next update works the flag out again from the input and the damage. A held joint is not
    // touched here.
    is_attracting = 0;
}

void c_scene_vehicle_component_magall::attach_runtime(c_audio_positional_manager* pool)
{
    // Without a definition the sound is bound to null, which is why the tick checks
    // sound.definition before it uses the sound's range.
    sound.bind(pool, definition != nullptr ? definition->find_sfx_definition(mm_string("magall")) : nullptr);
}

void c_scene_vehicle_component_magall::detach_runtime()
{
    sound.stop();
    sound.unbind();
}

void c_scene_vehicle_component_magall::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                            const mm_mat4_f64& previous_world, bool,
                                            const vehicle_component_draw_args& args)
{
    if (definition == nullptr || args.suppress_parts || definition->mesh_0_name.empty())
        return;
    const bool highlighted = args.show_lit;
    // The glow shows while the magnet searches and goes out once it holds something; show_lit
    // draws it in either case.
    if (!(is_attracting != 0 && is_attached == 0) && !highlighted)
        return;
    const bool full = highlighted || game_settings_get_game_mode_settings().infinite_batteries;
    // A supply factor of 0.4 gives 5 * 0.4 = 2. Highlighting or infinite batteries give the full 5
    // whatever the supply.
    const float intensity = glow_intensity * (full ? 1.0f : electric_factor());
    definition->draw_mesh_0_list(list, world, previous_world, definition->get_primary().mesh_sets[2].additive_ranges,
                                 glow_white, glow_white, glow_white, intensity, damage > 0 ? 1 : 0);
}

/*
 * Connects a rocket section to its surroundings: logic and electric nodes, the body's phase lists,
 * the property panel, the document, the hull and the audio pool. bind_logic_nodes comes first,
 * because the fin node it finds decides has_fins and with it the panel's contents. The section's
 * kind decides the rest. The fuel store is reached only through rocket_island, which may be null.
 */
#include "game/vehicle/components/solid_rocket/c_scene_vehicle_component_solid_rocket.h"

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/body/hull/find_compartment_index.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

// The rocket section's ports, panel, saved keys, compartment, reset and sounds.

namespace
{

constexpr uint32_t text_fin_influence = 2034;
constexpr uint32_t text_burn_rate = 1748;
constexpr uint32_t text_fuel = 2161;

} // namespace

// Going through detach_runtime also stops the thud; the destructor of burner_sound would release
// only the loop.
c_scene_vehicle_component_solid_rocket::~c_scene_vehicle_component_solid_rocket()
{
    detach_runtime();
}

// The -1 matches neither kind, so callers can compare without checking the definition first.
int32_t c_scene_vehicle_component_solid_rocket::get_kind() const
{
    return definition != nullptr ? definition->rocket_type : -1;
}

bool c_scene_vehicle_component_solid_rocket::has_fins() const
{
    return input_fins.node != nullptr;
}

bool c_scene_vehicle_component_solid_rocket::has_properties() const
{
    return get_kind() == kind_nozzle || has_fins();
}

bool c_scene_vehicle_component_solid_rocket::has_tooltip() const
{
    return get_kind() != kind_fuel_tube;
}

void c_scene_vehicle_component_solid_rocket::bind_logic_nodes()
{
    // Each search takes index 0 of its mode and type; a node that is not found marks the feature
    // as absent, as has_fins shows for the composite input.
    input_on.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    output_fuel.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    input_fins.node = find_logic_node(0, logic_node_mode_input, logic_node_type_composite);
    electric_port.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    const uint8_t mirror = definition != nullptr ? definition->mirror_flags : 0;
    const bool mx = (mirror & 1u) != 0;
    const bool my = (mirror & 2u) != 0;
    const bool mz = (mirror & 4u) != 0;
    // Two mirrorings cancel out: x alone or y alone turns channel 1, x and y together leave it as
    // it is. Channel 2 follows the same rule with z and y.
    fin_mirror_1 = mx != my ? 1 : 0;
    fin_mirror_2 = mz != my ? 1 : 0;
}

// Clearing first keeps a repeated call from listing a slot twice. The lists hold addresses of
// members, so the section must not move while they are in use.
void c_scene_vehicle_component_solid_rocket::register_slots()
{
    slots.clear();
    slots.logic.push_back(&input_on);
    slots.logic.push_back(&output_fuel);
    slots.logic.push_back(&input_fins);
    slots.add_electric_slot(&electric_port, this, false);
}

void c_scene_vehicle_component_solid_rocket::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
    lists.apply_physics_list.push_back(this);
    // The exhaust-source list: the container hands the plume's heat to what it touched.
    lists.push_list(1).push_back(this);
}

void c_scene_vehicle_component_solid_rocket::get_required_ports(component_required_ports& out)
{
    out.add(input_on, "Missing On/Off");
}

void c_scene_vehicle_component_solid_rocket::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    // The doubled percent sign prints a single one. The sliders run from 1 to 100 while the
    // members hold a hundredth of that, so 50 on the panel is 0.5 in burn_rate.
    const mm_string format("%.0f%%");
    if (get_kind() == kind_nozzle)
    {
        builder.add_slider(ctx, localisation_get_text(text_burn_rate), format, 1.0f, 100.0f, 1.0f, &burn_rate, 0.01f);
        builder.add_slider(ctx, localisation_get_text(text_fuel), format, 1.0f, 100.0f, 1.0f, &fuel_factor, 0.01f);
    }
    if (has_fins())
        builder.add_slider(ctx, localisation_get_text(text_fin_influence), format, 1.0f, 100.0f, 1.0f, &fin_factor,
                           0.01f);
}

void c_scene_vehicle_component_solid_rocket::serialise(const vehicle_serialise_context& context,
                                                       mm_document& document, mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    // Design values and running state have separate flags, so a document can carry one without the
    // other. The defaults of 1 match the members' initial values.
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        document.serialise_float(node, "burn_rate", burn_rate, 1.0f);
        document.serialise_float(node, "fuel_factor", fuel_factor, 1.0f);
        document.serialise_float(node, "fin_factor", fin_factor, 1.0f);
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "input_bool", input_on);
        serialise_logic_slot(context, document, node, "output_float_1", output_fuel);
        serialise_logic_slot(context, document, node, "input_composite", input_fins);
        serialise_electric_slot(document, node, "electric", electric_port);
        // The document works on a bool while the latch is a byte. Copying it back takes over a
        // loaded value and changes nothing in meaning when saving.
        bool lit = triggered != 0;
        document.serialise_bool(node, "triggered", lit, false);
        triggered = lit ? 1 : 0;
    }
}

void c_scene_vehicle_component_solid_rocket::bind_compartment(c_vehicle_hull_model& hull, uint32_t, uint32_t)
{
    // A null result leaves the fins free to push in update_fins.
    compartment = definition == nullptr ? nullptr
                                        : find_compartment_index(hull.voxel_compartments, hull.compartments, *this,
                                                                 definition->compartment_sample_pos);
}

// The store is shared, so this empties it for every section joined to it. The ignition latch is
// left alone; equal counts are enough to end the plume's hits. With level at 0, the next update
// that is not burning releases the loop at once.
void c_scene_vehicle_component_solid_rocket::reset_state()
{
    if (rocket_island != nullptr)
    {
        rocket_island->fuel_capacity = 0;
        rocket_island->fuel_burned = 0;
    }
    glow = 0.0f;
    sound.level = 0.0f;
}

// The section keeps only a pointer, so the bank must outlive its use here. No loop starts until
// both this and attach_runtime have been called, in either order.
void c_scene_vehicle_component_solid_rocket::assign_sounds(c_audio_sound_bank& bank, mm_file_system&)
{
    sound.sounds = &bank;
}

void c_scene_vehicle_component_solid_rocket::attach_runtime(c_audio_positional_manager* pool)
{
    sound.player = pool;
}

// Forgets the bank as well as the pool, so both assign_sounds and attach_runtime are needed before
// the section can sound again. Safe to repeat, as the destructor does after an earlier detach.
void c_scene_vehicle_component_solid_rocket::detach_runtime()
{
    sound.thud.remove_and_release();
    sound.loop.remove_and_release();
    sound.sounds = nullptr;
    sound.player = nullptr;
}

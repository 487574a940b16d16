/*
 * Sets up, saves, displays and sounds the electric blocks, one class for seven kinds that its
 * methods tell apart with get_electric_kind. bind_logic_nodes sizes the stores and finds the
 * ports, and the body then ticks the block through three phase lists. A breaker's state lives in
 * switch_input: apply_initial_state and a pulse write it, while the tooltip and get_input_value
 * read it. A battery's first damage raises pending_explosion, which waits for post_update to hand
 * it on.
 */
#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"

#include "engine/audio/looped_sound_release.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/ui/widgets/inputs/c_ui_element_selector.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_pending_explosion.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/group/container/fire_ignition_request.h"

#include <lua.hpp>

#include <algorithm>

namespace
{

// The port line in the full tooltip uses the true and false texts; the short tooltip and the
// default-state selector use on and off.
constexpr uint32_t text_true = 72;
constexpr uint32_t text_false = 73;
constexpr uint32_t text_off = 1156;
constexpr uint32_t text_on = 1157;
constexpr uint32_t text_default_state = 1579;

} // namespace

// -1 matches no kind, so a block without a definition falls through the switches and comparisons
// on it. Code inside a matched kind can therefore read definition without testing it.
int32_t c_scene_vehicle_component_electric::get_electric_kind() const
{
    return definition != nullptr ? definition->electric_type : -1;
}

// Starts the stores afresh, so charge loaded from a save has to come after this call or it is
// overwritten.
void c_scene_vehicle_component_electric::bind_logic_nodes()
{
    switch (get_electric_kind())
    {
    // Charge is a share of capacity, not an amount: a spawn_charge of 0.5 with capacity 40 stands
    // for 20 units.
    case electric_battery:
        electric_a.charge = spawn_charge;
        electric_a.capacity = definition->electric_charge_capacity;
        break;
    case electric_generator:
        electric_a.charge = 0.0f;
        // A tenth of a unit per voxel: 27 voxels give 2.7, and a store of that size is pooled
        // whole.
        electric_a.capacity = float(definition->voxels.size()) * 0.1f;
        break;
    case electric_solar_panel:
        electric_a.charge = 0.0f;
        electric_a.capacity = panel_capacity;
        break;
    // The two ports hold separate stores, so both are set up; the other storing kinds fill in
    // electric_a only.
    case electric_charge_transfer:
        electric_a.charge = 0.0f;
        electric_a.capacity = transfer_capacity;
        electric_b.charge = 0.0f;
        electric_b.capacity = transfer_capacity;
        break;
    default:
        break;
    }
    // All six ports are looked up whatever the kind. Index 1 asks for the second electric node,
    // which is what tells electric_b from electric_a.
    number_input.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    switch_input.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    number_output.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    torque_port.node = find_logic_node(0, logic_node_mode_input, logic_node_type_torque);
    electric_a.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    electric_b.node = find_logic_node(1, logic_node_mode_input, logic_node_type_electric);
}

void c_scene_vehicle_component_electric::register_slots()
{
    const int32_t kind = get_electric_kind();
    const bool storing = kind == electric_generator || kind == electric_battery || kind == electric_solar_panel ||
                         kind == electric_charge_transfer;
    slots.clear();
    slots.logic.push_back(&number_input);
    slots.logic.push_back(&switch_input);
    slots.logic.push_back(&number_output);
    slots.add_torque_slot(&torque_port, this);
    slots.add_electric_slot(&electric_a, this, storing);
    slots.add_electric_slot(&electric_b, this, storing);
}

void c_scene_vehicle_component_electric::register_with_body(component_phase_lists& lists)
{
    lists.pre_update_list.push_back(this);
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
}

void c_scene_vehicle_component_electric::get_required_ports(component_required_ports& out)
{
    out.add(electric_a, "Electric not connected");
    out.add(number_input, "Input not connected");
    // A motor or generator whose shaft meets nothing turns nothing: the editor tells it by
    // where the shaft's end lies, not by a wire.
    out.add(torque_port, "Shaft joins nothing");
}

// The test has to read damage before the base call takes the new level. Going from 0 to 1 sets the
// flag; from 1 to 2 does not, so further damage doesn't queue the battery again.
void c_scene_vehicle_component_electric::set_damage(uint32_t level)
{
    if (get_electric_kind() == electric_battery && damage == 0 && level > 0)
        pending_explosion = true;
    c_scene_vehicle_component_extended_base::set_damage(level);
}

void c_scene_vehicle_component_electric::reset_state()
{
    throttle = 0.0f;
    rotations_per_second = 0.0f;
    input_button = false;
    input_state = false;
}

void c_scene_vehicle_component_electric::apply_initial_state()
{
    if (get_electric_kind() == electric_breaker)
        switch_input.value = default_state;
}

void c_scene_vehicle_component_electric::add_emp(uint32_t ticks)
{
    c_scene_vehicle_component_extended_base::add_emp(ticks);
    // A pulse trips a closed breaker; nothing closes one.
    if (ticks != 0 && get_electric_kind() == electric_breaker)
        switch_input.value = false;
}

void c_scene_vehicle_component_electric::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                   mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    // Design values and running state have separate flags, so a saved design need not carry
    // charge, speed or a switch position.
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        document.serialise_bool(node, "default_state", default_state, false);
        document.serialise_float(node, "spawn_charge", spawn_charge, 1.0f);
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "1_axis", number_input);
        serialise_logic_slot(context, document, node, "bool_axis", switch_input);
        serialise_torque_slot(document, node, "torque_value", torque_port);
        serialise_electric_slot(document, node, "electric_a", electric_a);
        serialise_electric_slot(document, node, "electric_b", electric_b);
        document.serialise_float(node, "throttle", throttle, 0.0f);
        document.serialise_float(node, "rotations_per_second", rotations_per_second, 0.0f);
        document.serialise_bool(node, "input_button", input_button, false);
        document.serialise_bool(node, "input_state", input_state, false);
    }
    if (!document.writing)
    {
        // Numbers that are not numbers would spread through the pool and the shaft.
        spawn_charge = math_clamp_or_low(spawn_charge, 0.0f, 1.0f);
        // These two only have to be finite; no range is set here, unlike spawn_charge, which is
        // held to 0 to 1.
        throttle = math_finite_or(throttle, 0.0f);
        rotations_per_second = math_finite_or(rotations_per_second, 0.0f);
    }
}

// Must agree with the branches in populate_properties: a kind that gains a row there needs to be
// named here as well.
bool c_scene_vehicle_component_electric::has_properties() const
{
    const int32_t kind = get_electric_kind();
    return kind == electric_battery || kind == electric_breaker;
}

// The slider shows percent while spawn_charge runs from 0 to 1: its final argument scales 75 on
// the slider to 0.75 in the field. Both widgets are given the address of a member, so the block
// must outlive them.
void c_scene_vehicle_component_electric::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    const int32_t kind = get_electric_kind();
    if (kind == electric_breaker)
    {
        c_ui_element_selector<bool>* state =
            builder.add_selector(ctx, localisation_get_text(text_default_state), &default_state);
        state->add_option(ctx, false, localisation_get_text(text_off));
        state->add_option(ctx, true, localisation_get_text(text_on));
        // Set after the options are added, so that the current value has an entry to match.
        state->set_value(default_state, true);
    }
    else if (kind == electric_battery)
        builder.add_slider(ctx, mm_string("Charge Level"), mm_string("%.0f%%"), 0.0f, 100.0f, 1.0f, &spawn_charge,
                           0.01f);
}

void c_scene_vehicle_component_electric::get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const
{
    get_name_at(out, point);
    const int32_t kind = get_electric_kind();
    const bool switching = kind == electric_breaker || kind == electric_relay;
    const bool on = get_switch_state();
    // A detail of 0 or below leaves only the name, and 1 adds something only for breakers and
    // relays.
    if (detail > 1)
    {
        if (switching)
            out.append(tooltip_substitute_value(logic_node_type_on_off, mm_string("On/Off"),
                                                localisation_get_text(on ? text_true : text_false)));
        mm_string lines;
        get_slot_tooltip(lines);
        out.append(lines);
    }
    else if (detail == 1 && switching)
    {
        out.append(mm_string(on ? "\n<2>" : "\n<3>"));
        out.append(localisation_get_text(on ? text_on : text_off));
    }
}

void c_scene_vehicle_component_electric::attach_runtime(c_audio_positional_manager* pool)
{
    audio_manager = pool;
    const int32_t kind = get_electric_kind();
    const char* name = kind == electric_motor ? "motor" : kind == electric_breaker ? "breaker" : nullptr;
    if (sound.is_made())
        sound.edit().stop();
    sound.edit().bind(pool, name != nullptr ? definition->find_sfx_definition(mm_string(name)) : nullptr);
}

// Runs from the destructor too, so it can be called when the block has already been detached.
void c_scene_vehicle_component_electric::detach_runtime()
{
    audio_manager = nullptr;
    release_looped_sound(sound);
}

bool c_scene_vehicle_component_electric::can_interact(uint32_t) const
{
    return get_electric_kind() == electric_breaker;
}

bool c_scene_vehicle_component_electric::accepts_input_at(const mm_vec3&) const
{
    return get_electric_kind() == electric_breaker;
}

// Only notes the press. switch_input doesn't change here, so get_input_value still gives the old
// state right after.
void c_scene_vehicle_component_electric::set_input_value(bool pressed, const mm_vec3&)
{
    input_button = pressed;
}

bool c_scene_vehicle_component_electric::get_input_value(const mm_vec3&) const
{
    return get_switch_state();
}

void c_scene_vehicle_component_electric::post_update(const vehicle_component_post_update_args& args)
{
    component_hand_on_explosion(pending_explosion, *this, args);
}

float c_scene_vehicle_component_electric::get_charge_level() const
{
    const float capacity = electric_a.capacity;
    // All of a small store's charge is in the pool during the tick: the pool's level is its fill.
    if (capacity > 0.0f && capacity <= pooled_units)
        return math_clamp_or_low(electric_a.island_charge, 0.0f, 1.0f);
    // Up to pooled_units of a large store are in the pool during the tick, so electric_a.charge is
    // only the rest and a full store reads below 1. With capacity 40 the rest is 30 / 40 = 0.75,
    // and a charge of 0.6 gives 0.6 / 0.75 = 0.8. Zero capacity makes the share 0 and returns
    // before the division.
    const float unpooled = capacity > 0.0f ? (capacity - pooled_units) / capacity : 0.0f;
    if (!(unpooled > 0.0f))
        return 0.0f;
    return math_clamp_or_low(electric_a.charge / unpooled, 0.0f, 1.0f);
}

int32_t c_scene_vehicle_component_electric::push_script_data(lua_State* state) const
{
    // The base call gives the index of its table; lua_setfield pops the number again, so the stack
    // ends as the base left it.
    const int32_t table = c_scene_vehicle_component_extended_base::push_script_data(state);
    lua_pushnumber(state, lua_Number(get_charge_level()));
    lua_setfield(state, table, "charge");
    return table;
}

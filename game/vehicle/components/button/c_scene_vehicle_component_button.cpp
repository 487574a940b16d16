/*
 * Handles a button outside its tick and its drawing: binding ports to the definition's nodes,
 * saving, the property widgets, the tooltip, scripts and player input. The input methods only
 * record what was pressed or entered; `update` later turns that into the on state and the outputs.
 * Binding also repairs the lever range and sets `value_1` to the lever's start, so a saved
 * `value_1` survives only if it is read after binding. Attaching the runtime comes after the on
 * state is settled, because it derives the hold progress from it.
 */
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"

#include "engine/audio/c_sfx_definition.h"
#include "engine/audio/looped_sound_release.h"
#include "engine/ui/widgets/inputs/c_ui_element_selector.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/serialise_editable_float.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

#include <lua.hpp>

#include <algorithm>
#include <utility>

namespace
{

// Text ids passed to `localisation_get_text` for the property labels; each has to agree with the
// localisation table.
constexpr uint32_t text_sensitivity = 510;
constexpr uint32_t text_off = 1156;
constexpr uint32_t text_on = 1157;
constexpr uint32_t text_default_state = 1579;
constexpr uint32_t text_hold_duration = 1580;
constexpr uint32_t text_min_value = 1581;
constexpr uint32_t text_max_value = 1582;
constexpr uint32_t text_start_value = 1583;
constexpr uint32_t text_output_label = 1584;
constexpr uint32_t text_output_a_label = 1585;
constexpr uint32_t text_output_b_label = 1586;

} // namespace

// Gives -1 without a definition, so callers can branch on the kind with no null check of their
// own.
int32_t c_scene_vehicle_component_button::get_button_kind() const
{
    return definition != nullptr ? definition->button_type : -1;
}

void c_scene_vehicle_component_button::bind_logic_nodes()
{
    // Nodes are looked up by index, mode and type. The two on/off inputs differ only by index, and
    // the lever raises its value on the first and lowers it on the second, so swapping them would
    // reverse a wired lever.
    input_value.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    output_press.node = find_logic_node(0, logic_node_mode_output, logic_node_type_on_off);
    input_value_2.node = find_logic_node(1, logic_node_mode_input, logic_node_type_on_off);
    output_float.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    output_float_2.node = find_logic_node(1, logic_node_mode_output, logic_node_type_number);
    electric_port.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    // Shows the restored state on the output before the first tick, which then applies the power
    // check.
    output_press.value = button_is_on;
    repair_lever_range();
}

// Brings the typed lever settings into order and places the lever at its start. With minimum 5,
// maximum 2 and start 9, the limits become 2 and 5, and the start becomes 5.
void c_scene_vehicle_component_button::repair_lever_range()
{
    // The whole editable values are swapped, not just their numbers, so each limit keeps the text
    // that belongs to it.
    if (max_lever_value.value < min_lever_value.value)
        std::swap(min_lever_value, max_lever_value);
    // min(max(·)) keeps a NaN start at the minimum.
    const float start = std::min(std::max(starting_lever_value.value, min_lever_value.value), max_lever_value.value);
    starting_lever_value.value = start;
    // The text is rebuilt from the clamped number; otherwise the property field could go on
    // showing the value that was typed.
    starting_lever_value.set_text(mm_string::construct_format_float(start, "%g"));
    value_1 = start;
}

void c_scene_vehicle_component_button::register_slots()
{
    // Clearing first keeps a second registration from listing the ports twice. The lists keep the
    // addresses of this object's members, so they are valid only while the component stays where
    // it is.
    slots.clear();
    slots.logic.push_back(&input_value);
    slots.logic.push_back(&output_press);
    slots.logic.push_back(&input_value_2);
    slots.logic.push_back(&output_float);
    slots.logic.push_back(&output_float_2);
    slots.add_electric_slot(&electric_port, this, false);
    // Drops the island pointer left from an earlier registration, so that the port does not refer
    // to a grouping made before it.
    electric_port.island = nullptr;
}

void c_scene_vehicle_component_button::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_button::get_required_ports(component_required_ports& out)
{
    // Logic ports are not listed, so a button worked by hand with nothing wired to it raises no
    // message from here.
    out.add(electric_port, "Electric not connected");
}

// Clears the live state but leaves the player's settings, such as the default state, the names and
// the lever limits.
void c_scene_vehicle_component_button::reset_state()
{
    input_from_world = false;
    input_from_world_2 = false;
    // Must be cleared together with `input_from_world`: for a push button a difference between the
    // two counts as a press or release, and would flip the state on the next tick.
    input_from_world_processed = false;
    input_from_node = false;
    input_from_node_2 = false;
    button_is_on = false;
    press_latch = false;
    input_latch = false;
    value_1 = 0.0f;
    value_2 = 0.0f;
    key_anim_value = 0.0f;
}

void c_scene_vehicle_component_button::apply_initial_state()
{
    button_is_on = default_state;
    // Set without a power check; the next tick replaces it with the on state combined with the
    // charge drawn.
    output_press.value = default_state;
}

void c_scene_vehicle_component_button::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                 mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    // Settings the player chose in the editor. They are kept apart from the runtime state below,
    // so that a context can carry either group without the other.
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        // A file without the key holds 0, not the constructor's 1 second.
        document.serialise_float(node, "hold_duration", hold_duration, 0.0f);
        document.serialise_bool(node, "default_state", default_state, false);
        document.serialise_float(node, "sensitivity", sensitivity, 1.0f);
        serialise_editable_float(document, node, "min_lever_value", min_lever_value);
        serialise_editable_float(document, node, "max_lever_value", max_lever_value);
        serialise_editable_float(document, node, "starting_lever_value", starting_lever_value);
        document.serialise_string(node, "val_1_name", val_1_name, mm_string());
        document.serialise_string(node, "val_2_name", val_2_name, mm_string());
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        // Saved separately from the output port, since a button that is on but short of charge has
        // its output off.
        document.serialise_bool(node, "button_is_on", button_is_on, false);
        serialise_logic_slot(context, document, node, "input_value", input_value);
        serialise_logic_slot(context, document, node, "input_value_2", input_value_2);
        serialise_logic_slot(context, document, node, "output_press", output_press);
        serialise_logic_slot(context, document, node, "output_float", output_float);
        serialise_logic_slot(context, document, node, "output_float_2", output_float_2);
        serialise_electric_slot(document, node, "electric", electric_port);
        // The same names as the ports' elements, as attributes: the two values.
        document.serialise_float(node, "output_float", value_1, 0.0f);
        document.serialise_float(node, "output_float_2", value_2, 0.0f);
        document.serialise_bool(node, "input_from_world", input_from_world, false);
        document.serialise_bool(node, "input_from_world_2", input_from_world_2, false);
        document.serialise_bool(node, "input_from_node", input_from_node, false);
        document.serialise_bool(node, "input_from_node_2", input_from_node_2, false);
        // The last handled level is saved along with the inputs. Without it a push button held
        // during the save would load as newly pressed and flip.
        document.serialise_bool(node, "input_from_world_processed", input_from_world_processed, false);
        document.serialise_float(node, "key_anim_value", key_anim_value, 0.0f);
    }
}

void c_scene_vehicle_component_button::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    const int32_t kind = get_button_kind();
    // A push button follows its press, and the lever and keypads set their state from their own
    // input, so none of these offers a default state.
    if (kind != button_push && kind != button_lever && kind != button_keypad && kind != button_keypad_two)
    {
        c_ui_element_selector<bool>* state =
            builder.add_selector(ctx, localisation_get_text(text_default_state), &default_state);
        state->add_option(ctx, false, localisation_get_text(text_off));
        state->add_option(ctx, true, localisation_get_text(text_on));
        // The options are added first, so that the value selected here has an entry to match.
        state->set_value(default_state, true);
    }
    if (kind == button_hold)
        builder.add_slider(ctx, localisation_get_text(text_hold_duration), mm_string("%1.1f sec"), 0.1f, 5.0f, 0.1f,
                           &hold_duration, 1.0f);
    else if (kind == button_lever)
    {
        // The slider works in percent and its last argument scales to the stored fraction: 50% is
        // stored as 0.5, which moves the lever through its whole range in two seconds.
        builder.add_slider(ctx, localisation_get_text(text_sensitivity), mm_string("%.f%%"), 1.0f, 100.0f, 1.0f,
                           &sensitivity, 0.01f);
        // These three fields are not checked against each other while editing;
        // `repair_lever_range` puts them in order when the nodes are next bound.
        builder.add_text_float(ctx, localisation_get_text(text_min_value), &min_lever_value);
        builder.add_text_float(ctx, localisation_get_text(text_max_value), &max_lever_value);
        builder.add_text_float(ctx, localisation_get_text(text_start_value), &starting_lever_value);
    }
    else if (kind == button_keypad)
        builder.add_text_string(ctx, localisation_get_text(text_output_label), &val_1_name);
    else if (kind == button_keypad_two)
    {
        builder.add_text_string(ctx, localisation_get_text(text_output_a_label), &val_1_name);
        builder.add_text_string(ctx, localisation_get_text(text_output_b_label), &val_2_name);
    }
}

bool c_scene_vehicle_component_button::is_secondary_mesh_pickable() const
{
    return get_button_kind() != button_lever;
}

void c_scene_vehicle_component_button::write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement,
                                                           bool use_alternative)
{
    write_main_mesh_vertices(target, placement, use_alternative);
}

void c_scene_vehicle_component_button::get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const
{
    c_scene_vehicle_component_extended_base::get_tooltip(out, point, detail);
    // The state text is added for detail level 1 only; other levels keep just the base text.
    if (detail != 1)
        return;
    const char* const on_off = button_is_on ? "\n<2>On" : "\n<3>Off";
    switch (get_button_kind())
    {
    case button_push:
    case button_toggle:
        out.append(mm_string(on_off));
        break;
    case button_hold:
        if (button_is_on)
            out.append(mm_string("\n<2>On"));
        else
        {
            out.append(mm_string("\n"));
            // Progress is shown only while an input is held: 0.5 reads \"Starting 50%\". Once
            // released, the text is Off even though the ring is still running down.
            if ((input_from_node || input_from_world) && key_anim_value > 0.0f)
                out.append(mm_string::construct_format_float(key_anim_value * 100.0f, "Starting %.f%%"));
            else
                out.append(mm_string("<3>Off"));
        }
        break;
    case button_lockable:
        out.append(mm_string(button_is_on ? "\n<2>On<1>, " : "\n<3>Off<1>, "));
        // The lock is read from the stored wire input, which the tick clears without power, so an
        // unpowered button reads as locked.
        out.append(mm_string(input_from_node ? "<2>Unlocked" : "<3>Locked"));
        break;
    case button_lever:
        out.append(mm_string("\n"));
        out.append(mm_string::construct_format_float(value_1, "%.2f"));
        // Uses the same comparison as `set_input_value`, so the sign shown is the direction a
        // press at this point will move the lever. Keep the two in step.
        out.append(mm_string(point.x > lever_half ? " <2>[+]<0>" : " <3>[-]<0>"));
        break;
    case button_keypad:
        out.append(mm_string("\n"));
        out.append(mm_string::construct_format_float(value_1, "%.2f"));
        break;
    case button_keypad_two:
        out.append(mm_string("\n"));
        out.append(mm_string::construct_format_float(value_1, "%.2f"));
        out.append(mm_string(", "));
        out.append(mm_string::construct_format_float(value_2, "%.2f"));
        break;
    default:
        break;
    }
}

void c_scene_vehicle_component_button::attach_runtime(c_audio_positional_manager* pool)
{
    // Without a definition both sounds are bound to null instead of looking up their names.
    const bool defined = definition != nullptr;
    press_sound.edit().bind(pool, defined ? definition->find_sfx_definition(mm_string("button")) : nullptr);
    hold_sound.edit().bind(pool, defined ? definition->find_sfx_definition(mm_string("button2")) : nullptr);
    // The blink phase and the pulse count are not saved, so they start from zero. A two-value
    // keypad saved during its pulse therefore switches off on its first tick.
    tick_count = 0;
    pulse_ticks = 0;
    // A button that starts on through its default state has no progress yet. Filling it here makes
    // the hold ring draw complete, and gives it a full ring to run down from when it is switched
    // off.
    if (button_is_on)
        key_anim_value = 1.0f;
}

void c_scene_vehicle_component_button::detach_runtime()
{
    // Releases the same two sounds that `attach_runtime` binds; a sound added there needs its
    // release here.
    release_looped_sound(press_sound);
    release_looped_sound(hold_sound);
}

bool c_scene_vehicle_component_button::accepts_input_at(const mm_vec3&) const
{
    // The whole button takes input; which half of a lever was pressed is settled in
    // `set_input_value`.
    return true;
}

void c_scene_vehicle_component_button::set_input_value(bool pressed, const mm_vec3& local_point)
{
    switch (get_button_kind())
    {
    case button_push:
    case button_hold:
        // Both edges matter for these kinds: the release ends a push, and stops a hold from
        // filling.
        input_from_world = pressed;
        break;
    case button_toggle:
    case button_lockable:
        // The tick consumes the press; a release changes nothing.
        if (pressed)
            input_from_world = true;
        break;
    case button_lever:
        // The tick turns the held half into the on state (and sounds it).
        input_from_world = false;
        // Both directions are cleared before one is set, so a press that moves to the other half
        // never holds the two at once, and a release ends whichever was held. A point exactly on
        // the dividing line counts as the lowering half.
        input_from_world_2 = false;
        if (pressed)
            (local_point.x > lever_half ? input_from_world : input_from_world_2) = true;
        break;
    default:
        // Keypads take their values through the keypad popup.
        break;
    }
}

void c_scene_vehicle_component_button::clear_input()
{
    // A toggle's press is an event the tick consumes: a release in the same tick must not
    // lose it. Held presses end here.
    const int32_t kind = get_button_kind();
    if (kind != button_toggle && kind != button_lockable)
        input_from_world = false;
    // Only the lever sets this second input, and it is a held level, so it can be dropped for any
    // kind.
    input_from_world_2 = false;
}

bool c_scene_vehicle_component_button::get_input_value(const mm_vec3&) const
{
    // Reports the on state and not the output, so a button that is on without enough charge still
    // reads as on.
    return button_is_on;
}

bool c_scene_vehicle_component_button::set_keypad_value(uint32_t value_index, float value)
{
    const int32_t kind = get_button_kind();
    // Refuses other kinds and indexes above 1 before anything is stored, so a failed call leaves
    // no pending entry.
    if ((kind != button_keypad && kind != button_keypad_two) || value_index > 1)
        return false;
    (value_index == 0 ? value_1 : value_2) = value;
    // The numbers reach the outputs on the next tick, which also turns a non-finite one into 0. If
    // both values of a two-value keypad are set before that tick, they go out together with a
    // single pulse.
    value_entered = true;
    return true;
}

int32_t c_scene_vehicle_component_button::push_script_data(lua_State* state) const
{
    // The result has to be an absolute stack index, since each value is pushed above the table
    // before it is stored. `lua_setfield` pops that value, so the stack ends as the base call left
    // it.
    const int32_t table = c_scene_vehicle_component_extended_base::push_script_data(state);
    const int32_t kind = get_button_kind();
    if (kind == button_keypad || kind == button_keypad_two)
    {
        lua_pushnumber(state, lua_Number(value_1));
        lua_setfield(state, table, "value");
        if (kind == button_keypad_two)
        {
            lua_pushnumber(state, lua_Number(value_2));
            lua_setfield(state, table, "value2");
        }
    }
    else
    {
        // Scripts see the on state here, not the powered output; a lever too gives only this flag
        // and not its number.
        lua_pushboolean(state, button_is_on ? 1 : 0);
        lua_setfield(state, table, "on");
    }
    return table;
}

bool c_scene_vehicle_component_button::is_powered() const
{
    // Damage wins over infinite batteries. Any non-zero supply counts as powered here, which is a
    // looser test than `draw_press_power` makes for the output, so a weak supply can let a button
    // switch on while its output stays off.
    return damage == 0 && (game_settings_get_game_mode_settings().infinite_batteries ||
                           electric_port.get_supply_factor(false) != 0.0f);
}

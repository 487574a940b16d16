/*
 * Connects a vehicle seat to its definition's logic nodes, saves and loads it, and fills its
 * property panel. bind_logic_nodes leaves a slot's node null where the definition has no match,
 * and has_controls and the panel read that null as "this seat lacks the control". Labels and key
 * modes sit in a block made on demand, so loading takes care not to make one for a seat that holds
 * only defaults. Trims exist twice: the panel edits trim_displays, apply_initial_state copies them
 * into the live trims, and the seat's tick copies them back. Saving and loading share one
 * function, so keys and defaults cannot drift apart between the two directions.
 */
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"

#include "engine/net/records/rigid_body_state.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"

#include <lua.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace
{

// Localised texts of the panel.
constexpr uint32_t text_none = 324;
constexpr uint32_t text_sensitivity = 510;
constexpr uint32_t text_controls = 530;
constexpr uint32_t text_reset = 557;
constexpr uint32_t text_hat = 1048;
constexpr uint32_t text_headset = 1101;
constexpr uint32_t text_pilot_mask = 1123;
constexpr uint32_t text_label = 1663;
constexpr uint32_t text_mode = 1664;
constexpr uint32_t text_sticky = 1665;
constexpr uint32_t text_toggle = 1666;
constexpr uint32_t text_push = 1667;
constexpr uint32_t text_trim = 1668;
// First of four consecutive text numbers: the panel adds the axis index to it, so 1669 to 1672
// must stay the trim texts in axis order.
constexpr uint32_t text_trim_axis_1 = 1669;
constexpr uint32_t text_ai = 1929;
constexpr uint32_t text_ship_pilot = 1930;
constexpr uint32_t text_helicopter_pilot = 1931;
constexpr uint32_t text_plane_pilot = 1932;
constexpr uint32_t text_gunner = 1933;
constexpr uint32_t text_designator = 2033;
constexpr uint32_t text_trigger = 2024;
constexpr uint32_t text_heli_helmet = 2067;

// Number outputs 0 and 1 are the look values, 2 to 9 the axes; on/off outputs 0 and 1 the
// seated flag and the trigger, 2 to 49 the hotkeys.
constexpr int32_t first_axis_node = 2;
constexpr int32_t first_hotkey_node = 2;

// Numbered keys, each made once: a seat reads about two hundred of them.
class indexed_keys
{
public:
    // Builds prefix, number and suffix for each index from 0, so the hotkey label keys run from
    // "hotkey_0_label" to "hotkey_47_label". The keys are part of the file format: changing a
    // prefix makes existing files read as defaults.
    indexed_keys(const char* prefix, uint32_t count, const char* suffix = "")
    {
        for (uint32_t i = 0; i < count; ++i)
            keys.push_back(prefix + std::to_string(i) + suffix);
    }

    // The pointer aims into the stored string and lasts as long as this object, because the list
    // does not change after construction. There is no range check: i must be below the count given
    // to the constructor.
    const char* operator[](uint32_t i) const { return keys[i].c_str(); }

private:
    std::vector<std::string> keys;
};

using seat = c_scene_vehicle_component_seat;
const indexed_keys hotkey_keys("hotkey_", seat::hotkey_count);
const indexed_keys hotkey_label_keys("hotkey_", seat::hotkey_count, "_label");
const indexed_keys control_mode_keys("control_mode_", seat::axis_count);
const indexed_keys control_mode_label_keys("control_mode_", seat::axis_count, "_label");
const indexed_keys output_keys("output_", seat::axis_count);
const indexed_keys axis_state_keys("axis_state_", seat::axis_count);
const indexed_keys look_keys("look_", seat::look_count);
const indexed_keys look_state_keys("look_state_", seat::look_count);
// Keys "trim0" to "trim3" hold the live trims of the runtime state; the panel's trims are saved
// under other names.
const indexed_keys trim_keys("trim", seat::trimmed_axis_count);

// The selector is given the address of the mode itself, so the mode must stay in place for as long
// as the panel uses it. The options go in before the current value is selected.
void add_hotkey_mode_selector(mm_ui_context& ctx, c_ui_properties_builder& builder,
                              c_scene_vehicle_component_seat::e_hotkey_mode* mode)
{
    auto* selector = builder.add_selector(ctx, localisation_get_text(text_mode), mode);
    selector->add_option(ctx, c_scene_vehicle_component_seat::hotkey_mode_toggle, localisation_get_text(text_toggle));
    selector->add_option(ctx, c_scene_vehicle_component_seat::hotkey_mode_push, localisation_get_text(text_push));
    selector->set_value(*mode, true);
}

} // namespace

// A node is picked by index, direction and type together, which is why index 0 can serve look x,
// the seated flag, the composite and both audio ports at once. The other methods test the node
// pointers set here, so this has to run before the panel is filled or the controls are updated.
void c_scene_vehicle_component_seat::bind_logic_nodes()
{
    for (uint32_t i = 0; i < look_count; ++i)
        look_outputs[i].node = find_logic_node(int32_t(i), logic_node_mode_output, logic_node_type_number);
    for (uint32_t i = 0; i < axis_count; ++i)
        axis_outputs[i].node =
            find_logic_node(first_axis_node + int32_t(i), logic_node_mode_output, logic_node_type_number);
    seated_output.node = find_logic_node(0, logic_node_mode_output, logic_node_type_on_off);
    trigger_output.node = find_logic_node(1, logic_node_mode_output, logic_node_type_on_off);
    for (uint32_t i = 0; i < hotkey_count; ++i)
        hotkey_outputs[i].node =
            find_logic_node(first_hotkey_node + int32_t(i), logic_node_mode_output, logic_node_type_on_off);
    composite_output.node = find_logic_node(0, logic_node_mode_output, logic_node_type_composite);
    audio_input.node = find_logic_node(0, logic_node_mode_input, logic_node_type_audio);
    audio_output.node = find_logic_node(0, logic_node_mode_output, logic_node_type_audio);
}

// The list holds pointers to this seat's own members, so it is only valid while the seat stays at
// its address. Clearing first keeps a second call from listing the slots twice. Positions follow
// from the order: 0 and 1 are look, 2 to 9 the axes, 10 seated, 11 the trigger, 12 to 59 the
// hotkeys, 60 the composite, 61 and 62 audio.
void c_scene_vehicle_component_seat::register_slots()
{
    slots.clear();
    for (c_vehicle_logic_slot_output_f32& output : look_outputs)
        slots.logic.push_back(&output);
    for (c_vehicle_logic_slot_output_f32& output : axis_outputs)
        slots.logic.push_back(&output);
    slots.logic.push_back(&seated_output);
    slots.logic.push_back(&trigger_output);
    for (c_vehicle_logic_slot_output_bool& output : hotkey_outputs)
        slots.logic.push_back(&output);
    slots.logic.push_back(&composite_output);
    slots.logic.push_back(&audio_input);
    slots.logic.push_back(&audio_output);
}

// Looks only at the first axis and the first hotkey. A seat with just a trigger or look outputs
// counts as having no controls, and its panel gets no controls heading.
bool c_scene_vehicle_component_seat::has_controls() const
{
    return axis_outputs[0].node != nullptr || hotkey_outputs[0].node != nullptr;
}

bool c_scene_vehicle_component_seat::is_hanging() const
{
    return definition != nullptr && definition->seat_pose == pose_hanging;
}

// Must run before the first tick: update copies trims over trim_displays, so a tick beforehand
// would replace the panel's values with the zeros trims starts from.
void c_scene_vehicle_component_seat::apply_initial_state()
{
    for (uint32_t i = 0; i < trimmed_axis_count; ++i)
        trims[i] = trim_displays[i].value;
}

int32_t c_scene_vehicle_component_seat::push_script_data(lua_State* state) const
{
    // The base gives back the table's stack index, which is used again after each value is pushed,
    // so it has to be an absolute index. lua_setfield pops the value, leaving the stack as the
    // base left it.
    const int32_t table = c_scene_vehicle_component_extended_base::push_script_data(state);
    lua_pushinteger(state, lua_Integer(uint32_t(seated_object_id)));
    lua_setfield(state, table, "seated_id");
    // Masking turns the "no peer" value -1 into 65535 for scripts, while an object id of -1
    // becomes 4294967295 above.
    lua_pushinteger(state, lua_Integer(uint32_t(seated_peer_id) & 0xFFFFu));
    lua_setfield(state, table, "seated_peer_id");
    return table;
}

// Works in both directions, with document.writing telling which. The context's flags choose the
// sections independently: structure holds what the panel sets, runtime state the live control
// values, and physics state the motion of the hanging body.
void c_scene_vehicle_component_seat::serialise(const vehicle_serialise_context& context, mm_document& document,
                                               mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);

    if (context.has(vehicle_serialise_context::flag_structure))
    {
        document.serialise_enum(node, "hat_mesh", hat_mesh, hat_mesh_none);
        document.serialise_enum(node, "ai_type", ai_type, ai_type_none);
        // Hides the file-level trim_keys inside this block. The panel's trims use these names, and
        // the live trims further down use "trim0" to "trim3".
        const char* const trim_keys[trimmed_axis_count] = {"trim_x_display", "trim_y_display", "trim_z_display",
                                                           "trim_w_display"};
        for (uint32_t i = 0; i < trimmed_axis_count; ++i)
            document.serialise_child_with(node, trim_keys[i], true, [&](mm_document& doc, mm_xml_node* element) {
                trim_displays[i].serialise(doc, element);
            });
        document.serialise_child_with(node, "axis_sensitivity", true, [&](mm_document& doc, mm_xml_node* element) {
            const char* const keys[trimmed_axis_count] = {"x", "y", "z", "w"};
            for (uint32_t i = 0; i < trimmed_axis_count; ++i)
                doc.serialise_float(element, keys[i], axis_sensitivity[i], default_sensitivity);
        });
        // A seat without settings of its own writes the defaults and reads into a copy of them,
        // kept only when the file sets any.
        control_settings read;
        // Calling controls_for_write for every seat would make a block for each one, including the
        // many with nothing set. The reference therefore goes to the block only if it already
        // exists.
        control_settings& settings = keeps_control_settings() ? controls_for_write() : read;
        // A file holds a setting only where it is not the default. When no name of the
        // element starts as a setting's key, each of the hundred or so reads as its default
        // without a look-up of its own.
        static constexpr std::string_view setting_prefixes[] = {"trigger", "hotkey_", "control_mode_"};
        // The scan only pays off when reading XML; in the other cases every key is handled one by
        // one. A new setting whose key starts with none of these prefixes would be skipped in
        // files that hold no other setting, so its prefix must be added to the list.
        const bool look_up = document.writing || document.xml_archive() == nullptr ||
                             mm_xml_archive::has_name_starting_with(node, setting_prefixes);
        // Handles one mode and its label as a pair. With one trigger, 48 hotkeys and 8 axes that
        // makes 57 pairs, or 114 keys.
        const auto setting = [&](const char* key, auto& mode, auto default_mode, const char* label_key,
                                 mm_string& label) {
            if (!look_up)
            {
                // The defaults are assigned, not just assumed, because settings may be an existing
                // block whose old values would otherwise survive the load.
                mode = default_mode;
                label = mm_string();
                return;
            }
            document.serialise_enum(node, key, mode, default_mode);
            document.serialise_string(node, label_key, label, mm_string());
        };
        setting("trigger", settings.trigger_mode, hotkey_mode_toggle, "trigger_label", settings.trigger_label);
        for (uint32_t i = 0; i < hotkey_count; ++i)
            setting(hotkey_keys[i], settings.hotkey_modes[i], hotkey_mode_toggle, hotkey_label_keys[i],
                    settings.hotkey_labels[i]);
        for (uint32_t i = 0; i < axis_count; ++i)
            setting(control_mode_keys[i], settings.control_modes[i], control_mode_reset, control_mode_label_keys[i],
                    settings.axis_labels[i]);
        // Only a first read through the local copy needs handing over; an existing block was
        // filled in place. For example, a file that sets one hotkey to push makes a block, while a
        // file with no settings leaves controls() on the shared defaults.
        if (!document.writing && &settings == &read)
            control_block.assign_unless_default(std::move(read));
    }

    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        // The ports' own "value" keys sit in their elements, so each axis and look value
        // has an element of its own beside its port's.
        for (uint32_t i = 0; i < axis_count; ++i)
        {
            serialise_logic_slot(context, document, node, output_keys[i], axis_outputs[i]);
            document.serialise_child_with(node, axis_state_keys[i], true,
                                          [&](mm_document& doc, mm_xml_node* element) {
                                              // The axis position cannot be worked out from the
                                              // output, which has the trim added and is clamped: a
                                              // position of 0.9 with a trim of 0.3 gives an output
                                              // of 1. Without the saved position, a sticky axis
                                              // would start again from 0 after loading.
                                              doc.serialise_float(element, "value", axis_values[i], 0.0f);
                                              doc.serialise_float(element, "axis_input", axis_inputs[i], 0.0f);
                                          });
        }
        // A toggled hotkey keeps its on or off state nowhere but in its output value, so saving
        // the slot is what preserves it. The trigger slot below is saved for the same reason.
        for (uint32_t i = 0; i < hotkey_count; ++i)
            serialise_logic_slot(context, document, node, hotkey_keys[i], hotkey_outputs[i]);
        for (uint32_t i = 0; i < look_count; ++i)
        {
            serialise_logic_slot(context, document, node, look_keys[i], look_outputs[i]);
            document.serialise_child_with(node, look_state_keys[i], true,
                                          [&](mm_document& doc, mm_xml_node* element) {
                                              doc.serialise_float(element, "look", look[i], 0.0f);
                                          });
        }
        serialise_logic_slot(context, document, node, "output_trigger", trigger_output);
        serialise_logic_slot(context, document, node, "output_seated", seated_output);
        for (uint32_t i = 0; i < trimmed_axis_count; ++i)
            document.serialise_float(node, trim_keys[i], trims[i], 0.0f);
        serialise_audio_input_slot(context, document, node, audio_input);
        serialise_audio_output_slot(context, document, node, audio_output);
    }

    // hanging_body is null in a seat that carries no swinging box, and the body's state can only
    // be reached through the physics scene, so both are needed.
    if (context.has(vehicle_serialise_context::flag_physics_state) && hanging_body != nullptr &&
        context.physics_scene != nullptr)
        serialise_rigid_body_state(*context.physics_scene, document, node, "hanging_physics",
                                   hanging_body);
}

// The widgets receive the addresses of this seat's fields and edit them directly, so the seat must
// outlive the panel.
void c_scene_vehicle_component_seat::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);

    // The hat is what switches on the voice and headset link in update, so it is offered only
    // where the seat has an audio output.
    if (audio_output.node != nullptr)
    {
        auto* hats = builder.add_selector(ctx, localisation_get_text(text_hat), &hat_mesh);
        hats->add_option(ctx, hat_mesh_none, localisation_get_text(text_none));
        hats->add_option(ctx, hat_mesh_pilot_mask, localisation_get_text(text_pilot_mask));
        hats->add_option(ctx, hat_mesh_headset, localisation_get_text(text_headset));
        hats->add_option(ctx, hat_mesh_heli_helmet, localisation_get_text(text_heli_helmet));
        hats->set_value(hat_mesh, true);
    }

    if (has_controls())
    {
        builder.add_heading(ctx, localisation_get_text(text_controls));
        for (uint32_t i = 0; i < axis_count; ++i)
        {
            if (axis_outputs[i].node == nullptr)
                continue;
            builder.add_root_heading(ctx, axis_property_label(i));
            // The widgets need addresses inside the settings block, so it is made here even if the
            // user changes nothing. It is asked for only after the node test, which keeps a seat
            // without controls from getting one.
            control_settings& settings = controls_for_write();
            builder.add_text_string(ctx, localisation_get_text(text_label), &settings.axis_labels[i]);
            auto* modes = builder.add_selector(ctx, localisation_get_text(text_mode), &settings.control_modes[i]);
            modes->add_option(ctx, control_mode_reset, localisation_get_text(text_reset));
            modes->add_option(ctx, control_mode_sticky, localisation_get_text(text_sticky));
            modes->set_value(settings.control_modes[i], true);
            // Only the first four axes have an entry in axis_sensitivity; the others move at a
            // fixed rate, and a slider for them would point past the end of the array.
            if (i < trimmed_axis_count)
                builder.add_slider(ctx, localisation_get_text(text_sensitivity), mm_string("%.0f%%"), 1.0f, 100.0f,
                                   1.0f, &axis_sensitivity[i], 0.01f);
        }
    }

    if (trigger_output.node != nullptr)
    {
        builder.add_root_heading(ctx, localisation_get_text(text_trigger));
        control_settings& settings = controls_for_write();
        builder.add_text_string(ctx, localisation_get_text(text_label), &settings.trigger_label);
        add_hotkey_mode_selector(ctx, builder, &settings.trigger_mode);
    }

    for (uint32_t i = 0; i < hotkey_count; ++i)
    {
        if (hotkey_outputs[i].node == nullptr)
            continue;
        builder.add_root_heading(ctx, hotkey_property_label(i));
        control_settings& settings = controls_for_write();
        builder.add_text_string(ctx, localisation_get_text(text_label), &settings.hotkey_labels[i]);
        add_hotkey_mode_selector(ctx, builder, &settings.hotkey_modes[i]);
    }

    // Trims appear as a group, decided by the first axis alone.
    if (axis_outputs[0].node != nullptr)
    {
        builder.add_heading(ctx, localisation_get_text(text_trim));
        for (uint32_t i = 0; i < trimmed_axis_count; ++i)
            builder.add_text_float(ctx, localisation_get_text(text_trim_axis_1 + i), &trim_displays[i]);
    }

    // Shown for every seat, whatever nodes it has. The table pairs each role with its text because
    // the text numbers do not follow the roles: gunner is 1933 but designator is 2033.
    auto* roles = builder.add_selector(ctx, localisation_get_text(text_ai), &ai_type);
    const std::pair<e_ai_type, uint32_t> options[] = {{ai_type_none, text_none},
                                                      {ai_type_ship_pilot, text_ship_pilot},
                                                      {ai_type_helicopter_pilot, text_helicopter_pilot},
                                                      {ai_type_plane_pilot, text_plane_pilot},
                                                      {ai_type_gunner, text_gunner},
                                                      {ai_type_designator, text_designator}};
    for (const auto& [value, text] : options)
        roles->add_option(ctx, value, localisation_get_text(text));
    roles->set_value(ai_type, true);
}

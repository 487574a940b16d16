/*
 * Reads and writes one logic gate through an mm_document, with the same calls serving both
 * directions and document.writing telling them apart. The context's flags choose between two
 * independent groups: settings under flag_structure, and ports, remembered values and counters
 * under flag_runtime_state. Settings held as records of their own go through gate_children, while
 * plain values are stored on the gate's node by key. Some of those records belong to a tuning
 * block that a gate may not have, so reading then goes through a temporary copy of the shared
 * defaults.
 */
#include "engine/foundation/serialise/mm_document.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include <bit>
#include <cstdint>
#include <string_view>
#include <utility>

namespace
{

// The records a gate keeps under child elements of its own.
enum gate_child : uint32_t
{
    // Each value indexes both gate_child_keys and gate_children::found_, so a new entry needs its
    // key at the same position in the key table. gate_child_count must stay last, because it sizes
    // both arrays.
    child_property_output,
    child_min_threshold,
    child_max_threshold,
    child_pid_ki,
    child_pid_kp,
    child_pid_kd,
    child_pid_max_error,
    child_exp,
    child_min_lever,
    child_max_lever,
    child_starting_lever,
    child_impact_threshold,
    child_pressure_resistance,
    gate_child_count
};

// Kept in the order of gate_child: child_exp is 7 and picks "exp", the eighth key. A key forgotten
// at the end would still compile and leave an empty view whose data() is null.
constexpr std::string_view gate_child_keys[gate_child_count] = {
    "property_output_float_val",
    "min_threshold",
    "max_threshold",
    "pid_controller_ki",
    "pid_controller_kp",
    "pid_controller_kd",
    "pid_controller_max_error",
    "exp",
    "min_lever_value",
    "max_lever_value",
    "starting_lever_value",
    "impact_sensor_threshold",
    "pressure_sensor_resistance",
};

// A gate's child records. Reading XML finds them all in one walk of the record's children
// (a dozen look-ups walked them a dozen times); otherwise each goes through the document as
// any record does.
class gate_children
{
public:
    // Keeps the document by reference and the node by pointer, so the object must not outlive
    // either. serialise makes one on the stack for the length of the structure group.
    gate_children(mm_document& document, mm_xml_node* node) : document_(document), node_(node)
    {
        // The single walk needs an XML archive that is being read; writing and other formats go by
        // key, one record at a time. The answer is worked out once here, so the document's mode
        // must not change while this object is in use.
        reading_xml_ = !document.writing && document.format == mm_document_xml && document.xml_archive() != nullptr;
        if (reading_xml_)
            mm_xml_archive::find_child_elements(node, gate_child_keys, gate_child_count, found_);
    }

    // A setting with an empty text and a value of 0 (a box the player cleared, or a file's
    // element without "text") is an empty element, which is still written: left out, it
    // would read back as the new block's setting.
    template <class record_t>
    void serialise(gate_child child, record_t& record)
    {
        // data() passes on no length, but each key is a string literal and so ends in a null. When
        // XML is read, a child that was not found leaves the record untouched, so whatever the
        // caller put there beforehand stands.
        if (!reading_xml_)
            document_.serialise_child(node_, gate_child_keys[child].data(), record, false);
        else if (found_[child] != nullptr)
            record.serialise(document_, found_[child]);
    }

private:
    mm_document& document_;
    mm_xml_node* node_;
    bool reading_xml_ = false;
    mm_xml_node* found_[gate_child_count] = {};
};

} // namespace

// Two settings match only if both number and text do, so a value of 1 typed as "1" differs from a
// value of 1 typed as "1.0".
bool c_scene_vehicle_component_logic_gate::tuning_settings::same_setting(const c_editable_float& a,
                                                                        const c_editable_float& b)
{
    // Bits are compared because == would call 0.0 and -0.0 equal, though their bits are 0x00000000
    // and 0x80000000, and would call a NaN different from itself, so that a block holding one
    // could not equal its own copy.
    return std::bit_cast<uint32_t>(a.value) == std::bit_cast<uint32_t>(b.value) && a.text() == b.text();
}

// A setting added to tuning_settings has to be added here as well, or two blocks that differ only
// in it would compare equal.
bool c_scene_vehicle_component_logic_gate::tuning_settings::operator==(const tuning_settings& other) const
{
    return same_setting(pid_controller_ki, other.pid_controller_ki) &&
           same_setting(pid_controller_kp, other.pid_controller_kp) &&
           same_setting(pid_controller_kd, other.pid_controller_kd) &&
           same_setting(pid_controller_max_error, other.pid_controller_max_error) &&
           same_setting(exp, other.exp) && same_setting(min_lever_value, other.min_lever_value) &&
           same_setting(max_lever_value, other.max_lever_value) &&
           same_setting(starting_lever_value, other.starting_lever_value) &&
           same_setting(impact_sensor_threshold, other.impact_sensor_threshold) &&
           same_setting(pressure_sensor_resistance, other.pressure_sensor_resistance);
}

// The base class's data goes first, then the groups the context asks for; with both flags set,
// settings come before runtime state. A key and its default are stated once for both directions,
// so changing either here changes reading and writing together.
void c_scene_vehicle_component_logic_gate::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                     mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    // Guards the keys that only some types use, so a key such as "is_inverted" is handled for the
    // microphone and the temperature probe and skipped for other gates.
    const e_logic_gate_type type = get_logic_type();
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        gate_children children(document, node);
        // A missing timer reads as 0 s, not the new block's 0.183 s: stored vehicles rely on it.
        children.serialise(child_property_output, property_output_float_val);
        document.serialise_float(node, "sensitivity", sensitivity, 0.2f);
        document.serialise_float(node, "timer_scalar_1", timer_scalar_1, 0.0f);
        document.serialise_float(node, "timer_scalar_2", timer_scalar_2, 0.0f);
        children.serialise(child_min_threshold, min_threshold);
        children.serialise(child_max_threshold, max_threshold);
        // A gate without tuning of its own writes the defaults and reads into a copy of them,
        // kept only when the file sets any. Copying the shared defaults spares printing their texts.
        tuning_settings read(mm_lazy_block<tuning_settings>::defaults());
        // A gate that already keeps a block is read into or written from directly, and the
        // temporary stays unused. Otherwise the reference names the temporary, and
        // tuning_for_write is not called, so merely writing a gate gives it no block.
        tuning_settings& tuning = keeps_tuning_settings() ? tuning_for_write() : read;
        children.serialise(child_pid_ki, tuning.pid_controller_ki);
        children.serialise(child_pid_kp, tuning.pid_controller_kp);
        children.serialise(child_pid_kd, tuning.pid_controller_kd);
        children.serialise(child_pid_max_error, tuning.pid_controller_max_error);
        document.serialise_enum(node, "lss_mode", lss_mode, 0);
        document.serialise_enum(node, "func_type", func_type, 0);
        children.serialise(child_exp, tuning.exp);
        document.serialise_string(node, "property_text", property_text, mm_string());
        children.serialise(child_min_lever, tuning.min_lever_value);
        children.serialise(child_max_lever, tuning.max_lever_value);
        children.serialise(child_starting_lever, tuning.starting_lever_value);
        if (type == logic_gate_distance_sensor || type == logic_gate_light_point_sensor)
            document.serialise_bool(node, "is_infrared", is_infrared, false);
        if (type == logic_gate_mic || type == logic_gate_temperature_probe)
            document.serialise_bool(node, "is_inverted", is_inverted, false);
        if (type == logic_gate_player_sensor)
        {
            // The default mode, 1, is the one in which step_signal also gives the sensor a facing,
            // and the default type, 0, counts everyone.
            document.serialise_float(node, "sensor_radius", sensor_radius, 5.0f);
            document.serialise_enum(node, "sensor_type", sensor_type, 0);
            document.serialise_enum(node, "sensor_mode", sensor_mode, 1);
        }
        if (type == logic_gate_radar)
        {
            document.serialise_float(node, "radar_fov", radar_fov, 0.0f);
            document.serialise_float(node, "radar_rotation", radar_rotation, 0.0f);
        }
        // For other types this record is neither read nor written, so a temporary block keeps the
        // default threshold it was copied with.
        if (type == logic_gate_impact_sensor)
            children.serialise(child_impact_threshold, tuning.impact_sensor_threshold);
        if (type == logic_gate_pressure_sensor)
            children.serialise(child_pressure_resistance, tuning.pressure_sensor_resistance);
        // Only a read into the temporary still has to be stored: a gate's own block was changed in
        // place, and writing must leave the gate as it was. The move may empty the texts that the
        // tuning reference still names, so this has to come after the last use of it.
        if (!document.writing && &tuning == &read)
            tuning_block.assign_unless_default(std::move(read));
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "input_bool_1", input_bool_1);
        serialise_logic_slot(context, document, node, "input_bool_2", input_bool_2);
        serialise_logic_slot(context, document, node, "input_float_1", input_float_1);
        serialise_logic_slot(context, document, node, "input_float_2", input_float_2);
        serialise_logic_slot(context, document, node, "input_float_3", input_float_3);
        serialise_logic_slot(context, document, node, "output_float_1", output_float_1);
        serialise_logic_slot(context, document, node, "output_float_2", output_float_2);
        serialise_logic_slot(context, document, node, "output_float_3", output_float_3);
        serialise_logic_slot(context, document, node, "output_float_4", output_float_4);
        serialise_logic_slot(context, document, node, "output_bool", output_bool);
        serialise_logic_slot(context, document, node, "output_bool_2", output_bool_2);
        serialise_torque_slot(document, node, "output_torque", output_torque);
        serialise_electric_slot(document, node, "input_electric", input_electric);
        serialise_audio_input_slot(context, document, node, input_audio);
        serialise_audio_output_slot(context, document, node, output_audio);
        // A gate without a definition is treated as having no pivot, and both keys are skipped.
        if (definition != nullptr && (definition->flags & flag_pivot) != 0)
        {
            serialise_logic_slot(context, document, node, "input_composite", input_composite);
            document.serialise_vec2(node, "pivot", pivot, {0.0f, 0.0f});
        }
        if (type == logic_gate_light_point_sensor)
            serialise_logic_slot(context, document, node, "output_composite", output_composite);
        if (type == logic_gate_rail_junction)
            document.serialise_bool(node, "rail_node_state", rail_node_state, false);
        // These are the gate's remembered values, apart from its ports. step_function_of_one and
        // step_expression compare new inputs with them to decide whether to compute at all, so
        // they belong to the same state as the output ports above.
        document.serialise_bool(node, "input_bool_1_val", input_bool_1_val, false);
        document.serialise_bool(node, "input_bool_2_val", input_bool_2_val, false);
        document.serialise_float(node, "input_float_1_val", input_float_1_val, 0.0f);
        document.serialise_float(node, "input_float_2_val", input_float_2_val, 0.0f);
        document.serialise_float(node, "input_float_3_val", input_float_3_val, 0.0f);
        document.serialise_float(node, "output_float_val", output_float_val, 0.0f);
        document.serialise_bool(node, "output_bool_val", output_bool_val, false);
        document.serialise_float(node, "pid_controller_error", pid_controller_error, 0.0f);
        document.serialise_float(node, "pid_controller_prev_error", pid_controller_prev_error, 0.0f);
        document.serialise_u32(node, "timer", timer, 0u);
        document.serialise_u32(node, "timer_2", timer_2, 0u);
        // update passes this to intermittent_fault_works while damage is 1, so it is part of the
        // state a faulting gate resumes from.
        document.serialise_u32(node, "damage_counter", damage_counter, 0u);
    }
}

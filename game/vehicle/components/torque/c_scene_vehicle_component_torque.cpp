#include "game/vehicle/components/torque/c_scene_vehicle_component_torque.h"

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/ui/widgets/inputs/c_ui_element_selector.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

namespace
{

constexpr uint32_t text_ratio_off = 1674;
constexpr uint32_t text_ratio_on = 1675;

const char* const gear_sound_names[] = {"gear1", "gear2", "gear3", "gear4"};
const char* const crank_click_files[] = {"audio/fx4/crank_squeak_1.ogg", "audio/fx4/crank_squeak_2.ogg",
                                         "audio/fx4/crank_squeak_3.ogg"};

// A file's ratio outside the table keeps factor 1; the panel offers the table's values.
void add_ratio_selector(mm_ui_context& ctx, c_ui_properties_builder& builder, uint32_t label,
                        c_scene_vehicle_component_torque::e_gear_ratio* bound)
{
    c_ui_element_selector<e_gear_ratio>* selector = builder.add_selector(ctx, localisation_get_text(label), bound);
    for (int32_t i = 0; i < int32_t(gear_ratio_count); ++i)
        selector->add_option(ctx, e_gear_ratio(i), mm_string(gear_ratio_label(i)));
    selector->set_value(*bound, true);
}

} // namespace

c_scene_vehicle_component_torque::c_scene_vehicle_component_torque()
    : crank_blend(0.0f, crank_blend_ticks, blend_mode_in_out, blend_curve_polynomial)
{
    crank_blend.degree = 2;
    crank_blend.overshoot = 1.7f;
}

int32_t c_scene_vehicle_component_torque::get_torque_kind() const
{
    return definition != nullptr ? definition->torque_component_type : -1;
}

void c_scene_vehicle_component_torque::bind_logic_nodes()
{
    number_input.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    switch_input.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    number_output_1.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    number_output_2.node = find_logic_node(1, logic_node_mode_output, logic_node_type_number);
    torque_1.node = find_logic_node(0, logic_node_mode_input, logic_node_type_torque);
    torque_2.node = find_logic_node(1, logic_node_mode_input, logic_node_type_torque);
    electric_port.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    torque_1.torque_limit = definition != nullptr ? definition->force_emitter_max_force : 1.0f;
    const bool paired = torque_1.node != nullptr && torque_2.node != nullptr;
    torque_1.partner = paired ? &torque_2 : nullptr;
    torque_2.partner = paired ? &torque_1 : nullptr;
    set_ratio(gear_ratio_factor(gear_ratio_1));
}

void c_scene_vehicle_component_torque::register_slots()
{
    slots.clear();
    slots.logic.push_back(&number_input);
    slots.logic.push_back(&switch_input);
    slots.logic.push_back(&number_output_1);
    slots.logic.push_back(&number_output_2);
    slots.add_torque_slot(&torque_1, this);
    slots.add_torque_slot(&torque_2, this);
    slots.add_electric_slot(&electric_port, this, false);
}

void c_scene_vehicle_component_torque::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_torque::get_required_ports(component_required_ports& out)
{
    out.add(electric_port, "Electric not connected");
    out.add(number_input, "Input not connected");
}

void c_scene_vehicle_component_torque::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                 mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        int32_t ratio_1 = gear_ratio_1;
        int32_t ratio_2 = gear_ratio_2;
        document.serialise_int(node, "gear_ratio_1", ratio_1, int32_t(gear_ratio_1_1));
        // A file without the key holds "2:1", not the constructor's "1:1".
        document.serialise_int(node, "gear_ratio_2", ratio_2, int32_t(gear_ratio_2_1));
        gear_ratio_1 = e_gear_ratio(ratio_1);
        gear_ratio_2 = e_gear_ratio(ratio_2);
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "input_float_1", number_input);
        serialise_logic_slot(context, document, node, "input_bool_1", switch_input);
        serialise_logic_slot(context, document, node, "output_float_1", number_output_1);
        serialise_logic_slot(context, document, node, "output_float_2", number_output_2);
        serialise_torque_slot(document, node, "torque_1", torque_1);
        serialise_torque_slot(document, node, "torque_2", torque_2);
        serialise_electric_slot(document, node, "input_electric", electric_port);
        document.serialise_bool(node, "input_interactive", input_interactive, false);
    }
}

bool c_scene_vehicle_component_torque::has_properties() const
{
    const int32_t kind = get_torque_kind();
    return kind == torque_gearbox || kind == torque_hand_crank;
}

void c_scene_vehicle_component_torque::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    if (get_torque_kind() != torque_gearbox)
        return;
    add_ratio_selector(ctx, builder, text_ratio_off, &gear_ratio_1);
    add_ratio_selector(ctx, builder, text_ratio_on, &gear_ratio_2);
}

void c_scene_vehicle_component_torque::assign_sounds(c_audio_sound_bank& bank, mm_file_system& files)
{
    for (uint32_t i = 0; i < 3; ++i)
        crank_clicks[i].assign(bank.get_sound(files, mm_string(crank_click_files[i])));
}

void c_scene_vehicle_component_torque::attach_runtime(c_audio_positional_manager* pool)
{
    detach_runtime();
    gear_sounds.clear();
    for (const char* name : gear_sound_names)
    {
        gear_sounds.push_back(looped_sound_instance());
        gear_sounds.get(gear_sounds.size() - 1)
            .bind(pool, definition != nullptr ? definition->find_sfx_definition(mm_string(name)) : nullptr);
    }
    audio_manager = pool;
}

void c_scene_vehicle_component_torque::detach_runtime()
{
    for (looped_sound_instance& sound : gear_sounds)
    {
        sound.stop();
        sound.unbind();
    }
    crank_sound.remove_and_release();
    audio_manager = nullptr;
}

bool c_scene_vehicle_component_torque::can_interact(uint32_t) const
{
    return get_torque_kind() == torque_hand_crank;
}

bool c_scene_vehicle_component_torque::accepts_input_at(const mm_vec3&) const
{
    return get_torque_kind() == torque_hand_crank;
}

void c_scene_vehicle_component_torque::set_input_value(bool pressed, const mm_vec3&)
{
    if (get_torque_kind() == torque_hand_crank && damage == 0)
        input_interactive = pressed;
}

bool c_scene_vehicle_component_torque::is_drawn_dynamically() const
{
    return get_torque_kind() == torque_hand_crank;
}

float c_scene_vehicle_component_torque::get_power() const
{
    return electric_port.get_supply_factor(false);
}

void c_scene_vehicle_component_torque::set_ratio(float factor)
{
    torque_1.ratio = factor;
    if (torque_1.partner != nullptr)
        torque_1.partner->ratio = 1.0f / factor;
}

void c_scene_vehicle_component_torque::set_factor(float factor)
{
    torque_1.factor = factor;
    if (torque_1.partner != nullptr)
        torque_1.partner->factor = factor;
}

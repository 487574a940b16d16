#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/radar/c_scene_vehicle_component_radar.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

#include <algorithm>
#include <cmath>

namespace
{

// The field of view that gives the definition's own range.
constexpr float reference_fov = 0.02f;
// The narrowest field the panel offers; a field that is not above 0 counts as it.
constexpr float narrowest_fov = 0.01f;
constexpr float metres_per_scan_tick = 2000.0f;

float usable_fov(float fov)
{
    return fov > 0.0f ? fov : narrowest_fov;
}

} // namespace

int32_t c_scene_vehicle_component_radar::get_radar_kind() const
{
    const int32_t kind = definition != nullptr ? definition->radar_type : 0;
    return kind == kind_up || kind == kind_beacon_locator ? kind : 0;
}

float c_scene_vehicle_component_radar::get_powered_factor() const
{
    if (game_settings_get_game_mode_settings().infinite_batteries)
        return 1.0f;
    return input_electric.get_supply_factor(false);
}

void c_scene_vehicle_component_radar::compute_range()
{
    const float range = definition != nullptr ? definition->radar_range : 20000.0f;
    // A field of 0 (a file without the key) or NaN would make the range infinite and the
    // interval's conversion to an integer undefined.
    effective_range = range * reference_fov * reference_fov / (usable_fov(m_fov_y) * usable_fov(m_fov_x));
    const float ticks = std::floor(effective_range / metres_per_scan_tick + 0.5f);
    // Ranges beyond what an int holds (a huge definition range) scan as rarely as it allows.
    scan_interval = ticks >= 2147483520.0f ? 2147483520 : std::max(1, ticks >= 1.0f ? int32_t(ticks) : 1);
}

void c_scene_vehicle_component_radar::bind_logic_nodes()
{
    input_on_off.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    output_float.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    input_float.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    input_electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    output_targets.node = find_logic_node(0, logic_node_mode_output, logic_node_type_composite);
    output_tracking.node = find_logic_node(1, logic_node_mode_output, logic_node_type_composite);
    compute_range();
}

void c_scene_vehicle_component_radar::register_slots()
{
    slots.clear();
    slots.logic.push_back(&input_on_off);
    slots.logic.push_back(&output_float);
    slots.logic.push_back(&input_float);
    slots.add_electric_slot(&input_electric, this, false);
    input_electric.island = nullptr;
    slots.logic.push_back(&output_targets);
    slots.logic.push_back(&output_tracking);
}

void c_scene_vehicle_component_radar::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
}

void c_scene_vehicle_component_radar::get_required_ports(component_required_ports& out)
{
    out.add(input_electric, "Electric not connected");
    out.add(input_on_off, "Missing On/Off");
}

void c_scene_vehicle_component_radar::reset_state()
{
    m_sweep_angle = 0.0f;
    tracking.track_has_previous = false;
}

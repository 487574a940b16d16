#include "game/logic/nodes/composite/microprocessor_composite_channel.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/c_scene_vehicle_component_rx.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

// One tick of a radio: it draws its power (four times as much while it transmitted last
// tick, more for a longer reach) and publishes where it is, its channel and its switch for
// the world's radio exchange, which runs after every block's tick.

namespace
{

constexpr float base_demand = 0.0001f;
constexpr float transmit_factor = 4.0f;
// The range at which a radio draws its base demand.
constexpr float demand_range = 10000.0f;

} // namespace

void c_scene_vehicle_component_rx::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_rx::update(const vehicle_component_update_args& args)
{
    // A damaged radio draws nothing and its endpoint keeps the power of its last intact tick.
    if (damage == 0)
    {
        const float range = definition != nullptr ? definition->rx_range : 10.0f;
        const float amount = (transmit_last ? transmit_factor : 1.0f) * base_demand * range / demand_range;
        // The draw takes the supply level's share of the amount; a range of 0 asks nothing.
        electric_slot_draw(input_electric, amount);
        endpoint.power = input_electric.get_supply_factor(false);
    }

    endpoint.position = component_world_point_get(*this, args.physics_object, args.center_of_mass).position;
    const uint32_t flags = definition != nullptr ? definition->flags : 0;
    const float channel = (flags & definition_flag_transmit_only) != 0 ? output_channel.value : input_channel.value;
    endpoint.channel = microprocessor_channel_number(channel);
    transmit_last = input_transmit.value;
    endpoint.transmit = transmit_last ? 1 : 0;
}

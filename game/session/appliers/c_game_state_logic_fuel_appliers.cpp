/*
 * Settles a fuel trade with a vehicle's tank: the price comes off the career's currency and the
 * amount is added to one fluid, a negative amount being a sale. The lookups and range checks come
 * before the first change, so a refused event alters neither money nor fluid.
 */
#include "game/session/states/c_game_state_logic.h"

#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/body_fluid_tanks.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

void c_game_state_logic::apply_purchase_fuel_from_vehicle(uint32_t vehicle_id, uint32_t body_index,
                                                          uint32_t tank_index, float amount, int32_t price,
                                                          uint32_t fluid_type)
{
    // fluid_type indexes vol below, and a NaN amount would stay in the tank's contents.
    if (!std::isfinite(amount) || fluid_type >= fluid_volume::fluid_type_count)
        return;
    c_scene_vehicle_body* body = scene->vehicles.get_body(vehicle_id, body_index);
    if (body == nullptr)
        return;
    mm_queue<c_scene_vehicle_component_water*> tanks;
    body_collect_fluid_tanks(*body, tanks);
    // tank_index is a position in the list just collected, so its meaning depends on the order of
    // collection.
    if (tank_index >= tanks.size())
        return;
    if (!game_settings_get_game_mode_settings().infinite_money)
    {
        // Wide enough that no price can wrap the balance; held to what the balance can hold.
        const int64_t left = int64_t(scene->career.currency) - int64_t(price);
        scene->career.currency = int32_t(std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(),
                                                             std::numeric_limits<int32_t>::max()));
    }
    fluid_volume& contents = tanks.get(tank_index)->contained_volume;
    // A sale takes no more of the fluid than this copy of the tank holds.
    const float moved = std::max(amount, -contents.vol[fluid_type]);
    // Selling 50 with 30 in the tank moves -30 and leaves 0. The total changes by the same figure.
    contents.vol[fluid_type] += moved;
    contents.vol_total = std::max(0.0f, contents.vol_total + moved);
}

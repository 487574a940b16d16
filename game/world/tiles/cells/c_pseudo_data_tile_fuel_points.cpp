#include "engine/net/transport/c_network_message_sink.h"
#include "game/services/c_game_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/body_fluid_tanks.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container_base.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include <cmath>

namespace
{

// A parked vehicle links to a fuel point closer than this on the ground.
constexpr double fuel_point_link_reach = 100.0;
// The part of a point's rate moved each tick.
constexpr float fuel_point_tick_share = 0.1f;
// A fluid unit holds ten litres.
constexpr float fuel_point_litres_per_unit = 10.0f;

// The tank a station fills or drains: the largest of all the vehicle's bodies, the first
// of equals.
struct fuel_point_tank
{
    c_scene_vehicle_component_water* tank = nullptr;
    uint32_t body_index = 0;
    uint32_t tank_index = 0;
};

fuel_point_tank fuel_point_pick_tank(const c_scene_vehicle_group& vehicle)
{
    fuel_point_tank best;
    float best_capacity = 0.0f;
    mm_queue<c_scene_vehicle_component_water*> tanks;
    for (uint32_t b = 0; b < vehicle.bodies.size(); ++b)
    {
        tanks.clear();
        body_collect_fluid_tanks(*vehicle.bodies.get(b), tanks);
        for (uint32_t t = 0; t < tanks.size(); ++t)
        {
            const float capacity = tanks.get(t)->get_tank_capacity();
            if (best.tank == nullptr || capacity > best_capacity)
            {
                best = {tanks.get(t), b, t};
                best_capacity = capacity;
            }
        }
    }
    return best;
}

// Whole coins for the litres moved at the point's price (negative when the vehicle sold);
// what is left of a coin waits on the point for the next trade.
int32_t fuel_point_charge(tile_fuel_point& point, float delta)
{
    point.unpaid += delta * fuel_point_litres_per_unit * point.rate;
    const float whole = std::round(point.unpaid);
    point.unpaid -= whole;
    return int32_t(whole);
}

} // namespace

void c_pseudo_data_tile::link_fuel_points(tile_cell_world& world)
{
    if (world.vehicle_spawns == nullptr)
        return;
    const c_vehicle_spawn_list& spawns = *world.vehicle_spawns;
    for (tile_fuel_point& point : fuel_points)
    {
        // A linked vehicle that is gone never comes back under its id (ids are not reused):
        // the point looks for the one parked there now.
        if (point.linked_id != 0 && spawns.find(point.linked_id) == nullptr)
            point.linked_id = 0;
        if (point.linked_id != 0)
            continue;
        double nearest = fuel_point_link_reach * fuel_point_link_reach;
        for (const c_vehicle_spawn_record* record : spawns.records)
        {
            if (!record->is_static)
                continue;
            const mm_vec3_f64& at = math_mat4_f64_translation(record->transform);
            const double dx = at.x - point.position.x;
            const double dz = at.z - point.position.z;
            const double distance = dx * dx + dz * dz;
            if (distance < nearest)
            {
                nearest = distance;
                point.linked_id = record->id;
            }
        }
    }
}

void c_pseudo_data_tile::update_fuel_points(tile_cell_world& world)
{
    if (world.vehicles == nullptr || world.messages == nullptr)
        return;
    const bool charge = !game_settings_get_game_mode_settings().infinite_fuel;
    for (tile_fuel_point& point : fuel_points)
    {
        if (point.linked_id == 0 || point.fluid_type < 0 || point.fluid_type >= int32_t(fluid_volume::fluid_type_count))
            continue;
        const c_scene_vehicle_group* vehicle = world.vehicles->get_vehicle(point.linked_id);
        if (vehicle == nullptr || vehicle->bodies.empty())
            continue;
        const fuel_point_tank picked = fuel_point_pick_tank(*vehicle);
        if (picked.tank == nullptr)
            continue;
        const float amount = point.rate * fuel_point_tick_share;
        const fluid_volume& contents = picked.tank->contained_volume;
        float delta = 0.0f;
        if (point.fluid_is_sell)
        {
            // The station buys only the fluid it trades in, and only what the tank holds.
            if (contents.vol[point.fluid_type] > amount)
                delta = -amount;
        }
        else if (world.game_data != nullptr && world.game_data->currency > 0 &&
                 picked.tank->get_tank_capacity() - contents.vol_total > amount)
        {
            delta = amount;
        }
        if (delta == 0.0f)
            continue;
        const int32_t price = charge ? fuel_point_charge(point, delta) : 0;
        world.messages->push_purchase_fuel_from_vehicle(point.linked_id, picked.body_index, picked.tank_index, delta,
                                                        price, uint32_t(point.fluid_type), point.position);
    }
}

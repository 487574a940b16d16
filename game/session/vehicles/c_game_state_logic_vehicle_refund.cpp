#include "game/session/states/c_game_state_logic.h"

#include "game/services/game_rules/game_settings.h"
#include "game/session/vehicles/workbench_grid.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/components/weapon/ammo_kind_amount.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/components/weapon/e_projectile_damage.h"
#include "game/vehicle/components/weapon/weapon_class_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/vehicle/group/vehicle_fill_fraction.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{

constexpr uint32_t fluid_diesel = 1;
constexpr uint32_t fluid_jet_fuel = 2;
// A rocket launcher's round is worth this much money.
constexpr int64_t rocket_price = 50;
// The refined uranium of a hopper's pool (the kind a smelter makes from ore): what fuel
// rods burn, and so what the workbench stocks as uranium.
constexpr int32_t refined_uranium_kind = 11;

// A stored amount as the refund counts it: what a damaged or hand-edited file holds below
// zero or not as a number gives nothing back.
float litres(float amount)
{
    return std::isfinite(amount) && amount > 0.0f ? amount : 0.0f;
}

void add_count(uint32_t& stock, int64_t amount)
{
    if (amount > 0)
        stock = uint32_t(std::min<int64_t>(int64_t(stock) + amount, std::numeric_limits<uint32_t>::max()));
}

// The money a weapon's ammunition is worth; its rounds stay where they are.
int64_t ammunition_money(const c_scene_vehicle_component_weapon& weapon)
{
    switch (weapon.definition->weapon_type)
    {
    case weapon_type_ammo_box:
    {
        // A box counts its rounds by damage type, the slot index pricing each like a variant.
        int64_t money = 0;
        for (int32_t slot = 0; slot < projectile_damage_count; ++slot)
            money += int64_t(weapon.ammo_storage[slot]) * ammo_kind_get_amount(weapon.ammo_type, slot);
        return money;
    }
    case weapon_type_gun:
    case weapon_type_ammo_feed:
        return int64_t(weapon.ammo_loaded) * ammo_kind_get_amount(weapon.ammo_type, weapon.ammo_damage);
    case weapon_type_launcher:
        return int64_t(weapon.ammo_loaded) * rocket_price;
    default:
        return 0;
    }
}

// What one block gives back to the stock and as money.
void refund_block(c_scene_vehicle_component_dynamic_base& component, tile_inventory& stock, int64_t& money)
{
    const component_definition& definition = *component.definition;
    if (c_scene_vehicle_component_water* tank = component.as_water())
    {
        if (definition.water_component_type == c_scene_vehicle_component_water::water_tank)
        {
            fluid_volume& held = tank->contained_volume;
            stock.diesel += litres(held.vol[fluid_diesel]);
            stock.jet_fuel += litres(held.vol[fluid_jet_fuel]);
            held.vol[fluid_diesel] = 0.0f;
            held.vol[fluid_jet_fuel] = 0.0f;
            held.update_total();
        }
    }
    else if (c_scene_vehicle_component_steam* hopper = component.as_steam())
    {
        const int32_t kind = definition.steam_component_type;
        // Hoppers and ducts of one store share its pool: the first gives it all back.
        if ((kind == c_scene_vehicle_component_steam::steam_hopper ||
             kind == c_scene_vehicle_component_steam::steam_duct) &&
            hopper->coal_island != nullptr)
        {
            coal_network& pool = *hopper->coal_island;
            add_count(stock.coal, pool.get_count(0));
            add_count(stock.uranium, pool.get_count(refined_uranium_kind));
            pool.set_count(0, 0);
            pool.set_count(refined_uranium_kind, 0);
        }
    }
    else if (c_scene_vehicle_component_nuclear* rod = component.as_nuclear())
    {
        if (definition.nuclear_component_type == c_scene_vehicle_component_nuclear::kind_fuel_rod)
        {
            // A rod holds one unit of uranium per cell, as its first fill gave it.
            const float capacity = float(definition.voxels.size());
            add_count(stock.uranium, int64_t(std::ceil(capacity * vehicle_fill_fraction(rod->fuel_factor))));
        }
    }
    else if (c_scene_vehicle_component_weapon* weapon = component.as_weapon())
    {
        money += ammunition_money(*weapon);
    }
}

} // namespace

void c_game_state_logic::refund_vehicle(c_scene_vehicle_group& vehicle, const c_scene_object_edit_grid& grid)
{
    const bool infinite_money = game_settings_get_game_mode_settings().infinite_money;
    const mm_vec2_s32 cell = workbench_cell(grid);
    int64_t money = scene->career.currency;
    for (c_scene_vehicle_body* body : vehicle.bodies)
    {
        if (!infinite_money)
            for (const c_scene_vehicle_component_base* component : body->components)
            {
                const component_definition* definition = component->definition;
                if (definition != nullptr &&
                    (definition->flags & (component_definition::flag_static | component_definition::flag_deprecated)) == 0)
                    money += definition->get_primary().value;
            }
        tile_inventory& stock = scene->tile_layout.workbench_inventories.get_or_create(cell.x, cell.y);
        if (infinite_money)
            continue;
        for (c_vehicle_compartment* compartment : body->hull.compartments)
        {
            stock.diesel += litres(compartment->contents.vol[fluid_diesel]);
            stock.jet_fuel += litres(compartment->contents.vol[fluid_jet_fuel]);
            compartment->contents.clear();
            compartment->refresh_fill();
        }
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
            if (component->definition != nullptr)
                refund_block(*component, stock, money);
    }
    // The world's money is 32-bit: a refund past its top stops there.
    scene->career.currency = int32_t(std::min<int64_t>(money, std::numeric_limits<int32_t>::max()));
}

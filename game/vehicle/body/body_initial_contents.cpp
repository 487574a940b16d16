/*
 * Gives a body its starting contents: fluids for tanks and boilers, rounds for weapons, and one
 * temperature shared by its fluids and engine parts. The three body methods walk
 * dynamic_components and pick their parts through the as_ casts. Fluids are filled once per part,
 * guarded by a pending flag on the part. Ammunition is bought from game_data.currency in component
 * order, so when money runs short the earlier weapons are served first.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/services/c_game_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/engine/c_scene_vehicle_component_engine.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/vehicle/world/c_vehicle_world_weather.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/weapon/ammo_kind_amount.h"
#include "game/vehicle/components/modular_engine/c_scene_vehicle_component_modular_engine.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"

#include <algorithm>

namespace
{

constexpr uint32_t fluid_diesel = 1;
constexpr uint32_t fluid_jet_fuel = 2;
// The damage kind that is never loaded at spawn.
constexpr int32_t unloaded_damage = 5;
// Currency per round for weapons of type 6; types 3 and 5 take their price from
// ammo_kind_get_amount.
constexpr int32_t round_price = 50;

// Reads through the definition without a test, so callers must have ruled out a null one, as
// fill_initial_contents does.
float cell_count(const c_scene_vehicle_component_base& part)
{
    return float(part.definition->voxels.size());
}

// Fuels are never given away, and a kind beyond the ten amounts (from a file) adds nothing.
bool fills_with(uint32_t fluid_type)
{
    return fluid_type != fluid_diesel && fluid_type != fluid_jet_fuel && fluid_type < fluid_volume::fluid_type_count;
}

// Types 7, 8, 9 and 20 lose their pending flag here even when nothing was added, for example for a
// fuel or a type 7 tank without a compartment.
void fill_tank(c_scene_vehicle_component_water& tank)
{
    const uint32_t kind = tank.fluid_type;
    switch (tank.definition->water_component_type)
    {
    case 7:
        if (tank.compartment != nullptr && fills_with(kind))
        {
            fluid_volume& contents = tank.compartment->contents;
            const float capacity = tank.compartment->capacity();
            // The fill is a share of the free space, not of the capacity: with a capacity of 100,
            // 20 already inside and fluid_fill 0.5, this adds 40 and the compartment ends at 60, a
            // fill of 0.6. Tanks sharing a compartment thus cannot overfill it while fluid_fill
            // stays within 0 to 1.
            const float added = tank.fluid_fill * (capacity - contents.vol_total);
            contents.vol[kind] += added;
            contents.vol_total += added;
            tank.compartment->fill = capacity > 0.0f ? contents.vol_total / capacity : 0.0f;
        }
        break;
    case 8:
    case 20:
        if (fills_with(kind))
        {
            // 16 cells at a full fluid_fill give 16 * 0.015625 * 100 = 25; type 20 holds a hundred
            // times that, 2500.
            float added = cell_count(tank) * 0.015625f * 100.0f * tank.fluid_fill;
            if (tank.definition->water_component_type == 20)
                added *= 100.0f;
            tank.contained_volume.vol[kind] += added;
            tank.contained_volume.vol_total += added;
        }
        break;
    // This type ignores fluid_type and fluid_fill: it gets one unit of slot 0 per cell.
    case 9:
        tank.contained_volume.vol[0] = cell_count(tank);
        tank.contained_volume.vol_total += cell_count(tank);
        break;
    default:
        // Returns past the reset below, so a tank of another type stays pending.
        return;
    }
    tank.spawner_pending = 0;
}

void fill_boiler(c_scene_vehicle_component_steam& boiler)
{
    // Types 0 and 1 both get the secondary volume, one unit per cell, but the primary is filled
    // for type 0 alone. Other types return with their flag still set.
    const int32_t type = boiler.definition->steam_component_type;
    if (type != 0 && type != 1)
        return;
    const float cells = cell_count(boiler);
    if (type == 0)
    {
        // 20 cells at fluid_fill 0.5 give 20 * 0.1 * 0.5 = 1.
        const float water = cells * 0.1f * boiler.fluid_fill;
        boiler.primary.vol_total = water;
        boiler.primary.vol[0] = water;
    }
    boiler.secondary.vol[0] = cells;
    boiler.secondary.vol_total += cells;
    boiler.fluid_spawner_pending = false;
}

// The rounds money buys at a price: none when there is no money (a negative balance
// divided by the price would buy negative rounds and raise the balance).
int32_t affordable(int32_t wanted, int32_t currency, int32_t price)
{
    if (currency <= 0 || price <= 0)
        return 0;
    // The division rounds down, so the cost never exceeds the balance: 120 at a price of 50 buys 2
    // rounds and leaves 20. The price test above also keeps a zero out of the divisor.
    return std::min(wanted, currency / price);
}

} // namespace

// Compartments must be bound before this runs, because a type 7 tank pours into its compartment. A
// second call leaves parts already filled alone.
void c_scene_vehicle_body::fill_initial_contents()
{
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
    {
        if (component->definition == nullptr)
            continue;
        if (c_scene_vehicle_component_water* tank = component->as_water())
        {
            if (tank->spawner_pending != 0)
                fill_tank(*tank);
        }
        if (c_scene_vehicle_component_steam* boiler = component->as_steam())
        {
            if (boiler->fluid_spawner_pending)
                fill_boiler(*boiler);
        }
    }
}

void c_scene_vehicle_body::load_initial_ammunition(uint32_t* shot_counters, c_game_data& game_data, bool fill,
                                                   bool pay)
{
    const bool infinite_money = game_settings_get_game_mode_settings().infinite_money;
    // When this is false, types 5 and 6 load without charge, but type 3 still needs a balance that
    // covers its price unless money is infinite.
    const bool paying = fill && pay && !infinite_money;
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
    {
        c_scene_vehicle_component_weapon* weapon = component->as_weapon();
        if (weapon == nullptr || weapon->definition == nullptr)
            continue;
        const component_definition& definition = *weapon->definition;
        const int32_t type = definition.weapon_type;
        // Capped before the cast so that a huge unsigned capacity cannot turn into a negative
        // number of rounds.
        const int32_t capacity = int32_t(std::min<uint32_t>(definition.weapon_ammo_capacity, INT32_MAX));
        if (type == 2 || type == 6)
            weapon->shot_counters = shot_counters;
        if (type == 3 && definition.weapon_class > 3 && weapon->property_ammo_damage != unloaded_damage)
        {
            // A price of zero or less empties the weapon even with infinite money. A price above
            // the balance leaves ammo_loaded as it was.
            const int32_t price = ammo_kind_get_amount(weapon->ammo_type, weapon->property_ammo_damage);
            if (price <= 0)
                weapon->ammo_loaded = 0;
            else if (infinite_money)
                weapon->ammo_loaded = 1;
            else if (game_data.currency >= price)
            {
                if (paying)
                    game_data.currency -= price;
                weapon->ammo_loaded = 1;
            }
        }
        if (type == 6)
        {
            int32_t rounds = capacity;
            if (paying)
            {
                // With a capacity of 200 and a balance of 1030, 20 rounds are bought for 1000 and
                // 30 remains.
                rounds = affordable(rounds, game_data.currency, round_price);
                game_data.currency -= round_price * rounds;
            }
            weapon->ammo_loaded = uint32_t(rounds);
        }
        if (type == 5 && weapon->property_ammo_damage != unloaded_damage)
        {
            const int32_t slot = weapon->property_ammo_damage;
            // A damage kind from a file beyond the weapon's slots loads (and costs) nothing.
            if (slot < 0 || uint32_t(slot) >= uint32_t(projectile_damage_count))
                continue;
            // The share is taken before paying, so the rounds charged for are the rounds loaded. A
            // capacity of 25 becomes 12 for ammo type 8 and 5 for type 9.
            int32_t rounds = capacity;
            if (weapon->property_ammo_type == 8)
                rounds /= 2;
            else if (weapon->property_ammo_type == 9)
                rounds /= 5;
            if (paying)
            {
                const int32_t price = ammo_kind_get_amount(weapon->property_ammo_type, weapon->property_ammo_damage);
                rounds = affordable(rounds, game_data.currency, price);
                game_data.currency -= price * rounds;
            }
            weapon->ammo_storage[slot] = uint32_t(rounds);
        }
    }
}

void c_scene_vehicle_body::set_entry_temperatures(const c_vehicle_world_ocean& ocean,
                                                  const c_vehicle_world_weather& weather,
                                                  const mm_mat4_f64& vehicle_transform, bool enabled)
{
    if (!enabled)
        return;
    const mm_vec3& local = math_mat4_translation(local_transform);
    const mm_vec3_f64 p = math_mat4_f64_transform_point(vehicle_transform, {local.x, local.y, local.z});
    const double surface = ocean.get_surface_height({p.x, p.y + 0.25, p.z});
    float w0 = 0.0f;
    float w1 = 0.0f;
    weather.sample_noise_field(p.x, p.z, w0, w1);
    const double air = weather.get_air_temperature(p);

    const double c = 1.0 - w0;
    const double k = 8.0 - 5.0 * w1;
    // The first terms blend from 1 - 4 * w1 at w0 = 0 to k at w0 = 1, which is 1 to 8 when w1 is
    // 0. Below height zero the last term adds up to 1.5 per 1000 units at w0 = 0 and takes off as
    // much at w0 = 1.
    const double water = (1.0 - 4.0 * w1 - k) * c + k + (std::min(0.0, p.y) / -1000.0) * 3.0 * (c - 0.5);
    // Runs from 0 at 0.25 above the surface to 1 at 23.75 below it; 11.75 below gives 0.5, an even
    // mix of air and water temperature.
    const double depth = std::clamp(((p.y + 11.75 - surface) - 12.0) / -24.0, 0.0, 1.0);
    const float temperature = float((water - air) * depth + air);

    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
    {
        if (c_scene_vehicle_component_water* tank = component->as_water())
        {
            tank->contained_volume.temp = temperature;
            tank->contained_volume_secondary.temp = temperature;
            if (tank->compartment != nullptr)
                tank->compartment->contents.temp = temperature;
        }
        if (c_scene_vehicle_component_steam* boiler = component->as_steam())
        {
            boiler->primary.temp = temperature;
            boiler->secondary.temp = temperature;
        }
        if (c_scene_vehicle_component_nuclear* reactor = component->as_nuclear())
        {
            if (reactor->compartment != nullptr)
                reactor->compartment->contents.temp = temperature;
        }
        if (c_scene_vehicle_component_modular_engine* part = component->as_modular_engine())
            part->temperature = temperature;
        if (c_scene_vehicle_component_engine* engine = component->as_engine())
            engine->coolant.temp = temperature;
    }
}

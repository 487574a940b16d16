/*
 * Runs heat and phase change between two mixtures: `secondary` holds the fluid passing between
 * ports 0 and 1, `primary` the water and steam. Each tick lets fluid through `secondary`, fills
 * `primary` at port 2, exchanges heat, changes phase and then empties at port 3, so what entered
 * this tick can be converted before the outlet runs. Damage is turned into an integrity at the
 * start of the tick, and a lower integrity slows the heat exchange. Both blocks end by drifting
 * toward the ambient temperature.
 */
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"

#include "engine/foundation/math/mm_scalar.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/steam/steam_flow.h"
#include "game/vehicle/components/water/water_shared_rules.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/fluids/e_fluid_type.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/component_burst.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

// The two heat exchangers: a boiler turns the water of its primary mixture into steam with
// the heat of the fluid passing through it, and bursts when the steam is held too long; a
// condenser turns steam back into fresh water.

namespace
{

// Compared with steam * 2.5 / capacity, so it is passed once steam exceeds four times the
// capacity: 24 voxels give a capacity of 2.4 and a limit of 9.6 steam.
constexpr float overpressure_limit = 10.0f;
// Counted in ticks spent above the limit; ticks below it leave the counter where it stands.
constexpr uint32_t overpressure_period = 300;
constexpr uint32_t burst_damage = 10;
constexpr float burst_noise_radius = 200.0f;
constexpr uint32_t leak_effect = 26;
// Both mixtures of an exchanger drift toward the surroundings by this share a tick.
constexpr float ambient_follow = 0.0001f;

// Fresh water, diesel, jet fuel, oil and sea water; 0 for an empty mixture.
float liquid_content(const fluid_volume& mixture)
{
    // Written as a negated comparison so that a NaN total also counts as empty.
    if (!(mixture.vol_total > 0.0f))
        return 0.0f;
    return mixture.vol[fluid_type_fresh_water] + mixture.vol[fluid_type_diesel] + mixture.vol[fluid_type_jet_fuel] +
           mixture.vol[fluid_type_oil] + mixture.vol[fluid_type_sea_water];
}

// Each damage point takes a tenth: damage 3 gives 0.7, and 10 or more gives 0.
float integrity_of(uint32_t damage)
{
    return 1.0f - math_clamp_or_low(0.1f * float(damage), 0.0f, 1.0f);
}

} // namespace

void c_scene_vehicle_component_steam::update_passage(const component_world_point& at, float integrity)
{
    if (!fluid_ports[0].is_connected() || !fluid_ports[1].is_connected())
        return;
    water_chamber_pass(fluid_ports[0], fluid_ports[1], at.position, get_voxel_count(), secondary,
                       water_chamber_exchanger, integrity);
}

// Each side moves by the other side's share of the liquid, so the heat gained equals the heat
// lost. With 1 unit at 20 degrees in `primary`, 3 units at 100 in `secondary` and full integrity,
// `primary` rises by 6 and `secondary` falls by 2. Steam is not counted in the weights.
void c_scene_vehicle_component_steam::exchange_heat(float integrity)
{
    const float lp = liquid_content(primary);
    const float ls = liquid_content(secondary);
    const float total = lp + ls;
    if (!(total > 0.001f))
        return;
    const float k = 0.1f * integrity;
    // Both temperatures are copied first; otherwise the second line would work from an already
    // changed `primary`.
    const float tp = primary.temp;
    const float ts = secondary.temp;
    primary.temp = tp + ls * k / total * (ts - tp);
    secondary.temp = ts + lp * k / total * (tp - ts);
}

// One unit of water makes 100 units of steam, hence the 0.01 factors. The rate follows the
// distance from 100 degrees: at 150, at most 0.05 steam is made from 0.0005 water. Boiling costs
// temperature and condensing gives it back.
void c_scene_vehicle_component_steam::change_phase(float capacity)
{
    float* vol = primary.vol;
    float& water = vol[fluid_type_fresh_water];
    float& sea = vol[fluid_type_sea_water];
    float& steam = vol[fluid_type_steam];
    // The total is not recomputed here; an empty total (a state file may hold one) leaves
    // the temperature alone instead of making it infinite.
    const float volume_total = primary.vol_total;
    const float t = primary.temp;
    if (t >= 100.0f && (water > 0.0f || sea > 0.0f))
    {
        const float liquid = water + sea;
        // The last term reaches 0 only when steam is ten times the capacity, a pressure of 25, so
        // boiling alone can carry a boiler past its limit of 10.
        const float boiled = std::min({liquid, 0.001f * (t - 100.0f), capacity - 0.1f * steam});
        steam += boiled;
        const float used = boiled * 0.01f;
        // Both waters shrink in proportion to their amounts. Condensing returns fresh water only,
        // so sea water that boils comes back fresh.
        const float fresh_share = water / liquid;
        const float sea_share = sea / liquid;
        water -= used * fresh_share;
        sea -= used * sea_share;
        if (volume_total > 0.0f)
            primary.temp -= boiled / volume_total * 0.01f;
    }
    else if (t < 100.0f && steam > 0.0f)
    {
        const float condensed = std::min({0.1f * steam, 0.001f * (100.0f - t), capacity - water - sea});
        water += condensed * 0.01f;
        steam -= condensed;
        if (volume_total > 0.0f)
            primary.temp += condensed / volume_total * 0.01f;
    }
}

// `pressure` is measured before this tick's intake and boiling, and the same value drives both the
// burst check and the steam outlet at the end.
void c_scene_vehicle_component_steam::update_boiler(const vehicle_component_update_args& args,
                                                    const component_world_point& at)
{
    const float voxels = get_voxel_count();
    const float capacity = 0.1f * voxels;
    const float integrity = integrity_of(damage);
    const float leak = 1.0f - integrity;

    number_outputs[0].value = liquid_content(primary) * 10.0f;
    number_outputs[1].value = primary.temp;
    update_passage(at, integrity);

    const float pressure = capacity > 0.0f ? primary.vol[fluid_type_steam] * 2.5f / capacity : 0.0f;
    number_outputs[2].value = pressure;

    if (pressure > overpressure_limit && game_settings_get_game_mode_settings().engine_overheating &&
        game_settings_get_difficulty_settings().vehicle_damage)
    {
        // The counter is 0 on the first tick above the limit, so damage comes at once and then
        // again after every 300 such ticks.
        if (overpressure_counter == 0)
        {
            uint32_t level = damage + 1;
            // An undamaged boiler jumps straight to the burst level with its effect and noise; one
            // already damaged gains a single point. Either is capped at `max_damage`. `integrity`
            // and `leak` were computed earlier, so the new damage counts from the next tick.
            if (damage == 0)
            {
                level = burst_damage;
                const vehicle_world* world = args.world;
                component_burst(world != nullptr ? world->particles : nullptr, audio_manager, burst_sound,
                                at.position, at.velocity, std::pow(voxels / 24.0f, 0.6f), at.position);
                if (world != nullptr && world->sources != nullptr)
                    world->sources->add_noise_point(burst_noise_radius, at.position);
            }
            set_damage(std::min(level, max_damage));
        }
        overpressure_counter = (overpressure_counter + 1) % overpressure_period;
    }

    // Room is measured against fresh water alone, so held steam does not block the refill. A
    // negative room is raised to 0 by `steam_exchange`.
    steam_exchange(fluid_ports[2], at, capacity - primary.vol[fluid_type_fresh_water], primary, 0.0f, 1.0f,
                   steam_flow_into_block, 1u << fluid_type_fresh_water);
    exchange_heat(integrity);
    change_phase(capacity);

    if (leak > 0.0f)
    {
        float& steam = primary.vol[fluid_type_steam];
        // At full damage a tenth of the steam escapes each tick, at damage 5 a twentieth.
        const float lost = 0.1f * leak * steam;
        steam -= lost;
        primary.update_total();
        c_vehicle_world_particles* particles = args.world != nullptr ? args.world->particles : nullptr;
        c_vehicle_world_emitter* emitter = effect_emitter.get();
        // A live emitter of the same effect is reused; a new one is made only when it is missing,
        // dead or showing another effect.
        if (particles != nullptr && (emitter == nullptr || !emitter->alive || emitter->effect_index != leak_effect))
        {
            effect_emitter = particles->create_emitter(at.velocity, leak_effect);
            emitter = effect_emitter.get();
        }
        if (emitter != nullptr)
        {
            const mm_vec3_s32 signs =
                definition != nullptr ? definition->get_mirror_signs() : mm_vec3_s32{1, 1, 1};
            const mm_vec3 axes[3] = {at.to_world({float(signs.x), 0.0f, 0.0f}),
                                     at.to_world({0.0f, float(signs.y), 0.0f}),
                                     at.to_world({0.0f, 0.0f, float(signs.z)})};
            // The start point lies a sixtieth of the velocity behind the block: at 30 along x, 0.5
            // back.
            const mm_vec3_f64 from{at.position.x - at.velocity.x / 60.0, at.position.y - at.velocity.y / 60.0,
                                   at.position.z - at.velocity.z / 60.0};
            emitter->emit(from, at.velocity, {0.25f, 0.25f, 0.25f}, 0.1f * lost, 0.1f * lost, axes, 1.0f);
        }
    }

    steam_exchange(fluid_ports[3], at, capacity - primary.vol[fluid_type_fresh_water], primary, pressure, 1.0f,
                   steam_flow_out_of_block, 1u << fluid_type_steam);
    step_ambient(args, at);
    // Needs `step_ambient` first, so that the value is this tick's. At 120 degrees in surroundings
    // of 20, the loss is 0.01 a tick.
    primary.temp += (ambient_temperature.get() - primary.temp) * ambient_follow;
    secondary.temp += (ambient_temperature.get() - secondary.temp) * ambient_follow;
}

void c_scene_vehicle_component_steam::update_condenser(const vehicle_component_update_args& args,
                                                       const component_world_point& at)
{
    const float capacity = 0.1f * get_voxel_count();
    const float integrity = integrity_of(damage);

    number_outputs[0].value = liquid_content(primary) * 10.0f;
    number_outputs[1].value = primary.temp;
    update_passage(at, integrity);

    const mm_vec3_f64& p = at.position;
    // Both pressures are read before any fluid moves, then crossed over: the inlet works against
    // the outlet's pressure and the outlet against the inlet's. Reading the second one later would
    // let the first exchange influence it.
    const float pressure_in = fluid_ports[2].get_pressure(p.x, p.y, p.z);
    const float pressure_out = fluid_ports[3].get_pressure(p.x, p.y, p.z);
    // Unlike the boiler, room here is what the whole mixture leaves free, so water that cannot
    // drain holds back new steam.
    steam_exchange(fluid_ports[2], at, capacity - primary.vol_total, primary, pressure_out, 1.0f,
                   steam_flow_into_block, 1u << fluid_type_steam);
    exchange_heat(integrity);
    change_phase(capacity);
    steam_exchange(fluid_ports[3], at, capacity - primary.vol_total, primary, pressure_in, 1.0f,
                   steam_flow_out_of_block, 1u << fluid_type_fresh_water);
    step_ambient(args, at);
    primary.temp += (ambient_temperature.get() - primary.temp) * ambient_follow;
    secondary.temp += (ambient_temperature.get() - secondary.temp) * ambient_follow;
}

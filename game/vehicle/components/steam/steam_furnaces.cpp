/*
 * Raises one `temperature` by burning fuel or drawing charge, then spreads it to the water jacket,
 * a heat volume and the surroundings. `update_furnace` runs the shared steps and calls one step
 * per kind in the middle, which adds heat, writes the outputs and reports whether the furnace
 * counts as burning. The fuel-burning kinds also adjust `cooling` through a reference, so they
 * must run before the heat loss is applied. `ignition_counter` and `temperature` together decide
 * whether they stay lit.
 */
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"

#include "engine/foundation/math/mm_noise.h"
#include "engine/foundation/math/mm_scalar.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/steam/steam_flow.h"
#include "game/vehicle/framework/fluids/e_fluid_type.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/vehicle/world/c_vehicle_world_clock.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>

// The three furnaces: each heats a water jacket (the primary mixture) between fluid ports 0
// and 1 and the world around it; a coal furnace burns coal from its pool, a diesel furnace
// diesel from its tank (the secondary mixture), both with air at port 2 and exhaust out at
// port 3, and an electric furnace draws charge.

namespace
{

// Above this a coal furnace keeps burning without the switch; diesel has its own, higher
// threshold.
constexpr float burning_temperature = 150.0f;
constexpr float diesel_lit_temperature = 210.0f;
constexpr float warm_threshold = 100.0f;
constexpr float heat_volume_radius = 5.0f;
constexpr float ignition_diesel = 0.0005f;
constexpr float diesel_burn_most = 0.001f;
constexpr float electric_request = 1.5f;

} // namespace

// Returns an amount of fuel, not a fraction, cut once for missing air and again for exhaust that
// could not leave. For 0.001 fuel at ratio 2, getting half the 0.002 air burns 0.0005; if half of
// that exhaust leaves, the result is 0.00025. With port 2 or port 3 unconnected it is 0.
float c_scene_vehicle_component_steam::burn_with_air(const component_world_point& at, float fuel, float air_ratio)
{
    // The share of `fuel` burnt: air drawn at port 2 and exhaust pushed out at port 3; the
    // air taken is discarded.
    const float air_wanted = air_ratio * fuel;
    // Also keeps the division below from running on 0 or NaN.
    if (!(air_wanted > 0.0f))
        return 0.0f;
    fluid_volume taken;
    taken.init();
    const float air_moved =
        steam_exchange(fluid_ports[2], at, air_wanted, taken, -10.0f, 1.0f, steam_flow_into_block, all_fluids_mask);
    const float share = air_moved / air_wanted;
    const float burnt = share * fuel;
    const float exhaust = air_ratio * burnt;
    // The volume is reused: clearing it drops the air before it is filled with exhaust at furnace
    // temperature.
    taken.init();
    taken.temp = temperature;
    taken.vol[fluid_type_exhaust] = exhaust;
    taken.update_total();
    float expelled = 0.0f;
    if (exhaust > 0.0f)
    {
        const float exhaust_moved = steam_exchange(fluid_ports[3], at, exhaust, taken, 10.0f, 1.0f,
                                                   steam_flow_out_of_block, all_fluids_mask);
        // `steam_exchange` counts flow out of the network as positive, so exhaust leaving the
        // block comes back negative.
        if (exhaust_moved < 0.0f)
            expelled = -exhaust_moved / exhaust;
    }
    return expelled * burnt;
}

// Damage feeds `cooling`, from 0 when intact to 1 at ten points, and the per-kind step may change
// it before it sets the heat loss.
void c_scene_vehicle_component_steam::update_furnace(const vehicle_component_update_args& args,
                                                     const component_world_point& at, int32_t kind)
{
    const game_settings::game_mode& mode = game_settings_get_game_mode_settings();
    float cooling = math_clamp_or_low(0.1f * float(damage), 0.0f, 1.0f);

    // Fire is only ever set here, so falling damage does not put it out in this step.
    if (!fire && mode.engine_overheating && game_settings_get_difficulty_settings().vehicle_damage && damage >= 2)
        fire = true;

    // The jacket: the hotter the furnace, the more it pushes fluid from port 0 toward port 1.
    if (fluid_ports[0].is_connected() && fluid_ports[1].is_connected())
    {
        const float capacity = 0.1f * get_voxel_count();
        // Zero up to 50 degrees and full at 150; at 100 it is 5.
        const float head = std::min(10.0f, std::max(0.0f, (temperature - 50.0f) / 10.0f));
        const mm_vec3_f64& p = at.position;
        const float a = head + 0.9f * fluid_ports[0].get_pressure(p.x, p.y, p.z);
        const float b = 0.9f * fluid_ports[1].get_pressure(p.x, p.y, p.z) - head;
        // Without a pressure difference a warm furnace pumps from port 0 to port 1. The direction
        // turns when 0.9 times port 1's excess pressure reaches twice the head, about 11.1 at 100
        // degrees.
        const bool forward = a > b;
        c_vehicle_fluid_slot& first = forward ? fluid_ports[0] : fluid_ports[1];
        c_vehicle_fluid_slot& second = forward ? fluid_ports[1] : fluid_ports[0];
        // The first port is given the lower of the two pressures, the second the higher at half
        // the rate. Room is worked out again for the second call because the first has changed the
        // mixture.
        steam_exchange(first, at, capacity - primary.vol_total, primary, forward ? b : a, 1.0f, steam_flow_both,
                       all_fluids_mask);
        steam_exchange(second, at, capacity - primary.vol_total, primary, forward ? a : b, 0.5f, steam_flow_both,
                       all_fluids_mask);
    }

    // Heating slows from 200 degrees and stops at 600.
    const float limiter = math_clamp_or_low((600.0f - temperature) / 400.0f, 0.0f, 1.0f);
    bool burning = false;
    if (kind == steam_coal_furnace)
        burning = update_coal_furnace(at, limiter, cooling);
    else if (kind == steam_electric_furnace)
        burning = update_electric_furnace(limiter);
    else
        burning = update_diesel_furnace(at, limiter, cooling);

    // Rises from 0 at 100 degrees to 1 at 250, and also serves as the sound's volume.
    const float heat = math_clamp_or_low((temperature - warm_threshold) / 150.0f, 0.0f, 1.0f);
    const vehicle_world* world = args.world;
    // A missing heat volume is requested on one tick and first filled on a later one.
    if (c_heat_volume* volume = heat_volume.get())
    {
        if (temperature > warm_threshold)
        {
            volume->heat = heat;
            volume->temperature = 0.25f * temperature;
            volume->set_sphere(at.position, heat_volume_radius);
            const uint32_t tick = world != nullptr && world->clock != nullptr ? world->clock->get_tick_total() : 0;
            fire_flicker = 0.75f + 0.0625f * math_gradient_noise_2d({4, 4}, float(tick), 1.0f);
        }
    }
    else if (world != nullptr && world->sources != nullptr)
        heat_volume = world->sources->add_heat_volume();

    if (sounds != nullptr && sounds->loops[0].definition != nullptr)
        drive_sound(args, 0, burning, at, heat, 1.0f, false);

    step_ambient(args, at);
    // Intact, the furnace loses 0.1% of its gap to the surroundings a tick; with `cooling` at 1 it
    // loses 1%. At 220 degrees in surroundings of 20 that is 0.2 against 2.
    temperature += (0.001f + 0.009f * cooling) * (ambient_temperature.get() - temperature);
    const float jacket = primary.vol_total;
    if (jacket > 0.1f)
    {
        // The furnace counts as 400 units of fluid, so heat is conserved. With a jacket of 100 at
        // 20 degrees and a furnace at 220, the furnace drops 0.4 and the jacket gains 1.6. Both
        // old values are copied because each line needs them unchanged.
        const float t = temperature;
        const float tp = primary.temp;
        temperature = t + jacket / (jacket + 400.0f) * 0.01f * (tp - t);
        primary.temp = tp + (t - tp) * 400.0f / (jacket + 400.0f) * 0.01f;
    }
}

// A whole coal becomes 1.0 of `coal_life`, which is then used up in small amounts. Infinite fuel
// skips the pool count, the air and the exhaust.
bool c_scene_vehicle_component_steam::update_coal_furnace(const component_world_point& at, float limiter,
                                                          float& cooling)
{
    const bool infinite = game_settings_get_game_mode_settings().infinite_fuel;
    coal_network* pool = coal_island;
    const int32_t coal = pool != nullptr ? pool->get_count(0) : 0;
    fill_fraction = pool != nullptr && pool->capacity > 0 ? float(coal) / float(pool->capacity) : 0.0f;
    number_outputs[0].value = float(coal);
    number_outputs[1].value = temperature;

    // One coal takes from the pool.
    auto take_coal = [pool]() {
        if (pool == nullptr || pool->get_count(0) < 1)
            return false;
        pool->set_count(0, pool->get_count(0) - 1);
        return true;
    };

    // `take_coal` stands last so that a coal is spent only when the switch is on and nothing is
    // lit yet.
    if (switch_input.value && ignition_counter == 0 && (infinite || take_coal()))
        ignition_counter = ignited_count;
    if (infinite)
        fill_fraction = 1.0f;

    bool burning = ignition_counter != 0 || temperature > burning_temperature;
    // The lighting coal is not added to `coal_life`, so a cold start can take two coals in one
    // tick. Even infinite fuel needs a pool here.
    if (coal_life <= 0.0f && burning && pool != nullptr && (infinite || take_coal()))
        coal_life += 1.0f;

    if (coal_life > 0.0f && burning)
    {
        // At 100 voxels and full limiter this is 0.002 a tick: one coal lasts 500 ticks and gives
        // 0.4 degrees in each, 200 in all before losses.
        const float demand = limiter * 2e-5f * get_voxel_count();
        float used = demand;
        if (!infinite)
        {
            used = burn_with_air(at, demand, 20.0f);
            coal_life -= used;
        }
        temperature += used * 200.0f;
    }
    // Coal furnaces feel only 70% of the extra cooling from damage.
    cooling *= 0.7f;
    // Checked again because the heat just added may have crossed the threshold.
    burning = ignition_counter != 0 || temperature > burning_temperature;
    return burning;
}

// Returns the switch state, not whether charge arrived, so the loop sound follows the switch. At
// 27 voxels with full power and limiter, it gains 0.27 degrees a tick.
bool c_scene_vehicle_component_steam::update_electric_furnace(float limiter)
{
    const bool on = switch_input.value;
    if (on)
    {
        // What share of 1.5 the network gave; nothing gained without a network or charge.
        const float power = electric_slot_draw(electric_port, electric_request);
        if (power > 0.0f)
            temperature += power * limiter * 0.01f * get_voxel_count();
    }
    number_outputs[0].value = temperature;
    return on;
}

// The tank is `secondary`, refilled at port 4 up to a tenth of the voxel count. Its total is
// recomputed after each change to `diesel`, since the next refill measures room by it. When not
// burning, `cooling` is raised to at least 0.3, a loss of 0.37% of the gap a tick.
bool c_scene_vehicle_component_steam::update_diesel_furnace(const component_world_point& at, float limiter,
                                                            float& cooling)
{
    const bool infinite = game_settings_get_game_mode_settings().infinite_fuel;
    float& diesel = secondary.vol[fluid_type_diesel];
    if (fluid_ports[4].is_connected())
    {
        steam_exchange(fluid_ports[4], at, 0.1f * get_voxel_count() - secondary.vol_total, secondary, -10.0f, 1.0f,
                       steam_flow_into_block, 1u << fluid_type_diesel);
        secondary.update_total();
    }
    if (switch_input.value && ignition_counter == 0)
    {
        if (infinite)
            ignition_counter = ignited_count;
        else if (diesel > ignition_diesel)
        {
            diesel -= ignition_diesel;
            secondary.update_total();
            ignition_counter = ignited_count;
        }
    }
    float fuel = std::min(diesel, diesel_burn_most);
    const bool has_fuel = infinite || fuel > 0.0f;
    // Above the threshold the switch no longer matters: a hot furnace burns on until it cools or
    // runs dry.
    const bool lit = ignition_counter != 0 || temperature > diesel_lit_temperature;
    if (lit && has_fuel)
    {
        if (!infinite)
        {
            // Only what really burnt is taken from the tank, so blocked air or exhaust saves the
            // fuel too.
            const float used = burn_with_air(at, fuel, 2.0f);
            diesel -= used;
            secondary.update_total();
            fuel = used;
        }
        // A full 0.001 of fuel adds 0.6 degrees a tick before the limiter.
        temperature += limiter * fuel * 2000.0f * 0.3f;
    }
    else
        cooling = std::min(1.0f, std::max(cooling, 0.3f));
    number_outputs[0].value = diesel * 10.0f;
    number_outputs[1].value = temperature;
    return lit && has_fuel;
}

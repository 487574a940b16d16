// One simulation tick (1/60 s) of the combustion engine block.

#include "engine/audio/c_audio_positional_manager.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/engine/c_scene_vehicle_component_engine.h"
#include "game/vehicle/world/c_vehicle_world_clock.h"
#include "game/vehicle/world/c_vehicle_world_environment.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/component_burst.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float two_pi = 6.2831855f;
constexpr uint32_t all_kinds = 0xFFFFFFFFu;
constexpr uint32_t kind_diesel = 1;
constexpr uint32_t kind_air = 3;
constexpr uint32_t kind_exhaust = 4;

// Draws up to `limit` out of the port's network into nothing and answers the share of
// `demand` that came as `kind`.
float draw_ratio(c_vehicle_fluid_slot& port, const mm_vec3_f64& at, float limit, float demand, uint32_t kind)
{
    fluid_volume outside;
    outside.init();
    fluid_volume moved;
    moved.init();
    port.flow_to_environment(at.x, at.y, at.z, limit, outside, -10.0f, 1.0f, true, false, all_kinds, moved);
    // Positive amounts left the network. Other kinds drawn along are gone too but don't count:
    // with a demand of 2, a draw of 0.8 diesel and 0.2 of something else answers 0.4. The demand
    // must be above zero, which both callers check.
    return moved.vol[kind] > 0.0f ? moved.vol[kind] / demand : 0.0f;
}

// Exhaust of `amount` at `temperature`, to be pushed into a port's network.
fluid_volume exhaust_charge(float amount, float temperature)
{
    fluid_volume exhaust;
    exhaust.init();
    exhaust.vol[kind_exhaust] = amount;
    exhaust.vol_total = amount;
    exhaust.temp = temperature;
    return exhaust;
}

float liquid_fraction(const fluid_volume& volume)
{
    if (!(volume.vol_total > 0.0f))
        return 0.0f;
    return volume.liquid_total() / volume.vol_total;
}

} // namespace

// The order matters: fluids and heat work with the speed the last tick left in rps, and only
// afterwards do starter, combustion, drag and the torque network change it.
void c_scene_vehicle_component_engine::update(const vehicle_component_update_args& args)
{
    const game_settings::game_mode& mode = game_settings_get_game_mode_settings();
    const bool damage_on = game_settings_get_difficulty_settings().vehicle_damage;
    const bool overheating = mode.engine_overheating && damage_on;
    const float max_force = definition != nullptr ? definition->engine_max_force : 0.0f;
    const float electric_magnitude = definition != nullptr ? definition->electric_magnitude : 0.0f;
    const component_world_point point = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    const mm_vec3_f64& at = point.position;
    const vehicle_world* world = args.world;

    // Switch and moving part.
    is_on = on_off_input.value ? 1 : 0;
    crank_angle += rps;
    if (crank_angle > two_pi)
        crank_angle -= two_pi;
    else if (crank_angle < -two_pi)
        crank_angle += two_pi;

    // Throttle, governor, starter request and electromagnetic pulses.
    const float limit = rps_limit * (damage != 0 ? 1.25f : 1.0f);
    throttle = throttle_input.value;
    if (rps > limit)
        throttle = 0.0f;
    // Negative input counts as none. Past this line throttle can only be lowered, so each limit
    // still holds after the later ones.
    throttle = std::clamp(throttle, 0.0f, 1.0f);
    is_starting = is_on;
    startup = 0;
    // Scales fuel and air demand by speed: 14 at rest, 1 at 5 rps, lowest at about 0.64 near 7.5
    // rps, and 3.5 at 20.
    const float y = 1.0f / (rps * 0.03f + 0.05f) + rps * 0.4f - 6.0f;
    const uint32_t emp = electric_port.emp;
    // Above emp_blackout the throttle is always cut. Otherwise the remainder must reach 5, which
    // takes a value over 100: 100 % 6 is 4 and keeps the throttle, 101 % 6 is 5 and cuts it.
    if (emp != 0 && (emp > c_vehicle_electric_slot::emp_blackout || emp % (emp / 20 + 1) >= 5))
        throttle = 0.0f;

    // Fuel, air and exhaust each limit the throttle to the share their network allows.
    if (!mode.infinite_fuel)
    {
        const float force = max_force * max_force_scale;
        float demand = force / 20000.0f * (rps * 2e-5f * y);
        // A draw met in full gives back the throttle itself, since the limit is throttle times
        // demand; at 0.8 throttle, diesel for half the demand leaves 0.5. At rest the demand is
        // zero and so is q, so the starter has to turn the shaft first.
        float q = demand > 0.0f ? draw_ratio(fuel_port, at, throttle * demand, demand, kind_diesel) : 0.0f;
        throttle = std::min(throttle, q);

        demand = force / 20000.0f * (rps * 2.5e-4f * y);
        // Air demand is 12.5 times the fuel demand and is asked for at the throttle fuel has
        // already cut, so a lack of fuel also spares air.
        q = demand > 0.0f ? draw_ratio(air_port, at, throttle * demand, demand, kind_air) : 0.0f;
        throttle = std::min(throttle, q);

        const float exhaust = force * (rps * 2e-8f);
        q = 0.0f;
        if (exhaust > 0.0f)
        {
            const float amount = throttle * exhaust;
            const float exhaust_temperature = temp * (damage != 0 ? 3.0f : 1.0f);
            // Both ports are offered the full amount and their shares add up, so one open port is
            // enough. Negative amounts went into the network: at 0.6 throttle, half into each port
            // gives 0.3 + 0.3, and two blocked ports give 0.
            fluid_volume outside_1 = exhaust_charge(amount, exhaust_temperature);
            fluid_volume outside_2 = exhaust_charge(amount, exhaust_temperature);
            fluid_volume moved_1, moved_2;
            moved_1.init();
            moved_2.init();
            exhaust_port_1.flow_to_environment(at.x, at.y, at.z, amount, outside_1, 10.0f, 1.0f, false, true,
                                               all_kinds, moved_1);
            exhaust_port_2.flow_to_environment(at.x, at.y, at.z, amount, outside_2, 10.0f, 1.0f, false, true,
                                               all_kinds, moved_2);
            if (moved_1.vol[kind_exhaust] < 0.0f)
                q -= moved_1.vol[kind_exhaust] / exhaust;
            if (moved_2.vol[kind_exhaust] < 0.0f)
                q -= moved_2.vol[kind_exhaust] / exhaust;
        }
        throttle = std::min(throttle, q);
    }

    // Friction heat; the coolant charge pumped out through node 3 and back through
    // node 2, then heat shared with the engine in proportion to its liquid.
    temp += std::fabs(rps) * 0.0075f;
    {
        fluid_volume moved;
        moved.init();
        coolant_out_port.flow_to_environment(at.x, at.y, at.z, coolant_charge - coolant.vol_total, coolant,
                                             rps * 0.5f, 1.0f, false, true, all_kinds, moved);
        moved.init();
        // The limit is worked out anew because the call above can change coolant.vol_total.
        coolant_in_port.flow_to_environment(at.x, at.y, at.z, coolant_charge - coolant.vol_total, coolant,
                                            rps * -0.5f, 1.0f, true, false, all_kinds, moved);
        const float w = liquid_fraction(coolant);
        // Both old temperatures are kept so that the second result doesn't build on the first.
        // With all liquid, 100 and 60 meet at 80; with half liquid they become 90 and 70.
        const float engine_temperature = temp;
        const float coolant_temperature = coolant.temp;
        temp = engine_temperature + (coolant_temperature - engine_temperature) * w * 0.5f;
        coolant.temp = coolant_temperature + (engine_temperature - coolant_temperature) * w * 0.5f;
    }

    // The surroundings, sampled every 16 ticks and eased.
    if (world != nullptr && world->clock != nullptr && world->environment != nullptr &&
        world->clock->get_tick_total() % 16 == 0)
        ambient_temperature.set_target(world->environment->get_temperature(at));
    ambient_temperature.update();
    temp += (ambient_temperature.get() - temp) * 0.001f;

    // Overheating damage at once and then every 300 ticks; fire from damage 2.
    if (temp > 115.0f && overheating)
    {
        // The counter moves only while the engine is hot and keeps its value when it cools:
        // cooling down at 100 leaves 200 more hot ticks until the next damage.
        if (overheat_ticks == 0)
            set_damage(std::min(damage + 1, max_damage));
        overheat_ticks = (overheat_ticks + 1) % 300;
    }
    // Temperature isn't tested here, so damage from another cause ignites the engine as well.
    // Setting fire keeps the burst from repeating every tick.
    if (fire == 0 && overheating && damage >= 2)
    {
        fire = 1;
        const float voxels = definition != nullptr ? float(definition->voxels.size()) : 0.0f;
        component_burst(world != nullptr ? world->particles : nullptr, positional_audio, fire_sound, at,
                        point.velocity, std::pow(voxels / 24.0f, 0.6f), at);
    }

    // Outputs.
    rps_output.value = rps;
    // This is the tick's new temperature, while the speed above is still the last tick's, as rps
    // changes only below.
    temperature_output.value = temp;

    // The starter brings the engine up to 5 rps, in proportion to the charge it gets.
    const float shaft_force = max_force_scale * max_force / 2000.0f;
    float starter_supply = 1.0f;
    if (is_starting != 0)
    {
        const float shortfall = std::max(0.0f, 5.0f - rps);
        const float energy = shortfall * (electric_magnitude * shaft_force * 0.1f);
        // From 1 rps the shortfall is 4: a full share of charge lifts the shaft to 5 in this one
        // tick, half a share to 3. At 5 rps or more nothing is drawn.
        if (energy > 0.0f)
            rps += electric_slot_draw(electric_port, energy) * shortfall;
        starter_supply = electric_port.get_supply_factor(false);
    }

    // Combustion above 2 rps, drag, and the shaft's speed.
    if (rps > 2.0f && damage < 20)
        rps += throttle * (damage != 0 ? 0.06f : 0.1f) * (rps + 1.0f);
    // At 10 rps and full throttle an undamaged engine gains 1.1 and loses about 0.11 here, so
    // without a load it speeds up until the governor cuts the throttle.
    rps *= 0.99f;
    // On a shaft network the engine's own speed is only an offer, sent along with shaft_force; the
    // network's flow replaces it and sets the next tick's fuel demand and heat.
    if (torque_port.island != nullptr)
    {
        torque_port.demand = rps;
        torque_port.mass = shaft_force;
        rps = torque_port.flow;
    }

    // Sounds, and the playing ones as sources that listeners in the world hear.
    const double position[3] = {at.x, at.y, at.z};
    const float speed = std::fabs(rps);
    const float volume =
        std::clamp((std::fabs(throttle) * 0.8f + 0.2f) * (speed * 0.08f + 0.6f), 0.0f, 1.0f);
    // Pitch climbs by at most 0.05 a tick but follows a falling speed at once. At 2 rps or less it
    // sinks slowly, and as sound_level stays full down to a pitch of 0.1, only the last 20 ticks
    // fade.
    if (speed > 2.0f)
        sound_pitch = std::min(std::clamp(speed * 0.0625f, 0.2f, 4.0f), sound_pitch + 0.05f);
    else
        sound_pitch = std::max(0.0f, sound_pitch - 0.005f);
    sound_level = std::min(1.0f, sound_pitch * 10.0f);
    engine_sound.edit().update(sound_level > 0.0f, position, sound_level * volume, sound_pitch, speed / 40.0f);
    const bool starter_on = is_starting != 0 && (starter_supply > 0.0f || mode.infinite_batteries);
    starter_sound.edit().update(starter_on, position, 1.0f, starter_supply, 0.0f);

    c_vehicle_world_sources* sources = world != nullptr ? world->sources : nullptr;
    if (sources == nullptr)
        return;
    // Runs after both updates so that it sees this tick's loops. Reach shrinks with volume: a
    // range of 100 at volume 0.5 gives 50.
    for (const looped_sound_instance* sound : {&engine_sound.get(), &starter_sound.get()})
    {
        if (sound->definition == nullptr || sound->state == looped_state_idle)
            continue;
        const mm_vec3_f64 from{sound->position[0], sound->position[1], sound->position[2]};
        sources->add_sound_source(from, sound->definition->range_outer * sound->volume);
    }
}

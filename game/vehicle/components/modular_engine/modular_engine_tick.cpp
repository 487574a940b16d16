/*
 * Advances engine parts by one tick, with the module type choosing the branch. Parts meet through
 * shared state: the engine island holds the shaft speed, and the manifold island holds
 * temperature, coolant, control inputs and the lists of intakes and outlets. Intakes fill their
 * contents through their ports, cylinders take fuel and air straight from those contents and put
 * exhaust into the outlets, and the outlets push it out through theirs. Because these values are
 * changed in place, a part sees whatever parts updated before it left behind. The later
 * post_update publishes the shaft speed and raises ignition requests.
 */
#include "engine/foundation/math/mm_scalar.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/modular_engine/c_scene_vehicle_component_modular_engine.h"
#include "game/vehicle/components/engine/coolant_ignition.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/component_burst.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/container/fire_ignition_request.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

// What each engine part does in a tick: cylinders burn and turn the shaft, accessories
// trade momentum with it, intakes and outlets fill and empty their small volumes.

namespace
{

using part_t = c_scene_vehicle_component_modular_engine;

// One set bit per fluid type, so an exchange covers them all; five types would give binary 11111.
constexpr uint32_t all_fluids = (1u << fluid_volume::fluid_type_count) - 1u;
constexpr uint32_t fluid_fresh_water = 0;
constexpr uint32_t fluid_diesel = 1;
constexpr uint32_t fluid_air = 3;
constexpr uint32_t fluid_exhaust = 4;

// Above this the throttle closes.
constexpr float rev_limit = 60.0f;
// Cylinders fire, and starters stop pushing, around these speeds.
constexpr float firing_speed = 2.0f;
constexpr float starter_speed = 5.0f;
constexpr float overheat_temperature = 115.0f;
// Counted in overheated ticks, separately for each cylinder.
constexpr uint32_t overheat_period = 300;
// From this damage level a cylinder gives the shaft nothing.
constexpr uint32_t dead_cylinder_damage = 20;

struct part_point
{
    mm_vec3_f64 position;
    mm_vec3 velocity;
};

part_point point_of(const part_t& part, const vehicle_component_update_args& args)
{
    const component_world_point p = component_world_point_get(part, args.physics_object, args.center_of_mass);
    return {p.position, p.velocity};
}

float voxel_count(const part_t& part)
{
    return part.definition != nullptr ? float(part.definition->voxels.size()) : 0.0f;
}

// The definition's accessor inertia ("engine_max_force").
float rotor_inertia(const part_t& part)
{
    return part.definition != nullptr ? part.definition->engine_max_force : 0.0f;
}

float input_fraction(const c_vehicle_logic_slot_input_f32& input)
{
    return math_clamp_or_low(input.value, 0.0f, 1.0f);
}

// Trades speed between the shaft and an accessory's rotor in proportion to their inertias,
// both from the old values.
void exchange_momentum(engine_network& shaft, float& rotor, float inertia, float coupling)
{
    // With shaft inertia 30 at speed 20, a resting rotor of inertia 10 and coupling 1, the shaft
    // drops by 10/40 of 20 and the rotor gains 30/40 of 20, so both end at 15 and the total stays
    // 600. A coupling of 0.5 takes them half of the way.
    const float shaft_inertia = shaft.max_force;
    const float sum = shaft_inertia + inertia;
    // The negated test also returns for a NaN sum, and keeps the divisions below away from zero.
    if (!(sum > 0.0f))
        return;
    const float s = shaft.crank_speed;
    const float w = rotor;
    shaft.crank_speed = s + inertia / sum * coupling * (w - s);
    rotor = w + shaft_inertia / sum * coupling * (s - w);
}

void keep_only(fluid_volume& volume, uint32_t kept)
{
    // The other fluids are discarded, not handed back to a port. The total has to be refreshed
    // afterwards because the volumes are written directly.
    for (uint32_t t = 0; t < fluid_volume::fluid_type_count; ++t)
        if (t != kept)
            volume.vol[t] = 0.0f;
    volume.update_total();
}

fluid_volume scratch_volume()
{
    fluid_volume scratch;
    scratch.temp = 20.0f;
    return scratch;
}

void exchange_with(c_vehicle_fluid_slot& port, const mm_vec3_f64& at, float limit, fluid_volume& local,
                   float pressure, float factor, bool into_local_only, bool out_of_local_only)
{
    fluid_volume scratch = scratch_volume();
    port.flow_to_environment(at.x, at.y, at.z, limit, local, pressure, factor, into_local_only, out_of_local_only,
                             all_fluids, scratch);
}

void pipe_between(c_vehicle_fluid_slot& a, c_vehicle_fluid_slot& b, const mm_vec3_f64& at, float head,
                  bool one_way)
{
    fluid_volume scratch = scratch_volume();
    a.flow_to_slot(b, at.x, at.y, at.z, at.x, at.y, at.z, head, 1.0f, one_way, all_fluids, scratch);
}

float pressure_at(const c_vehicle_fluid_slot& port, const mm_vec3_f64& at)
{
    return port.get_pressure(at.x, at.y, at.z);
}

} // namespace

void c_scene_vehicle_component_modular_engine::update(const vehicle_component_update_args& args)
{
    const int32_t type = get_module_type();
    const game_settings::game_mode& mode = game_settings_get_game_mode_settings();
    const bool damage_enabled = game_settings_get_difficulty_settings().vehicle_damage;

    if (type == engine_module_cylinder || type == engine_module_cylinder_3 || type == engine_module_cylinder_5)
    {
        // A cylinder needs both the shaft and the manifold; lacking either, it leaves its last
        // readings as they were.
        if (engine_island == nullptr || manifold_island == nullptr)
            return;
        engine_network& shaft = *engine_island;
        manifold_network& block = *manifold_island;
        const float s = shaft.crank_speed;
        const float t = block.temperature;
        // Past the limit only the fuel is cut, not the air valve. Without fuel the mixture falls
        // outside the firing window, so the shaft gets no work until it slows down.
        const float throttle = s > rev_limit ? 0.0f : block.input_a_latched;
        const float air_valve = block.input_b_latched;
        // Warmth of the block, from 0 at 0 degrees to 1 at 100; it widens the range of mixtures
        // that burn.
        const float h = math_clamp_or_low(t / 100.0f, 0.0f, 1.0f);
        const float v = voxel_count(*this);
        exhaust_flow = 0.0f;

        const float fuel_demand = s * 0.000004f * v;
        float fuel = 0.0f;
        float air = 0.0f;
        if (mode.infinite_fuel)
        {
            // The fixed ratio of 14 lands near the best mixture at any warmth: (20 - 14) / 10 =
            // 0.6 when hot and (16 - 14) / 4 = 0.5 when cold.
            fuel = fuel_demand * throttle;
            air = 14.0f * fuel_demand * throttle;
        }
        else
        {
            // Each intake is asked for an equal share, limited by what it holds. A shortage in one
            // is not made up by the others, so a single empty intake out of two halves the fuel.
            const uint32_t fuel_intakes = block.parts_type_9.size();
            if (fuel_demand > 0.0f && fuel_intakes > 0)
            {
                for (part_t* intake : block.parts_type_9)
                {
                    const float taken =
                        std::min(fuel_demand * throttle / float(fuel_intakes), intake->contents.vol[fluid_diesel]);
                    intake->contents.vol[fluid_diesel] -= taken;
                    intake->contents.update_total();
                    fuel += taken;
                }
            }
            const float air_demand = s * 0.0000025f * v;
            const uint32_t air_intakes = block.parts_type_28.size();
            if (air_demand > 0.0f && air_intakes > 0)
            {
                float drawn = 0.0f;
                for (part_t* intake : block.parts_type_28)
                {
                    // air_boost is 10 plus the pressure at the intake's port, so zero pressure
                    // gives 1.1 and a pressure of 90 or more gives the full 2.
                    const float boost = math_clamp_or_low(1.0f + 0.01f * intake->air_boost, 1.0f, 2.0f);
                    const float taken =
                        std::min(air_demand * air_valve / float(air_intakes) * boost, intake->contents.vol[fluid_air]);
                    intake->contents.vol[fluid_air] -= taken;
                    intake->contents.update_total();
                    drawn += taken;
                }
                // With full intakes, no boost and equal throttle and valve, the ratio is 10 * 2.5
                // / 4 = 6.25. That is too rich to fire even when hot, so the throttle input must
                // stay below the air input or the boost must rise.
                air = 10.0f * drawn;
            }
        }

        // The floor avoids a division by zero. Air without fuel gives a huge ratio, which makes e
        // negative and stops firing.
        air_fuel_ratio = air / std::max(fuel, 0.00000001f);
        // Position in the burnable window, 0 at the lean end and 1 at the rich end. A cold block
        // burns ratios from 12 to 16, a block at 100 degrees from 10 to 20.
        const float e = (4.0f * h + 16.0f - air_fuel_ratio) / (6.0f * h + 4.0f);
        // Firing tests the unclamped e; the clamped mixture would pass for any ratio.
        const bool fires = e >= 0.0f && e <= 1.0f && s > firing_speed;
        mixture = math_clamp_or_low(e, 0.0f, 1.0f);
        // Peaks at 1 for a mixture of 0.6 and falls to 0.28 at the lean end and 0.68 at the rich
        // end.
        const float quality = 1.0f - 2.0f * (mixture - 0.6f) * (mixture - 0.6f);

        // With infinite fuel the outlets are neither needed nor filled. Otherwise exhaust_flow
        // keeps the 0 set above unless the cylinder fires.
        if (mode.infinite_fuel)
            exhaust_flow = 1.0f;
        else if (fires)
        {
            const float exhaust = 20.0f * fuel;
            const float exhaust_temperature = damage > 0 ? t * 3.0f : t;
            const uint32_t outlets = block.parts_type_10_12.size();
            float added = 0.0f;
            for (part_t* outlet : block.parts_type_10_12)
            {
                fluid_volume& held = outlet->contents;
                // Each outlet holds at most 1 of exhaust, and what does not fit is dropped.
                // Without outlets the loop never runs, so the division by their number is never
                // reached.
                const float add = std::min(exhaust / float(outlets), 1.0f - held.vol[fluid_exhaust]);
                held.vol[fluid_exhaust] += add;
                // Mixes by share of the new volume: adding 0.1 at 200 degrees to 0.3 at 100 moves
                // the temperature a quarter of the way, to 125. The test on add avoids dividing by
                // an empty volume.
                if (add > 0.0f)
                    held.temp += (exhaust_temperature - held.temp) * add / held.vol[fluid_exhaust];
                held.update_total();
                added += add;
            }
            // The fraction of the exhaust the outlets accepted. It scales the burnt fuel below, so
            // full or absent outlets choke the cylinder although its fuel and air are already
            // spent.
            if (added > 0.0f)
                exhaust_flow = math_clamp_or_low(added / exhaust, 0.0f, 1.0f);
        }

        // Highest for a standing shaft and falling with speed: at 50, x is 1 and the first factor
        // is 4 * 1.5 / 4 - 1 = 0.5.
        const float x = 0.02f * s;
        efficiency = math_clamp_or_low(4.0f * (x + 0.5f) / ((x + 1.0f) * (x + 1.0f)) - 1.0f, 0.0f, 1.0f) * quality;
        const float burnt = exhaust_flow * (fires ? 1.0f : 0.0f) * fuel;
        const float work = burnt * efficiency;
        // Heat follows the burnt fuel, not the work, so an inefficient cylinder heats the block
        // just as much. A larger cylinder volume warms more slowly.
        block.temperature += burnt * 6000.0f / block.cylinder_volume;

        const bool harm = mode.engine_overheating && damage_enabled;
        // Damage rises on the hot tick that finds the counter at 0, then once per 300 hot ticks.
        // Cooling down pauses the counter without resetting it.
        if (block.temperature > overheat_temperature && harm)
        {
            if (overheat_counter == 0)
                set_damage(std::min(damage + 1, uint32_t(max_damage)));
            overheat_counter = (overheat_counter + 1) % overheat_period;
        }
        // The flag limits this to one burst. A cylinder of 24 voxels bursts at scale 1, larger
        // ones at more.
        if (exploded == 0 && harm && damage >= 2)
        {
            exploded = 1;
            const part_point at = point_of(*this, args);
            component_burst(args.world != nullptr ? args.world->particles : nullptr, audio, shaft.explosion_sound,
                            at.position, at.velocity, std::pow(v / 24.0f, 0.6f), at.position);
        }
        // Definitions from files may sum to no inertia at all: such a shaft takes no work.
        if (s > firing_speed && damage < dead_cylinder_damage && shaft.max_force > 0.0f)
            shaft.crank_speed = s + work * (damage == 0 ? 80000.0f : 40000.0f) / shaft.max_force;

        // Volumes go out times ten, the factor the tooltip also uses for litres.
        c_vehicle_logic_data_composite& readings = output_composite.edit_value();
        readings.values[0] = 10.0f * air;
        readings.values[1] = 10.0f * fuel;
        readings.values[2] = block.temperature;
        return;
    }

    switch (type)
    {
    case engine_module_clutch:
    case engine_module_clutch_3:
    case engine_module_clutch_5:
    {
        if (engine_island == nullptr)
            return;
        const float x = input_fraction(input_value);
        const float wanted = x * x * x;
        // The cube makes the lower input range gentle, 0.5 giving 0.125. Engagement moves by at
        // most 0.1 a tick, so a full change takes about ten ticks.
        clutch_engagement += std::clamp(wanted - clutch_engagement, -0.1f, 0.1f);
        c_vehicle_torque_slot& port = torque_ports[0];
        if (port.island != nullptr)
        {
            const float s = engine_island->crank_speed;
            // The port is offered the shaft's inertia, scaled by engagement, and its speed; the
            // port's flow is the speed the shaft is pulled towards. At engagement 0 the shaft is
            // untouched, at 1 it takes that speed outright.
            port.mass = engine_island->max_force * clutch_engagement;
            port.demand = s;
            engine_island->crank_speed = s + (port.flow - s) * clutch_engagement;
        }
        break;
    }
    case engine_module_alternator:
    {
        if (engine_island == nullptr)
            return;
        exchange_momentum(*engine_island, rotor_speed, rotor_inertia(*this), input_fraction(input_value));
        const float turning = std::fabs(rotor_speed);
        // The share of rotor speed turned into charge: 0.1 at a speed of 56, capped at 0.25 from
        // 140 on. Power therefore grows with the square of the speed up to the cap.
        const float k = std::min(0.25f, turning / 560.0f);
        const float power = damage > 0 ? 0.0f
                                       : turning * definition->force_emitter_max_force *
                                             definition->electric_magnitude * 0.01f * k;
        // The rotor is braked even when damage or a missing store means no charge is gained.
        rotor_speed *= 1.0f - k;
        if (float* stored = electric_slot_stored_charge(electric_port); stored != nullptr && power > 0.0f)
            *stored += power;
        break;
    }
    case engine_module_fluid_pump:
    {
        const mm_vec3_f64 at = point_of(*this, args).position;
        // Without a shaft, or once damaged, the pump is a plain one-way pipe with no head.
        if (engine_island == nullptr || damage > 0)
        {
            pipe_between(fluid_ports[0], fluid_ports[1], at, 0.0f, true);
            break;
        }
        exchange_momentum(*engine_island, rotor_speed, rotor_inertia(*this), input_fraction(input_value));
        pipe_between(fluid_ports[0], fluid_ports[1], at, rotor_speed, true);
        rotor_speed *= 0.99f;
        break;
    }
    case engine_module_starter:
    {
        if (engine_island == nullptr)
            return;
        engine_network& shaft = *engine_island;
        if (input_on.value && damage == 0)
        {
            // The push fades as the shaft nears the starter speed: at shaft speed 2 the shortfall
            // is 3, and from 5 on no charge is drawn.
            const float shortfall = std::max(0.0f, starter_speed - shaft.crank_speed);
            const float wanted = shortfall * rotor_inertia(*this) * definition->electric_magnitude * 0.1f;
            if (wanted > 0.0f)
                rotor_speed += electric_slot_draw(electric_port, wanted) * shortfall;
            // Full coupling brings shaft and rotor to a common speed; when switched off, the rotor
            // only coasts down.
            exchange_momentum(shaft, rotor_speed, rotor_inertia(*this), 1.0f);
            if (electric_port.get_supply_factor(false) != 0.0f)
                shaft.trigger = true;
        }
        const looped_sound_instance& sound = shaft.trigger_sound;
        if (args.world != nullptr && args.world->sources != nullptr && sound.definition != nullptr &&
            sound.state != looped_state_idle)
            args.world->sources->add_sound_source({sound.position[0], sound.position[1], sound.position[2]},
                                                  sound.volume * sound.definition->range_outer);
        rotor_speed *= 0.99f;
        break;
    }
    case engine_module_coolant_manifold:
    {
        const mm_vec3_f64 at = point_of(*this, args).position;
        if (manifold_island == nullptr)
        {
            pipe_between(fluid_ports[0], fluid_ports[1], at, 0.0f, false);
            break;
        }
        fluid_volume& jacket = manifold_island->coolant;
        // Two parts in the list and a cylinder volume of 50 give room 2.5, so a jacket holding
        // 1.25 is half full. Pressures count by that fill, and an empty jacket yields no head.
        const float room = float(manifold_island->parts_type_8.size()) + 0.01f * manifold_island->cylinder_volume;
        const float fill = room > 0.0f ? jacket.vol_total / room : 0.0f;
        const float a1 = 1.0f + fill * pressure_at(fluid_ports[0], at);
        const float a2 = 1.0f + fill * pressure_at(fluid_ports[1], at);
        const float head = std::fabs(a1 - a2);
        exchange_with(fluid_ports[0], at, room - jacket.vol_total, jacket, -head, 1.0f, false, false);
        // The room is worked out again because the exchange at the first port has just changed the
        // jacket.
        exchange_with(fluid_ports[1], at, room - jacket.vol_total, jacket, head, 0.5f, false, false);
        break;
    }
    case engine_module_fuel_intake:
    case engine_module_air_intake:
    {
        if (manifold_island != nullptr)
        {
            // The strongest input among the manifold's intakes wins. Cylinders read the latched
            // value, not this one.
            float& gathered = type == engine_module_fuel_intake ? manifold_island->input_a : manifold_island->input_b;
            gathered = std::max(gathered, input_fraction(input_value));
        }
        const mm_vec3_f64 at = point_of(*this, args).position;
        const float limit = type == engine_module_fuel_intake ? 0.1f : 10.0f;
        exchange_with(fluid_ports[0], at, limit - contents.vol_total, contents, -10.0f, 1.0f, true, false);
        if (type == engine_module_air_intake)
            air_boost = 10.0f + pressure_at(fluid_ports[0], at);
        // Must follow the exchange: other fluids left in the contents would use up the limit and
        // block the intake.
        keep_only(contents, type == engine_module_fuel_intake ? fluid_diesel : fluid_air);
        break;
    }
    case engine_module_exhaust_outlet_1:
    case engine_module_exhaust_outlet_2:
    case engine_module_exhaust_outlet_3:
    {
        const mm_vec3_f64 at = point_of(*this, args).position;
        exchange_with(fluid_ports[0], at, 1.0f - contents.vol_total, contents, 10.0f, 1.0f, false, true);
        break;
    }
    case engine_module_temperature_sensor:
        if (engine_island != nullptr)
            output_value.value = engine_island->temperature;
        break;
    default:
        break;
    }
}

void c_scene_vehicle_component_modular_engine::post_update(const vehicle_component_post_update_args& args)
{
    const int32_t type = get_module_type();
    const bool damage_events = game_settings_get_difficulty_settings().vehicle_damage && args.entry_byte == 0 &&
                               args.ignition_requests != nullptr && body != nullptr;
    if (engine_module_is_shaft(type) && engine_island != nullptr)
        output_value.value = engine_island->crank_speed;
    if (type == engine_module_cylinder || type == engine_module_cylinder_3 || type == engine_module_cylinder_5)
    {
        if (became_damaged != 0)
        {
            // Cleared even when no request may be raised, so old damage is not reported later.
            became_damaged = 0;
            if (damage_events)
                fire_ignition_request_append(*args.ignition_requests, this, *body);
        }
    }
    if (type == engine_module_coolant_manifold && manifold_island != nullptr)
    {
        manifold_network& block = *manifold_island;
        const float jacket_temperature = block.coolant.temp;
        // Ignition needs more than 210 degrees and is armed again only below 200, so a temperature
        // hovering near the threshold does not raise repeated requests. The flag belongs to the
        // manifold network, which makes its coolant manifolds share one request. Coolant that
        // cannot ignite leaves it unset and is tested again next tick.
        if (block.coolant_ignited == 0 && jacket_temperature > 210.0f)
        {
            if (coolant_can_ignite(block.coolant))
            {
                if (damage_events)
                    fire_ignition_request_append(*args.ignition_requests, this, *body);
                block.coolant_ignited = 1;
            }
        }
        else if (jacket_temperature < 200.0f)
            block.coolant_ignited = 0;
    }
}

#include "engine/foundation/math/mm_scalar.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/component_burst.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_clock.h"
#include "game/vehicle/world/c_vehicle_world_environment.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

// One tick of a fuel rod: its reaction relaxes toward a tenth of its fuel, heats the rod and
// burns fuel; the rod follows the surrounding temperature slowly, is damaged while it is too
// hot, bursts once when badly damaged, leaks fuel while damaged, and warms and irradiates
// the world around it.

namespace
{

constexpr float reaction_most = 50.0f;
constexpr float fuel_burn = 0.00000001f;
// The rod samples the surrounding temperature every 16th world tick.
constexpr uint32_t ambient_tick_mask = 15;
constexpr float ambient_follow = 0.001f;
// A rod warms the world around it only above this temperature.
constexpr float warm_threshold = 50.0f;
// Below this reaction a rod does not radiate.
constexpr float radiation_threshold = 0.001f;
constexpr float burst_noise_radius = 200.0f;

} // namespace

void c_scene_vehicle_component_nuclear::update_fuel_rod(const vehicle_component_update_args& args)
{
    const vehicle_world* world = args.world;
    c_vehicle_world_sources* sources = world != nullptr ? world->sources : nullptr;
    const component_world_point point = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    const mm_vec3_f64& at = point.position;
    const double position[3] = {at.x, at.y, at.z};

    // A loose rod's reaction dies away toward its fuel's tenth; a housing also works on it.
    float g = react_next;
    if (partner == nullptr)
    {
        react = g;
        g *= 0.999f;
    }
    const float fuel_level = fuel_factor * 0.1f;
    react_next = math_clamp_or_low((g - fuel_level) * 0.999f + fuel_level, 0.0f, reaction_most);

    // Heat and burn.
    temperature += react_next * 0.1f;
    fuel_factor = math_clamp_or_low(fuel_factor - react_next * fuel_burn, 0.0f, 1.0f);

    // The surrounding temperature, eased.
    if (world != nullptr && world->clock != nullptr && world->environment != nullptr &&
        (world->clock->get_tick_total() & ambient_tick_mask) == 0)
    {
        const float around = world->environment->get_temperature(at);
        if (around != ambient_temperature.target)
            ambient_temperature.set_target(around);
    }
    ambient_temperature.update();
    temperature += (ambient_temperature.get() - temperature) * ambient_follow;

    // Overheating: one damage at once, then one more every 300 ticks.
    if (temperature > overheat_temperature)
    {
        if (overheat_counter == 0)
            set_damage(std::min(damage + 1, max_damage));
        overheat_counter = (overheat_counter + 1) % overheat_period;
    }

    // The burst, once.
    if (!fire && game_settings_get_game_mode_settings().engine_overheating &&
        game_settings_get_difficulty_settings().vehicle_damage && damage >= 2)
    {
        fire = true;
        const float voxels = definition != nullptr ? float(definition->voxels.size()) : 0.0f;
        component_burst(world != nullptr ? world->particles : nullptr, audio_manager, burst_sound, at, point.velocity,
                        std::pow(voxels / 24.0f, 0.6f), at);
        if (sources != nullptr)
            sources->add_noise_point(burst_noise_radius, at);
    }

    // A damaged rod leaks its fuel into the world.
    const float leak_share = math_clamp_or_low(float(damage) * 0.1f, 0.0f, 1.0f);
    if (leak_share > 0.0f)
    {
        const float leak = leak_share * 0.0001f;
        if (fuel_factor > leak)
        {
            fuel_factor = math_clamp_or_low(fuel_factor - leak, 0.0f, 1.0f);
            if (sources != nullptr)
                sources->add_to_accumulation_point(at, leak * 10.0f);
        }
    }

    // The heat around the rod; a new volume is kept for the next tick.
    if (c_heat_volume* volume = heat_volume.get())
    {
        if (temperature > warm_threshold)
        {
            volume->set_sphere(at, temperature * 0.01f);
            volume->heat = math_clamp_or_low(temperature * 0.001f, 0.0f, 1.0f);
            volume->temperature = std::min(500.0f, temperature - warm_threshold) * 0.25f;
        }
    }
    else if (sources != nullptr)
        heat_volume = sources->add_heat_volume();

    // Radiation while the reaction runs.
    if (!(react_next > radiation_threshold))
        radiation_source.release();
    else if (sources != nullptr || radiation_source.get() != nullptr)
    {
        if (radiation_source.get() == nullptr)
            radiation_source = sources->add_radiation_source(at, react_next, compartment);
        if (vehicle_world_radiation_source* source = radiation_source.get())
        {
            source->position = at;
            source->strength = react_next * 0.1f;
            if (partner != nullptr)
                source->compartment = partner->compartment;
        }
    }

    // The hum follows the reaction.
    loop_sound.edit().update(react_next > 0.0f, position, math_clamp_or_low(react_next, 0.0f, 1.0f), 1.0f, 0.0f);
}

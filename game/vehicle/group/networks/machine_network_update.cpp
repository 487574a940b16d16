/*
 * Advances a vehicle's engines, manifolds and pistons by one step. Engines run first and read the
 * inputs and temperatures their manifolds were left with by the previous step; the manifolds then
 * latch new inputs and exchange heat. Inputs and forces gathered between steps are used once and
 * reset to zero.
 */
#include "engine/foundation/math/mm_scalar.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/world/c_vehicle_world_environment.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

namespace
{

// Ambient temperature is sampled this often per manifold, staggered by its index.
constexpr uint32_t ambient_sample_period = 16;

mm_vec3_f64 reference_point(const c_scene_vehicle_body* body, const mm_vec3_f64& center)
{
    return body_voxel_world_point(body, center);
}

// Slows the crank, takes load and temperature from the highest of its manifolds, and derives the
// sounds from them. Without manifolds both are 0.
void update_engine(engine_network& engine, c_vehicle_world_sources* sources)
{
    const mm_vec3_f64 p = reference_point(engine.body, engine.center);
    const double at[3] = {p.x, p.y, p.z};

    // Definitions may sum to no reference capacity at all: such a crank loses nothing rather
    // than turning infinite.
    const float missing = engine.max_force != 0.0f ? 1.0f - engine.frictionless_force / engine.max_force : 0.0f;
    // With max_force 100 and frictionless_force 60, missing is 0.4 and the crank keeps 0.996 of
    // its speed each step.
    engine.crank_speed *= 1.0f - 0.01f * missing;

    float load = 0.0f;
    float temperature = 0.0f;
    for (const manifold_network* manifold : engine.cylinder_groups)
    {
        load = std::max(load, manifold->input_a_latched);
        temperature = std::max(temperature, manifold->temperature);
    }
    engine.temperature = temperature;

    const float speed = std::fabs(engine.crank_speed);
    // The load sets a share from 0.2 up and the speed a factor from 0.6 up: load 0.5 at speed 5
    // gives 0.6 * 1.0 = 0.6.
    const float volume = math_clamp_or_low((std::fabs(load) * 0.8f + 0.2f) * (speed * 0.08f + 0.6f), 0.0f, 1.0f);
    const float top = math_clamp_or_low(speed * 0.0625f, 0.2f, 4.0f);
    // The level climbs by 0.05 a step but is cut to top at once when the speed drops. At speed 2
    // or below it fades by 0.005, so from 1.0 it takes about 200 steps to fall silent.
    if (speed > 2.0f)
        engine.sound_level = std::min(top, engine.sound_level + 0.05f);
    else
        engine.sound_level = std::max(0.0f, engine.sound_level - 0.005f);
    engine.loudness = std::min(1.0f, engine.sound_level * 10.0f);

    engine.running_sound.update(engine.loudness > 0.0f, at, engine.loudness * volume, engine.sound_level,
                                speed / 40.0f);
    engine.trigger_sound.update(engine.trigger, at, 1.0f, speed / 5.0f, 0.0f);
    // The trigger is used up here, so one setting sounds for a single update.
    engine.trigger = false;

    const looped_sound_instance& heard = engine.running_sound;
    if (sources != nullptr && heard.definition != nullptr && heard.state != looped_state_idle)
        sources->add_sound_source(p, heard.definition->range_outer * heard.volume);
}

void update_manifold(manifold_network& manifold, uint32_t index, const vehicle_world* world, uint32_t world_tick)
{
    const mm_vec3_f64 p = reference_point(manifold.body, manifold.center);

    // Latching before the reset lets new input gather for the next step while engines read a
    // settled value.
    manifold.input_a_latched = manifold.input_a;
    manifold.input_a = 0.0f;
    manifold.input_b_latched = manifold.input_b;
    manifold.input_b = 0.0f;

    const fluid_volume& coolant = manifold.coolant;
    const float heat = math_clamp_or_low((manifold.temperature - 100.0f) / 100.0f, 0.0f, 1.0f);
    // Wear starts above 100 degrees and grows at full rate from 200. At 150, with vol[6] at 2, a
    // step adds 0.00001.
    manifold.wear = math_clamp_or_low(manifold.wear + coolant.vol[6] * 0.00001f * heat, 0.0f, 1.0f);

    const float share = coolant.vol_total > 0.0f ? coolant.liquid_total() / coolant.vol_total : 0.0f;
    // Full wear leaves worn at 0.2, and its cube cuts the heat exchange to 0.008 of that of an
    // unworn manifold.
    const float worn = 1.0f - 0.8f * manifold.wear;
    const float k = worn * worn * worn * 0.04f * share;

    // Both temperatures are read before either is written, so each side moves by the same
    // difference.
    const float theta = manifold.temperature;
    const float theta_c = manifold.coolant.temp;
    manifold.temperature = theta + (coolant.vol[0] + coolant.vol[6]) / manifold.cylinder_volume * k * (theta_c - theta);
    manifold.coolant.temp = theta_c + k * (theta - theta_c);

    c_math_blend_value<float>& ambient = manifold.ambient_temperature;
    // Manifold 0 samples at ticks 0, 16, 32 and manifold 3 at 13, 29, which spreads the lookups;
    // the blend still advances every step.
    if ((world_tick + index) % ambient_sample_period == 0 && world != nullptr && world->environment != nullptr)
        ambient.set_target(world->environment->get_temperature(p));
    ambient.update();
    manifold.temperature += 0.00001f * (ambient.get() - manifold.temperature);
}

void update_pistons(piston_network& pistons)
{
    pistons.rotations_per_second =
        math_clamp_or_low((pistons.rotations_per_second + pistons.force) * 0.99f, -10.0f, 10.0f);
    pistons.force = 0.0f;
    const float turned = pistons.cam_rotation + pistons.rotations_per_second / 60.0f;
    // Keeps the rotation within one turn in both directions: 0.95 + 0.1 wraps to 0.05, and 0.02 -
    // 0.1 to 0.92.
    pistons.cam_rotation = turned - std::floor(turned);
}

} // namespace

void c_scene_vehicle_group::update_machine_networks(c_vehicle_world_sources* sources, const vehicle_world* world,
                                                    uint32_t world_tick)
{
    for (engine_network* engine : engine_networks)
        update_engine(*engine, sources);
    // The index follows list order and serves only to stagger the ambient sampling.
    uint32_t index = 0;
    for (manifold_network* manifold : manifold_networks)
        update_manifold(*manifold, index++, world, world_tick);
    for (piston_network* pistons : piston_networks)
        update_pistons(*pistons);
}

/*
 * Filters the world's beacons by class, channel, distance, angle and line of sight, in that order,
 * so a ray is cast only for beacons that passed the other tests. Survivors are kept sorted by how
 * well they are centred; the best 8 replace the old targets and the first feeds the tracking
 * signal.
 */
#include "engine/physics/mm_physics_scene.h"
#include "game/logic/nodes/composite/microprocessor_composite_channel.h"
#include "game/vehicle/components/radar/c_scene_vehicle_component_radar.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <vector>

// The beacon locator's pass: beacons of its channel and class within 60 degrees of its
// forward axis, in reach and in sight, best centred first.

namespace
{

constexpr uint32_t ray_group = 127;
constexpr uint32_t ray_mask = 255;
// The charge the pass asks for on top of the radar's own drain; its share sets the reach.
constexpr float pass_demand = 0.0001f;
// cos 60°.
constexpr float widest_cosine = 0.5f;

// centred is the cosine of the angle off the forward axis: 1 dead ahead, about 0.87 at 30 degrees.
struct beacon_candidate
{
    mm_vec3_f64 position;
    float centred = 0.0f;
};

} // namespace

void c_scene_vehicle_component_radar::find_beacons(const vehicle_world* world, mm_physics_scene* scene,
                                                   const mm_mat4_f64& block_world)
{
    const int32_t channel = microprocessor_channel_number(input_float.value);
    const float share = electric_slot_draw(input_electric, pass_demand);
    // Reach shrinks in step with the power share: a range of 20000 at half share finds beacons
    // closer than 10000.
    const float reach = (definition != nullptr ? definition->radar_range : 20000.0f) * share;
    const mm_vec3_f64& o = math_mat4_f64_translation(block_world);
    const sensor_axes axes = get_reference_axes(block_world);

    std::vector<beacon_candidate> candidates;
    const c_vehicle_world_sources* sources = world != nullptr ? world->sources : nullptr;
    if (sources != nullptr)
    {
        for (const vehicle_world_beacon_source& beacon : sources->beacon_sources)
        {
            if (beacon.infrared != uint8_t(is_infrared ? 1 : 0) || beacon.channel != channel)
                continue;
            const double d = math_vec3_f64_distance(beacon.position, o);
            if (!(double(reach) > d))
                continue;
            const mm_vec3 toward{float((beacon.position.x - o.x) / d), float((beacon.position.y - o.y) / d),
                                 float((beacon.position.z - o.z) / d)};
            const float centred = math_vec3_dot(toward, axes.forward);
            // Written as a negated test so that a beacon exactly at the radar, whose direction is
            // 0/0, is dropped as well.
            if (!(centred > widest_cosine))
                continue;
            mm_vec3_f64 hit_point;
            mm_physics_scene_object* hit = nullptr;
            // A hit on anything blocks the beacon; without a scene there is no sight test.
            if (scene != nullptr && scene->ray_cast_closest({o, beacon.position}, hit_point, hit, ray_group, ray_mask))
                continue;
            // Behind every candidate centred at least as well.
            auto at = candidates.begin();
            // Passing equals as well keeps ties in the order of the source list.
            while (at != candidates.end() && at->centred >= centred)
                ++at;
            candidates.insert(at, {beacon.position, centred});
        }
    }

    targets.clear();
    target_bounds.clear();
    for (const beacon_candidate& candidate : candidates)
    {
        if (targets.size() >= max_targets)
            break;
        // The cosine doubles as the target's strength, and there is no owning object.
        accept_target(o, candidate.position, candidate.centred, nullptr, axes);
    }
    tracking.update(targets.size() != 0 ? &targets.get(0).direction : nullptr, axes);
}

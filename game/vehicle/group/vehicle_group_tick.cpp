/*
 * Runs two steps of a vehicle's tick. One offers each body's tick task to the worker and counts
 * the bodies that started one. The other publishes engine noise, runs the components' pre_update
 * body by body and then balances the networks, so the balance sees what every component did before
 * it.
 */
#include "engine/physics/mm_physics_scene.h"
#include "engine/templates/mm_shared_data.h"
#include "engine/templates/mm_task_worker.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/vehicle/world/vehicle_world.h"

#include <cmath>

uint32_t c_scene_vehicle_group::submit_tick_tasks(mm_task_worker& worker, const vehicle_world& world,
                                                  vehicle_force_workers* force_workers)
{
    uint32_t queued = 0;
    for (c_scene_vehicle_body* body : bodies)
        if (body->start_tick_task(worker, world, transform, force_workers))
            ++queued;
    return queued;
}

void c_scene_vehicle_group::pre_tick(mm_physics_scene& scene, c_vehicle_world_sources* sources)
{
    ++tick_count;
    if (sources != nullptr)
        for (const engine_network* engine : engine_networks)
        {
            mm_shared_data<component_noise_source> noise;
            noise.reset(new component_noise_source());
            noise.get()->position = body_voxel_world_point(engine->body, engine->center);
            // The absolute value makes an engine turning backwards as loud as one turning
            // forwards: a crank speed of -50 with a force of 1000 gives 5.
            noise.get()->loudness = std::fabs(engine->crank_speed * engine->max_force / 10000.0f);
            sources->noise_sources.push_back(noise);
        }
    for (uint32_t i = 0; i < bodies.size(); ++i)
    {
        c_scene_vehicle_body& body = *bodies.get(i);
        if (body.crash_sound_cooldown > 0)
            --body.crash_sound_cooldown;
        // The crash sound cooldown runs down above this check, so it also does so for a body
        // without a physics object.
        if (body.physics_object == nullptr)
            continue;
        // The factor list may be shorter than the body list; bodies past its end use 1.
        const float factor = i < body_group_factor.count ? *body_group_factor.at(i) : 1.0f;
        for (c_scene_vehicle_component_dynamic_base* component : body.phase_lists.pre_update_list)
            component->pre_update(scene, body.physics_object, body.center_of_mass, factor, sources);
    }
    balance_networks();
    finish_network_balance();
}

/*
 * Hands out the hulls of spawned vehicles and updates the water spray of bodies that have jets.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"

void c_vehicle_local_container::collect_body_hydro_states(mm_queue<c_vehicle_hull_model*>& out) const
{
    for (const c_vehicle_local_container_entry* entry : entries)
    {
        if (!entry->is_spawned())
            continue;
        // The hulls are appended as pointers into the bodies, so they are valid only while those
        // bodies live.
        for (c_scene_vehicle_body* body : entry->group->bodies)
            out.push_back(&body->hull);
    }
}

void c_vehicle_local_container::update_body_effects(mm_physics_scene& scene, water_spray_hit_list& hits)
{
    for (const c_vehicle_local_container_entry* entry : entries)
    {
        // A loading vehicle belongs to the load worker.
        if (entry->state == c_vehicle_local_container_entry::state_loading || entry->group == nullptr)
            continue;
        // Vehicles that are not spawned are updated too, and a body without a spray effect is
        // skipped.
        for (c_scene_vehicle_body* body : entry->group->bodies)
            if (c_vehicle_world_spray_effect* spray = body->jets.get())
                spray->update(scene, hits);
    }
}

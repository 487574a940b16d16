/*
 * An interface of four notifications about vehicles, each with an empty body so that an
 * implementer overrides just those it needs. Two hand over the vehicle itself and two only its id.
 */
#pragma once

#include <cstdint>

class c_resource_manager_deferred;
class c_scene_vehicle_group;
class mm_physics_scene;

// Told when a vehicle enters and leaves the world. The world implements it; every
// operation does nothing unless overridden.
class vehicle_spawn_callbacks
{
public:
    // Virtual, so an implementer can be destroyed through a pointer to this interface.
    virtual ~vehicle_spawn_callbacks() = default;
    virtual void on_vehicle_first_spawn(c_resource_manager_deferred* resources, mm_physics_scene* scene,
                                        c_scene_vehicle_group& vehicle)
    {
        (void)resources, (void)scene, (void)vehicle;
    }
    virtual void on_vehicle_added(c_resource_manager_deferred* resources, mm_physics_scene* scene,
                                  c_scene_vehicle_group& vehicle)
    {
        (void)resources, (void)scene, (void)vehicle;
    }
    // Only the id arrives here, so an override that needs more about the vehicle must have kept it
    // from an earlier call.
    virtual void on_vehicle_removed(c_resource_manager_deferred* resources, mm_physics_scene* scene,
                                    uint32_t vehicle_id)
    {
        (void)resources, (void)scene, (void)vehicle_id;
    }
    virtual void on_vehicle_id_first_spawn(c_resource_manager_deferred* resources, mm_physics_scene* scene,
                                           uint32_t vehicle_id)
    {
        (void)resources, (void)scene, (void)vehicle_id;
    }
};

#pragma once

#include <cstdint>

class c_resource_manager_deferred;
class c_vehicle_hull_model;
struct vehicle_water_effect_view;

// A body's foam trail or foam particles: world records that the world attaches to a body
// with water effects. The body only hands back their geometry when it is released.
class c_vehicle_world_foam
{
public:
    virtual ~c_vehicle_world_foam() = default;
    virtual void release_geometry(c_resource_manager_deferred& resources) = 0;
    // One step from the splashes and wakes of the hull's last force evaluation; runs on
    // the body's task.
    virtual void step(const c_vehicle_hull_model& hull) { (void)hull; }
    // A foam trail's sizing for a hull of the extent (metres): its geometry of at most
    // `max_count` quads. Foam particles have nothing to size.
    virtual void create(float extent, c_resource_manager_deferred& resources, uint32_t max_count)
    {
        (void)extent, (void)resources, (void)max_count;
    }
    // Foam particles' billboard geometry (1024 quads). A foam trail has made its own.
    virtual void create_geometry(c_resource_manager_deferred& resources) { (void)resources; }
    // Once per frame: the geometry rewritten from the current state, facing the view.
    virtual void update_geometry(c_resource_manager_deferred& resources, const vehicle_water_effect_view& view)
    {
        (void)resources, (void)view;
    }
};

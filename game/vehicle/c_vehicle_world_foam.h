#pragma once

class c_resource_manager_deferred;
class c_vehicle_hull_model;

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
};

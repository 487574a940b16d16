#pragma once

#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/world/c_vehicle_world_effect.h"
#include "game/vehicle/body/water_spray_hit.h"

#include <cstdint>
#include <span>

class c_resource_manager_deferred;
class mm_physics_scene;

// One point of a strip in world metres, with its kind (0 or 1) as the strip code marks it.
struct spray_strip_point
{
    mm_vec3_f64 position;
    uint32_t kind = 0;
};

// A strip that one outlet is throwing points into. The outlet holds a handle while the strip
// is open and marks it finished when it lets go; the world fades a finished strip out.
struct vehicle_world_jet_strip
{
    bool finished = false;
};

// A body's water spray: the strips of water points its outlets throw, which fly, land,
// fade and put out fire where they strike. The world keeps and draws them; the body holds
// the record while it is in the world.
class c_vehicle_world_spray_effect : public c_vehicle_world_effect
{
public:
    // The geometry the strips are drawn into.
    virtual void create_geometry(c_resource_manager_deferred& resources) = 0;
    virtual void release_geometry(c_resource_manager_deferred& resources) = 0;
    // One tick of the points; where one strikes a vehicle body a hit is appended.
    virtual void update(mm_physics_scene& scene, water_spray_hit_list& hits) = 0;
    // A new open strip, or an empty handle where the world makes none.
    virtual mm_shared_data<vehicle_world_jet_strip> add_jet_strip() { return {}; }
    // Adds a point to an open strip: its value, start point, velocity (metres per second)
    // and the two ids the strip code keeps with it.
    virtual void jet_strip_add_point(vehicle_world_jet_strip& strip, float value, const mm_vec3_f64& position,
                                     const mm_vec3& velocity, int32_t id_a, int32_t id_b)
    {
        (void)strip, (void)value, (void)position, (void)velocity, (void)id_a, (void)id_b;
    }
    // The strips' points in order, for the body's debug view.
    virtual uint32_t get_strip_count() const { return 0; }
    virtual std::span<const spray_strip_point> get_strip_points(uint32_t strip) const
    {
        (void)strip;
        return {};
    }
};

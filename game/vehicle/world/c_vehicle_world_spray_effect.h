#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/world/c_vehicle_world_effect.h"
#include "game/vehicle/body/fires/water_spray_hit.h"
#include "game/vehicle/world/c_jet_strip.h"

#include <cstdint>

class c_resource_manager_deferred;
class mm_physics_scene;

// One point of a strip in world metres, with its state (0 open, 1 flying, 2 landed).
struct spray_strip_point
{
    mm_vec3_f64 position;
    uint32_t kind = 0;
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
    // A new empty strip whose points are ray-tested as they fly, or an empty handle where
    // the world makes none. The holder sets `released` when it stops spraying.
    virtual mm_shared_data<c_jet_strip> add_jet_strip() { return {}; }
    // Adds or moves the strip's head point: its width, position, velocity (the holder's
    // units, halved into the point) and its own colour when `own_colour` is set (the colour
    // as the word 0xAABBGGRR).
    virtual void jet_strip_add_point(c_jet_strip& strip, float width, const mm_vec3_f64& position,
                                     const mm_vec3& velocity, int32_t own_colour, int32_t colour)
    {
        (void)strip, (void)width, (void)position, (void)velocity, (void)own_colour, (void)colour;
    }
    // The strips' points in order, for the body's debug view.
    virtual uint32_t get_strip_count() const { return 0; }
    virtual uint32_t get_strip_point_count(uint32_t strip) const
    {
        (void)strip;
        return 0;
    }
    virtual spray_strip_point get_strip_point(uint32_t strip, uint32_t index) const
    {
        (void)strip, (void)index;
        return {};
    }
};

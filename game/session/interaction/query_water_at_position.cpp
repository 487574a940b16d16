/*
 * Searches the bodies of spawned vehicles for a compartment around the point, then samples the
 * ocean height there in either case. A compartment's level takes precedence over the sea for the
 * underwater answer, while the depth stays relative to the sea.
 */
#include "game/session/interaction/query_water_at_position.h"

#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/scene/c_scene.h"

water_at_position query_water_at_position(const c_scene& world, const mm_vec3_f64& point)
{
    water_at_position out;
    float compartment_level = 0.0f;
    for (const c_vehicle_local_container_entry* entry : world.vehicles.entries)
    {
        if (!entry->is_spawned())
            continue;
        for (const c_scene_vehicle_body* body : entry->group->bodies)
        {
            int32_t index = 0;
            float level = 0.0f;
            if (body->get_compartment_at_position(point, index, level) == nullptr)
                continue;
            out.in_compartment = 1;
            out.compartment_index = uint32_t(index);
            compartment_level = level;
            break;
        }
        // The inner break leaves just the body loop; this one stops the vehicle search, so a later
        // match cannot overwrite the first.
        if (out.in_compartment != 0)
            break;
    }
    const double surface = world.ocean.get_surface_height(point);
    out.below_surface = surface > point.y ? 1 : 0;
    if (out.in_compartment != 0)
    {
        // With the point at y -3, the sea at 0 and a compartment level of -5, underwater is 0
        // although below_surface is 1 and surface_depth is 3.
        out.underwater = double(compartment_level) > point.y ? 1 : 0;
        out.water_level = compartment_level;
    }
    else
    {
        out.underwater = out.below_surface;
        out.water_level = float(surface);
    }
    out.surface_depth = float(surface - point.y);
    return out;
}

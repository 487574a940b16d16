/*
 * Asks the bodies in span order and stops at the first hit, so where compartments of two bodies
 * overlap the earlier body wins.
 */
#include "game/vehicle/body/hull/vehicle_bodies_compartment.h"

#include "game/vehicle/body/c_scene_vehicle_body.h"

c_vehicle_compartment* vehicle_bodies_find_compartment(std::span<c_scene_vehicle_body* const> bodies,
                                                       const mm_vec3_f64& point, float& out_water_level)
{
    for (c_scene_vehicle_body* body : bodies)
    {
        if (body == nullptr)
            continue;
        int32_t index = -1;
        // A local takes the level, so a body without a match cannot change the caller's value.
        float level = 0.0f;
        if (c_vehicle_compartment* compartment = body->get_compartment_at_position(point, index, level))
        {
            out_water_level = level;
            return compartment;
        }
    }
    return nullptr;
}

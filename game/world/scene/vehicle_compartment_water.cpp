/*
 * Looks for interior water by asking each body in turn for a compartment at the point, then turns
 * the match into a height, a velocity and the owning body.
 */
#include "game/world/scene/vehicle_compartment_water.h"

#include "game/vehicle/body/c_scene_vehicle_body.h"

c_scene_vehicle_body* vehicle_compartment_water_at(std::span<c_scene_vehicle_body* const> bodies,
                                                   const mm_vec3_f64& point, double& out_height,
                                                   mm_vec3& out_velocity, c_vehicle_compartment** out_compartment)
{
    for (c_scene_vehicle_body* vehicle_body : bodies)
    {
        if (vehicle_body == nullptr)
            continue;
        int32_t index = -1;
        float level = 0.0f;
        c_vehicle_compartment* compartment = vehicle_body->get_compartment_at_position(point, index, level);
        if (compartment == nullptr)
            continue;
        out_height = double(level);
        // Stays zero when the body has no physics object to give a velocity.
        out_velocity = {0.0f, 0.0f, 0.0f};
        if (const mm_physics_scene_object* hull = vehicle_body->physics_object)
        {
            // The offset is taken in double and only then narrowed. At 100,000 m a float steps by
            // about 0.008 m, so narrowing first would blur it.
            const mm_vec3_f64& centre = math_mat4_f64_translation(hull->transform);
            out_velocity = hull->get_velocity_at_point(
                {float(point.x - centre.x), float(point.y - centre.y), float(point.z - centre.z)});
        }
        if (out_compartment != nullptr)
            *out_compartment = compartment;
        return vehicle_body;
    }
    return nullptr;
}

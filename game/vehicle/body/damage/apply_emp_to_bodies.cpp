/*
 * Turns the distance from a blast to each body into one tick count and gives that count to the
 * body's dynamic components.
 */
#include "game/vehicle/body/damage/apply_emp_to_bodies.h"

#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/damage/emp_falloff.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"

#include <cmath>

void apply_emp_to_bodies(double x, double y, double z, uint32_t strength, float outer_radius, float inner_radius,
                         const mm_queue<c_scene_vehicle_body*>& bodies)
{
    for (c_scene_vehicle_body* body : bodies)
    {
        // Without a physics object a body has no world position to measure from.
        if (body == nullptr || body->physics_object == nullptr)
            continue;
        const mm_vec3_f64& at = math_mat4_f64_translation(body->physics_object->transform);
        const double dx = at.x - x;
        const double dy = at.y - y;
        const double dz = at.z - z;
        const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
        // Worked out once per body, so components at opposite ends of a long body receive the same
        // ticks.
        const uint32_t ticks = emp_falloff_ticks(d, inner_radius, outer_radius, strength);
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
            component->add_emp(ticks);
    }
}

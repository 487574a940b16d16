/*
 * Adds EMP to the dynamic components of each body, in full inside the inner radius and fading
 * linearly to nothing at the outer one. With radii 10 and 30 and strength 100, a body at distance
 * 15 gets f = 0.25 and 75 ticks.
 */
#include "game/vehicle/body/apply_emp_to_bodies.h"

#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"

#include <algorithm>
#include <cmath>

void apply_emp_to_bodies(double x, double y, double z, uint32_t strength, float outer_radius, float inner_radius,
                         const mm_queue<c_scene_vehicle_body*>& bodies)
{
    for (c_scene_vehicle_body* body : bodies)
    {
        if (body == nullptr || body->physics_object == nullptr)
            continue;
        const mm_vec3_f64& at = math_mat4_f64_translation(body->physics_object->transform);
        const double dx = at.x - x;
        const double dy = at.y - y;
        const double dz = at.z - z;
        const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
        // A band of no width (or a NaN) is a hard edge at the outer radius.
        const double band = double(outer_radius) - double(inner_radius);
        double f = band > 0.0 ? (d - inner_radius) / band : (d < outer_radius ? 0.0 : 1.0);
        // The negated test also turns a NaN into 0, so the share stays between 0 and 1 and the
        // cast below is in range.
        if (!(f > 0.0))
            f = 0.0;
        const double share = 1.0 - std::min(f, 1.0);
        const uint32_t ticks = uint32_t(share * double(strength));
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
            component->add_emp(ticks);
    }
}

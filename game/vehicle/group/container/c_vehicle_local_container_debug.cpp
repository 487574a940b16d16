/*
 * Draws debug views of the spawned vehicles through the platform. Bit 0x10 of the flags turns on
 * the view of each body, and the enabled types choose which dynamic components draw themselves,
 * independently of that bit.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"

void c_vehicle_local_container::draw_debug(mm_platform_api& platform, const mm_camera& camera, uint32_t debug_flags,
                                           std::span<const uint8_t> enabled_types) const
{
    c_render_camera render_camera;
    render_camera.copy_from_camera(camera);
    for (const c_vehicle_local_container_entry* entry : entries)
    {
        // This check also guarantees at least one body, which the read of body 0 below relies on.
        if (!entry->is_spawned())
            continue;
        const c_scene_vehicle_group& group = *entry->group;
        // The first body's static flag spares a static vehicle its hull views.
        const bool is_static = group.bodies.get(0)->group_byte != 0;
        if ((debug_flags & 0x10) != 0)
            for (uint32_t i = 0; i < group.bodies.size(); ++i)
                group.bodies.get(i)->draw_debug_view(platform, camera, group.transform, debug_flags, is_static, i);
        for (c_scene_vehicle_body* body : group.bodies)
        {
            // The transforms are multiplied in double precision and narrowed to float only at the
            // end, which loses less far from the origin.
            const mm_mat4 world = math_mat4_from_mat4_f64(
                math_mat4_f64_mul(group.transform, math_mat4_f64_from_mat4(body->local_transform)));
            for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
            {
                const int32_t type = component->get_component_type();
                // The span holds one byte per component type, and types past its end count as
                // disabled: with 3 entries, only types 0 to 2 can draw.
                if (type < 0 || size_t(type) >= enabled_types.size() || enabled_types[size_t(type)] == 0)
                    continue;
                component->draw_debug(platform, render_camera, world, body->physics_object, body->center_of_mass);
            }
        }
    }
}

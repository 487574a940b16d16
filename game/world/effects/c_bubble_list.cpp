/*
 * Turns a vehicle body's bubbles into camera-facing quads. The list holds only references to the
 * body's bubbles, geometry handle and quad count, so the body must outlive it. build_quads() has
 * write_quads() fill a fresh vertex block, stores the count in the body and uploads the block if
 * it holds a quad.
 */
#include "game/world/effects/c_bubble_list.h"

#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/world/effects/effect_geometry.h"

c_bubble_list::c_bubble_list(c_scene_vehicle_body& body)
    : bubbles(body.bubbles), geometry(body.bubble_geometry), quad_count(body.bubble_quad_count)
{
}

uint32_t c_bubble_list::write_quads(mm_geometry_data<24>& data, const mm_vec3& camera_up,
                                    const mm_vec3& camera_right) const
{
    // The whole block is replaced each frame, so the colour and uv the geometry was made
    // with are written again.
    data.set_color(0xFFFFFFFFu);
    uint32_t quads = 0;
    for (const vehicle_body_bubble& b : bubbles)
    {
        // Four vertices make a quad, so the block of 4096 vertices takes 1024 bubbles; later ones
        // in the queue are left out.
        if (quads >= quad_room || quads >= data.vertex_count / 4)
            break;
        data.set_quad_uv(quads, 0.0f, 0.0f, 1.0f, 1.0f);
        // The size grows with life: a life of 100 gives 0.5 × 100 × 0.04 / 20 = 0.1.
        effect_write_billboard(data, quads, b.position, camera_up, camera_right, 0.5f * float(b.life) * 0.04f / 20.0f);
        ++quads;
    }
    return quads;
}

void c_bubble_list::build_quads(c_resource_manager_deferred& resources, const mm_vec3& camera_up,
                                const mm_vec3& camera_right)
{
    if (geometry.empty())
        return;
    mm_geometry_data<24> data(quad_room * 4, 0);
    const uint32_t quads = write_quads(data, camera_up, camera_right);
    quad_count = int32_t(quads);
    if (quads > 0)
        resources.update_object_geometry_vertices(geometry, data);
}

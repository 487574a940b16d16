#include "engine/platform/mm_debug_draw.h"
#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform_api.h"
#include "game/vehicle/body/fires/c_vehicle_body_fires.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"

namespace
{

mm_vec3_f64 lerp(const mm_vec3_f64& a, const mm_vec3_f64& b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// The fire's surface at its cell as filled, outlined triangles under the transform: a
// quad kind (0-5, 30-41) as two, any other as one; each triangle pulled toward its own
// centroid by `shrink`.
void draw_fire(mm_platform_api& platform, const mm_camera& camera, const mm_mat4_f64& transform,
               const c_vehicle_fire_cell& cell, const c_vehicle_fire& fire, double shrink, const mm_color8& colour)
{
    const uint32_t kind = fire.table_kind();
    const voxel_face_kind& entry = voxel_face_kind_table_get().kinds[kind];
    const bool quad = kind < 6 || (kind >= 30 && kind < 42);
    const uint32_t corners = quad ? 4 : 3;
    if (entry.edges.size() < corners)
        return;
    const mm_vec3_s32 voxel{cell.x, cell.y, cell.z};
    mm_vec3_f64 p[4];
    for (uint32_t j = 0; j < corners; ++j)
    {
        const voxel_face_edge& edge = entry.edges.get(j);
        p[j] = math_mat4_f64_transform_point(transform, surface_kind_debug_point(voxel, edge.id, edge.start));
    }
    const uint32_t triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (uint32_t t = 0; t < (quad ? 2u : 1u); ++t)
    {
        const mm_vec3_f64& a = p[triangles[t][0]];
        const mm_vec3_f64& b = p[triangles[t][1]];
        const mm_vec3_f64& c = p[triangles[t][2]];
        const mm_vec3_f64 centroid{(a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0, (a.z + b.z + c.z) / 3.0};
        const mm_vec3_f64 q[3] = {lerp(a, centroid, shrink), lerp(b, centroid, shrink), lerp(c, centroid, shrink)};
        debug_draw_triangle(camera, q[0], q[1], q[2], colour);
        for (uint32_t j = 0; j < 3; ++j)
            platform.draw_line(camera, q[j], q[(j + 1) % 3], colour);
    }
}

// Fires burn on either side of a surface, so both faces of their triangles show; they
// are hidden by what stands in front but write no depth, so that the active fires drawn
// over the map's in the same plane show. Afterwards culling, depth test and writes are on.
void set_fire_state(bool drawing)
{
    gl_set_cull_enabled(!drawing);
    gl_set_depth_state(true, !drawing);
}

} // namespace

void c_vehicle_fire_map::draw_debug(mm_platform_api& platform, const mm_camera& camera,
                                    const mm_mat4_f64& body_to_world) const
{
    mm_vec3_s32 min;
    mm_vec3_s32 max;
    if (!cells.get_bounds(min, max))
        return;
    mm_queue<c_vehicle_fire_cell*> list;
    cells_in_box(list, min, max);
    set_fire_state(true);
    for (const c_vehicle_fire_cell* cell : list)
        for (const c_vehicle_fire* fire : cell->fires)
            draw_fire(platform, camera, body_to_world, *cell, *fire, 0.0, {255, 0, 0, 255});
    set_fire_state(false);
}

void c_vehicle_body_fires::draw_active_debug(mm_platform_api& platform, const mm_camera& camera,
                                             const mm_mat4_f64& body_to_world) const
{
    set_fire_state(true);
    for (const c_vehicle_fire* fire : active)
        if (fire->cell != nullptr)
            draw_fire(platform, camera, body_to_world, *fire->cell, *fire, 0.2, {255, 165, 0, 255});
    set_fire_state(false);
}

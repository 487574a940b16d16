#include "game/render/submission/renderer_cull_draw_lists.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/render/mm_camera.h"
#include "game/render/frame/renderer_render_camera.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/view_frustum.h"

#include <algorithm>
#include <cfloat>

namespace
{

class culler
{
public:
    culler(const view_frustum& frustum, c_render_draw_lists& lists) : m_frustum(frustum), m_lists(lists) {}

    bool box_visible(const mm_aabb_f64& box)
    {
        bool visible = true;
        for (const mm_plane& plane : m_frustum.planes)
            if (math_aabb_f64_behind_plane(box, plane))
                visible = false;
        return count(visible);
    }

    bool sphere_visible(const mm_vec3& centre, float radius)
    {
        bool visible = true;
        for (const mm_plane& plane : m_frustum.planes)
        {
            const double d = double(plane.normal.x) * centre.x + double(plane.normal.y) * centre.y +
                             double(plane.normal.z) * centre.z;
            if (plane.distance > d + double(radius))
                visible = false;
        }
        return count(visible);
    }

    template <class Record>
    void boxes(mm_queue<Record>& list)
    {
        for (Record& r : list)
            r.visible = box_visible(r.bounds) ? 1 : 0;
    }

private:
    bool count(bool visible)
    {
        ++m_lists.records_tested;
        m_lists.records_visible += visible ? 1 : 0;
        return visible;
    }

    const view_frustum& m_frustum;
    c_render_draw_lists& m_lists;
};

void grow(mm_aabb_f64& box, const mm_vec3_f64& lo, const mm_vec3_f64& hi)
{
    box.min = {std::min(box.min.x, lo.x), std::min(box.min.y, lo.y), std::min(box.min.z, lo.z)};
    box.max = {std::max(box.max.x, hi.x), std::max(box.max.y, hi.y), std::max(box.max.z, hi.z)};
}

} // namespace

void renderer_cull_draw_lists(const mm_platform_base& platform, c_render_draw_lists& lists,
                              const mm_camera_perspective& current_camera)
{
    const float aspect = renderer_frame_aspect(platform, lists);
    mm_camera_perspective camera;
    renderer_build_render_camera(camera, current_camera, lists, aspect);
    view_frustum frustum;
    frustum_from_camera(frustum, aspect, camera);
    culler c(frustum, lists);

    c.boxes(lists.opaque_meshes);
    c.boxes(lists.dither_meshes);
    c.boxes(lists.clip_meshes);
    c.boxes(lists.skinned_meshes);
    c.boxes(lists.damageable_meshes);
    c.boxes(lists.tornadoes);
    c.boxes(lists.ash_clouds);
    c.boxes(lists.fish);
    c.boxes(lists.fish_b);
    c.boxes(lists.ocean_tiles);
    c.boxes(lists.glass_meshes);
    c.boxes(lists.glass_skinned_meshes);
    c.boxes(lists.additive_meshes);
    c.boxes(lists.lava_meshes);
    for (c_render_segment_record& r : lists.shockwaves)
        r.visible = c.sphere_visible(r.start, r.radius) ? 1 : 0;
    c.boxes(lists.trees);
    c.boxes(lists.foliage);
    c.boxes(lists.interior_volumes);
    c.boxes(lists.waterline_hulls);
    c.boxes(lists.interior_volumes_b);
    for (c_render_light_record& r : lists.lights)
        r.visible = c.sphere_visible(r.start, r.range) ? 1 : 0;
    for (c_render_tube_light_record& r : lists.tube_lights)
        r.visible = c.sphere_visible(math_mat4_translation(r.transform), 0.5f * r.length + r.range) ? 1 : 0;
    c.boxes(lists.spot_lights);

    lists.heatmap_bounds = {{DBL_MAX, DBL_MAX, DBL_MAX}, {-DBL_MAX, -DBL_MAX, -DBL_MAX}};
    lists.has_heatmap = 0;
    for (c_render_point_record& r : lists.heatmap_lights)
    {
        r.visible = c.sphere_visible(r.position, r.value) ? 1 : 0;
        if (r.visible != 0)
        {
            lists.has_heatmap = 1;
            const mm_vec3_f64 p = {r.position.x, r.position.y, r.position.z};
            grow(lists.heatmap_bounds, p, p);
        }
    }
    for (const c_render_mesh_instance& r : lists.lava_meshes)
    {
        if (r.visible == 0)
            continue;
        lists.has_heatmap = 1;
        grow(lists.heatmap_bounds, r.bounds.min, r.bounds.max);
    }
}

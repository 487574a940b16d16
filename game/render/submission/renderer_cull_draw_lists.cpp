/*
 * Tests the records of a frame's draw lists against the render camera's frustum and writes 1 or 0
 * into their visible bytes. One culler carries the frustum and the lists through the pass, so box
 * and sphere tests feed the same two counters. Later steps read those bytes: ocean tiles are
 * narrowed to rows only after their own test, and the heatmap's area is gathered from lava meshes
 * already tested. A record is hidden only when it lies wholly behind one plane, so some just
 * outside the view stay visible.
 */
#include "game/render/submission/renderer_cull_draw_lists.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/render/mm_camera.h"
#include "game/render/frame/environment_map_readers.h"
#include "game/render/frame/renderer_render_camera.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/ocean/ocean_wave_records.h"
#include "game/world/environment/view_frustum.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{

// Rows tested together: fewer boxes to test, a few more rows drawn at a band's edge.
constexpr uint32_t ocean_band_rows = 4;

// Holds references only, so the frustum and the lists must outlive it.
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
        // Inside is where the dot product reaches the plane's distance. With a distance of 10 and
        // a centre at 7, a radius of 2 gives 10 > 9 and hides the sphere; a radius of 3 touches
        // the plane and stays visible.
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
    // Needs the visible bytes written just above: a tile already hidden is passed over.
    for (c_render_single_transform_mesh_record& tile : lists.ocean_tiles)
        renderer_cull_ocean_rows(frustum, tile, lists.wave_magnitude);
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
    // The sphere takes in the tube's half length and its light's reach: length 4 and range 3 give
    // 0.5 * 4 + 3 = 5.
    for (c_render_tube_light_record& r : lists.tube_lights)
        r.visible = c.sphere_visible(math_mat4_translation(r.transform), 0.5f * r.length + r.range) ? 1 : 0;
    c.boxes(lists.spot_lights);

    // Starts inside out, so the first grow sets both corners. With nothing found it stays so, and
    // the bounds mean something only when `has_heatmap` is 1.
    lists.heatmap_bounds = {{DBL_MAX, DBL_MAX, DBL_MAX}, {-DBL_MAX, -DBL_MAX, -DBL_MAX}};
    lists.has_heatmap = 0;
    for (c_render_point_record& r : lists.heatmap_lights)
    {
        r.visible = c.sphere_visible(r.position, r.value) ? 1 : 0;
        if (r.visible != 0)
        {
            lists.has_heatmap = 1;
            // Only the light's position widens the area, not its radius; a lava mesh below adds
            // its whole box.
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

void renderer_cull_ocean_rows(const view_frustum& frustum, c_render_single_transform_mesh_record& tile,
                              float wave_magnitude)
{
    // On a visible tile, 0 and 0 stand for the whole mesh, which is what the early returns leave.
    tile.first_index = 0;
    tile.index_count = 0;
    if (tile.visible == 0 || wave_magnitude > 0.0f)
        return;
    // Each step of `word` halves the rows. The bound keeps this shift defined, and the one in
    // `row_metres` too: 32 or more gives no rows, hence no bands, and returns below.
    const uint32_t rows = tile.word < 32 ? ocean_grid >> tile.word : 0;
    // Rounds up so that a short last band counts: 10 rows give (10 + 3) / 4 = 3 bands, the last of
    // 2 rows.
    const uint32_t bands = (rows + ocean_band_rows - 1) / ocean_band_rows;
    if (bands < 2)
        return;
    // The mesh's rows run along x, one after another in z, each `6 * rows` indices; a tile's
    // transform scales and moves it, no more. Its heights are added at the translation's y.
    const mm_mat4& m = tile.transform;
    // The span in x is even about the middle, so its sign can be dropped. The z scale keeps its
    // sign, because a negative one reverses where the bands lie.
    const double scale_x = std::fabs(double(m.m[0]));
    const double scale_z = double(m.m[10]);
    const mm_vec3& at = math_mat4_translation(m);
    const double half = ocean_grid_spacing * ocean_grid * 0.5;
    const double row_metres = ocean_grid_spacing * double(1u << tile.word);
    mm_aabb_f64 box{};
    box.min.x = double(at.x) - scale_x * (half + ocean_wave_reach);
    box.max.x = double(at.x) + scale_x * (half + ocean_wave_reach);
    box.min.y = double(at.y) - ocean_wave_reach;
    box.max.y = double(at.y) + ocean_wave_reach;
    // The four sides meet at the eye; nothing behind the plane through it is drawn. It is
    // taken a metre further back for the planes' single precision.
    mm_plane sides[5] = {frustum.planes[2], frustum.planes[3], frustum.planes[4], frustum.planes[5],
                         frustum.planes[0]};
    mm_vec3_f64 eye;
    plane_intersection_point(eye, frustum.planes[2], frustum.planes[3], frustum.planes[4]);
    const mm_vec3& n = sides[4].normal;
    // Keeps the normal of `planes[0]` and replaces its distance. Inside is where the dot product
    // is larger, so taking 1.0 off moves the plane backward.
    sides[4].distance = double(n.x) * eye.x + double(n.y) * eye.y + double(n.z) * eye.z - 1.0;
    uint32_t first = bands;
    uint32_t last = 0;
    for (uint32_t band = 0; band < bands; ++band)
    {
        const double z0 = -half + row_metres * double(band * ocean_band_rows) - ocean_wave_reach;
        const double z1 = -half + row_metres * double(std::min((band + 1) * ocean_band_rows, rows)) + ocean_wave_reach;
        const double a = double(at.z) + scale_z * z0;
        const double b = double(at.z) + scale_z * z1;
        box.min.z = std::min(a, b);
        box.max.z = std::max(a, b);
        bool seen = true;
        for (uint32_t plane = 0; plane < 5 && seen; ++plane)
            seen = !math_aabb_f64_behind_plane(box, sides[plane]);
        if (seen)
        {
            // Unseen bands between the first and last seen ones are drawn too, because the record
            // holds a single index range.
            first = std::min(first, band);
            last = band;
        }
    }
    if (first == bands)
    {
        tile.visible = 0;
        return;
    }
    const uint32_t row_indices = 6 * rows;
    const uint32_t first_row = first * ocean_band_rows;
    const uint32_t end_row = std::min((last + 1) * ocean_band_rows, rows);
    if (first_row == 0 && end_row == rows)
        return;
    // With 16 rows and bands 1 and 2 seen, rows 4 to 11 remain: at 96 indices a row, the first
    // index is 384 and the count 768.
    tile.first_index = first_row * row_indices;
    tile.index_count = (end_row - first_row) * row_indices;
}

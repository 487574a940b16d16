#include "engine/render/c_resource_object.h"
#include "game/render/submission/scene_world_geometry.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/ocean/c_scene_ocean.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

constexpr double cell_metres = 208.0;
constexpr double half_cell = cell_metres * 0.5;
// Patches along the longer axis of a split are stretched to close the seam with their
// finer neighbours.
constexpr double seam_stretch = 1.05;
constexpr uint32_t max_level = 5;
// A view distance past the world's size would make a root no queue can split; the sea is
// then drawn as if it ended at this root.
constexpr int32_t max_root_cells = 1 << 12;
// At half the default view distance or less every patch takes the next coarser grid: a
// software renderer spends most of the sea's time on its vertices, and the nearest patches
// hold most of them.
constexpr float coarse_view_distance = 4000.0f;

double snapped(double v)
{
    return std::round(v / cell_metres) * cell_metres;
}

} // namespace

int32_t ocean_root_size(float view_distance)
{
    if (!(view_distance > float(cell_metres)))
        return 1;
    const double exponent = std::ceil(std::log2(double(view_distance) / cell_metres));
    if (exponent >= 12.0)
        return max_root_cells;
    return int32_t(1) << int32_t(exponent);
}

void ocean_collect_patches(const mm_vec3_f64& camera, float view_distance, mm_queue<ocean_patch_draw>& out)
{
    const double sx = snapped(camera.x);
    const double sz = snapped(camera.z);
    const int32_t n = ocean_root_size(view_distance);
    const int32_t h = int32_t(std::floor(std::max(camera.y - 1000.0, 0.0) / 50.0));
    const int32_t coarser = view_distance <= coarse_view_distance ? 1 : 0;

    mm_queue<ocean_patch_node> queue;
    queue.emplace_back()->construct(-n, -n, 2 * n);
    for (uint32_t next = 0; next < queue.size(); ++next)
    {
        const ocean_patch_node node = *queue.at(next);
        const int32_t s = node.size;
        const int32_t ex = std::abs(node.x + s) < std::abs(node.x) ? node.x + s : node.x;
        const int32_t ez = std::abs(node.z + s) < std::abs(node.z) ? node.z + s : node.z;
        const int32_t d = std::max(std::abs(ex), std::abs(ez));
        if (s >= 2 && d + h - 6 < s)
        {
            const int32_t half = s / 2;
            for (int32_t j = 0; j < 2; ++j)
                for (int32_t i = 0; i < 2; ++i)
                    queue.emplace_back()->construct(node.x + half * i, node.z + half * j, half);
            continue;
        }
        ocean_patch_draw& draw = *out.emplace_back();
        draw.node = node;
        const double extent = half_cell * s;
        const double cx = cell_metres * node.x + sx + extent - half_cell;
        const double cz = cell_metres * node.z + sz + extent - half_cell;
        draw.box = {{cx - extent, -1.0, cz - extent}, {cx + extent, 1.0, cz + extent}};
        math_mat4_f64_set_identity(draw.transform);
        if (s >= 2)
        {
            const double l = std::log2(double(s));
            double scale_x = s;
            double scale_z = s;
            if (ex != ez)
            {
                if (ex < ez)
                    scale_x = seam_stretch * s;
                else
                    scale_z = seam_stretch * s;
            }
            math_mat4_f64_set_scale(draw.transform, scale_x, 1.0 / l, scale_z);
            math_mat4_f64_translation(draw.transform) = {cx, -0.5 * l, cz};
        }
        else
            math_mat4_f64_translation(draw.transform) = {cx, 0.0, cz};
        draw.level = uint32_t(std::clamp(int32_t(std::floor((d + h) * 0.4)) + coarser, 0, int32_t(max_level)));
    }
}

void submit_ocean_patches(scene_geometry_walk& w, const c_scene_ocean& ocean, float view_distance,
                          double height_offset)
{
    mm_queue<ocean_patch_draw> patches;
    ocean_collect_patches(w.camera, view_distance, patches);
    bool foam_listed[max_level + 1] = {};
    for (ocean_patch_draw& patch : patches)
    {
        mm_aabb_f64 box{};
        ocean.expand_bounds(box, patch.box.min, patch.box.max);
        math_mat4_f64_translation(patch.transform).y += height_offset;
        const auto* mesh = static_cast<const c_resource_object_geometry*>(ocean.geometry[patch.level].object);
        w.lists.add_ocean_tile(mesh, patch.transform, box, patch.level);
        if (mesh == nullptr || foam_listed[patch.level])
            continue;
        // The ranges were made with the upload queued beside these lists' requests, which
        // runs before the frame draws.
        foam_listed[patch.level] = true;
        const std::vector<ocean_index_range>& ranges = ocean.foam_ranges[patch.level];
        *w.lists.ocean_foam_meshes.emplace_back() = {mesh, w.lists.ocean_foam_ranges.size() / 2,
                                                      uint32_t(ranges.size())};
        for (const ocean_index_range& r : ranges)
        {
            w.lists.ocean_foam_ranges.push_back(r.first);
            w.lists.ocean_foam_ranges.push_back(r.end);
        }
    }
}

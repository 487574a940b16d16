/*
 * Edits a tile's trees with a brush that grows new ones outward from those already standing,
 * erases one at random or erases all it covers. Growth works from grow_front, a list of indices
 * into trees, which is rebuilt on each growing update because erasing or loading changes what an
 * index refers to. New trees go through try_plant_tree, which finds the ground with a physics ray
 * and appends to trees.
 */
#include "game/editors/tile/c_application_state_tile_editor.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/platform/mm_platform.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double two_pi = 6.283185307179586;
// Growth stays this far inside the tile, in every axis.
constexpr double tile_half_extent = 500.0;
constexpr double plant_ray_reach = 25.0;
constexpr uint32_t plant_group = 127;
constexpr uint32_t plant_mask = 255;

// A fresh draw in [0, 1].
double unit_random()
{
    // Keeping 15 bits makes 0x7fff the largest draw, which divides to exactly 1.0, so both ends
    // can occur.
    return double(mm_rand() & 0x7fff) / 32767.0;
}

// Ignores height, so the brush acts as a vertical cylinder. Compare the result with squared radii.
double horizontal_distance_squared(const mm_mat4_f64& tree, const mm_vec3_f64& point)
{
    const double dx = tree.m[12] - point.x;
    const double dz = tree.m[14] - point.z;
    return dx * dx + dz * dz;
}

mm_mat4_f64 tree_transform(double scale, double x, double y, double z)
{
    mm_mat4_f64 tree;
    tree.m[0] = tree.m[5] = tree.m[10] = scale;
    tree.m[12] = x;
    tree.m[13] = y;
    tree.m[14] = z;
    return tree;
}

bool inside_tile(double value)
{
    return value >= -tile_half_extent && value <= tile_half_extent;
}
} // namespace

void c_application_state_tile_editor::load_tree_instances(mm_platform& platform, const mm_string& path)
{
    trees.clear();
    mm_queue<mm_vec4> records;
    tile_instances_load_trees(platform.file_system, path, records);
    for (const mm_vec4& record : records)
        trees.push_back(tree_transform(record.w, record.x, record.y, record.z));
}

void c_application_state_tile_editor::update_tree_painting()
{
    if (!paint_trees || !paint_hit || !painting)
        return;
    const double radius_squared = paint_radius * paint_radius;
    if (paint_mode == 1)
    {
        mm_queue<uint32_t> under;
        for (uint32_t i = trees.size(); i-- > 0;)
            if (horizontal_distance_squared(trees.get(i), paint_point) < radius_squared)
                under.push_back(i);
        // The empty check also keeps the remainder from dividing by zero.
        if (!under.empty())
            trees.erase(under.get(uint32_t(mm_rand()) % under.size()));
        return;
    }
    if (paint_mode == 2)
    {
        // Runs from the end so that trees moved by an erase have been tested already; counting up
        // would skip the one that lands in slot i.
        for (uint32_t i = trees.size(); i-- > 0;)
            if (horizontal_distance_squared(trees.get(i), paint_point) < radius_squared)
                trees.erase(i);
        return;
    }
    if (paint_mode != 0)
        return;

    grow_front.clear();
    // Trees up to one placement radius outside the brush still count as sources, so growth can
    // enter the brush from its edge.
    const double reach = placement_radius + paint_radius;
    for (uint32_t i = 0; i < trees.size(); ++i)
        if (horizontal_distance_squared(trees.get(i), paint_point) < reach * reach)
            grow_front.push_back(i);
    if (grow_front.empty())
    {
        const double angle = unit_random() * two_pi;
        // The square root spreads seeds evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        const double distance = std::sqrt(unit_random()) * paint_radius;
        const mm_vec3_f64 seed{paint_point.x + std::cos(angle) * distance, paint_point.y,
                               paint_point.z + std::sin(angle) * distance};
        if (try_plant_tree(seed))
            grow_front.push_back(trees.size() - 1);
    }
    grow_trees(spawn_rate);
}

void c_application_state_tile_editor::grow_trees(uint32_t passes)
{
    const double radius_squared = paint_radius * paint_radius;
    for (uint32_t pass = 0; pass < passes; ++pass)
    {
        if (grow_front.empty())
            return;
        const double variance = placement_variance;
        // With a radius of 10 and a variance of 3, draws of 0, 0.5 and 1 give 7, 10 and 13 before
        // the clamp.
        const double spacing =
            std::clamp(placement_radius + unit_random() * 2.0 * variance - variance, 4.0, 40.0);
        const uint32_t source_slot = uint32_t(mm_rand()) % grow_front.size();
        // Copied: planting appends to `trees`, which may move its storage.
        const mm_mat4_f64 source = trees.get(grow_front.get(source_slot));
        bool grown = false;
        for (uint32_t attempt = 0; attempt < grow_attempts && !grown; ++attempt)
        {
            const double angle = unit_random() * two_pi;
            // Candidates fall in a ring one to two spacings from the source: at spacing 8, a draw
            // of 0.25 gives 12.
            const double distance = spacing + std::sqrt(unit_random()) * spacing;
            const mm_vec3_f64 candidate{source.m[12] + std::cos(angle) * distance, source.m[13],
                                        source.m[14] + std::sin(angle) * distance};
            const double to_brush_x = candidate.x - paint_point.x;
            const double to_brush_z = candidate.z - paint_point.z;
            if (to_brush_x * to_brush_x + to_brush_z * to_brush_z > radius_squared)
                continue;
            const double margin = spacing / 4.0;
            if (!inside_tile(candidate.x - margin) || !inside_tile(candidate.x + margin) ||
                !inside_tile(candidate.z - margin) || !inside_tile(candidate.z + margin) ||
                !inside_tile(candidate.y))
                continue;
            bool crowded = false;
            for (const mm_mat4_f64& tree : trees)
                if (horizontal_distance_squared(tree, candidate) < spacing * spacing)
                {
                    crowded = true;
                    break;
                }
            if (crowded)
                continue;
            if (try_plant_tree(candidate))
            {
                grow_front.push_back(trees.size() - 1);
                grown = true;
            }
        }
        // A source whose attempts all failed leaves the front, though its tree stays. The swap
        // reorders the front, which is harmless because sources are picked at random.
        if (!grown)
            grow_front.erase_swap_last(source_slot);
    }
}

// Looks for a surface within 25 above or below the point and refuses one at or below height 0.
// Success appends exactly one tree, so callers take trees.size() - 1 as its index.
bool c_application_state_tile_editor::try_plant_tree(const mm_vec3_f64& point)
{
    const mm_segment_f64 ray{{point.x, point.y + plant_ray_reach, point.z},
                             {point.x, point.y - plant_ray_reach, point.z}};
    mm_vec3_f64 hit;
    mm_physics_scene_object* object = nullptr;
    if (!physics.ray_cast_closest(ray, hit, object, plant_group, plant_mask) || hit.y <= 0.0)
        return false;
    const double scale = double(scale_min) + unit_random() * double(scale_max - scale_min);
    // Depth grows with scale: a maximum of 0.5 at scale 2 lets the tree sink by up to 1.0.
    const double depth = double(planting_depth_max) * scale;
    const double sink = unit_random() * depth;
    trees.push_back(tree_transform(scale, hit.x, hit.y - sink, hit.z));
    return true;
}

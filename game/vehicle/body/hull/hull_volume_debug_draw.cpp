/*
 * Draws the hull's internal state for inspection, each part chosen by a bit of debug_flags: 1 the
 * volume octree, 2 the forces, 4 the surface samples and meshes, 8 the water patch. Flags of 5,
 * for instance, show both the octree and the samples. draw_volume_debug switches depth and culling
 * state between the parts, so their order matters, and the sample tree is drawn through the
 * visitor's callbacks. The door panels come last and depend on no flag.
 */
#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform_api.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/definitions/meshes/debug_draw_triangle_buffers.h"
#include "game/vehicle/body/hull/hull_model_forces.h"
#include "game/vehicle/body/hull/hull_sample_debug_visitor.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/body/hull/water_octree.h"

#include <algorithm>

namespace
{

mm_color8 palette(uint32_t index)
{
    mm_color8 c;
    return math_color8_from_palette(c, index);
}

// Switches depth test, depth writing and culling together: off for lines that must show through
// the hull, on for solid meshes.
void set_depth_and_culling(bool on)
{
    gl_set_depth_state(on, on);
    gl_set_cull_enabled(on);
}

} // namespace

// Drawn just like an emerged node, so the needles of a node cut by the surface are drawn twice in
// the same place.
void hull_sample_debug_visitor::draw_submerged(const c_hull_sample_node& node, const mm_mat4_f64& transform)
{
    draw_needles(node, transform);
}

void hull_sample_debug_visitor::draw_emerged(const c_hull_sample_node& node, const mm_mat4_f64& transform)
{
    draw_needles(node, transform);
}

void hull_sample_debug_visitor::draw_needles(const c_hull_sample_node& node, const mm_mat4_f64& transform)
{
    const mm_color8 white{255, 255, 255, 255};
    for (uint32_t kind = 0; kind < voxel_face_kind_count; ++kind)
    {
        // Written as a negated comparison so that a NaN area is skipped as well.
        if (!(node.area[kind] > 0.0f))
            continue;
        const mm_vec3& c = node.centroid[kind];
        const mm_vec3 n = voxel_face_kind_normal_f32(kind);
        // The ends are in the hull's own space and the platform applies the transform. A centroid
        // at (1,0,2) with normal (0,1,0) gives a needle ending at (1,0.5,2), whatever the area.
        platform.draw_line_transformed(camera, transform, {c.x, c.y, c.z},
                                       {c.x + 0.5 * n.x, c.y + 0.5 * n.y, c.z + 0.5 * n.z}, white);
    }
}

void c_vehicle_hull_model::draw_volume_debug(mm_platform_api& platform, const mm_camera& camera,
                                             const mm_mat4_f64& transform, const mm_aabb_f64& mesh_bounds,
                                             uint32_t debug_flags, const mm_queue_owned<vehicle_door_seal>& door_seals,
                                             const mm_color8& colour) const
{
    if (has_seed_column == 0)
        return;
    const double largest = std::max({mesh_bounds.max.x - mesh_bounds.min.x, mesh_bounds.max.y - mesh_bounds.min.y,
                                     mesh_bounds.max.z - mesh_bounds.min.z});
    // Starting values: hull_traversal_depths takes all three by reference and adjusts them to the
    // size of the mesh bounds.
    int32_t volume_depth = 10;
    int32_t sample_limit = 10;
    int32_t sample_whole = 7;
    hull_traversal_depths(largest, volume_depth, sample_limit, sample_whole);

    set_depth_and_culling(false);
    if ((debug_flags & 1u) != 0 && volume_octree.root().count != 0)
        water_octree_debug_draw(platform, camera, volume_octree.root(), water, transform, volume_octree.get_extent(),
                                0, volume_depth);
    if ((debug_flags & 4u) != 0)
    {
        // An empty sample tree has a root of radius 0, which no fraction can be taken of.
        if (samples.root().count != 0)
        {
            hull_sample_debug_visitor visitor{platform, camera};
            water_octree_debug_classify(visitor, samples.root(), water, transform, samples.get_extent(), 0,
                                        sample_whole, sample_limit);
        }
        // The meshes are solid and need depth and culling, unlike the tree lines before them.
        // Colour 0 is the outer mesh, and compartment i gets i + 1.
        set_depth_and_culling(true);
        debug_draw_voxel_mesh(camera, transform, outer_mesh, {palette(0)});
        for (uint32_t i = 0; i < compartments.size(); ++i)
            debug_draw_voxel_mesh(camera, transform, compartments.get(i)->surfaces.mesh, {palette(i + 1)});
        set_depth_and_culling(false);
    }

    set_depth_and_culling(true);
    if ((debug_flags & 8u) != 0)
    {
        // Limits the count to the size of the array, so a larger point_count cannot read past its
        // end.
        const uint32_t points = std::min(water.point_count, water_surface_patch::max_points);
        for (uint32_t i = 0; i < points; ++i)
        {
            const mm_vec3_f64& p = water.points[i];
            mm_mat4_f64 at;
            math_mat4_f64_translation(at) = p;
            platform.draw_box_wire_centered(camera, at, {0.25, 0.25, 0.25}, colour);
            // The line shows the motion at full scale from its point; points and triangles are
            // drawn without the hull's transform.
            const mm_vec3& d = water.motions[i];
            platform.draw_line(camera, p, {p.x + d.x, p.y + d.y, p.z + d.z}, colour);
        }
        const uint32_t triangles = std::min(water.triangle_count, water_surface_patch::max_triangles);
        for (uint32_t i = 0; i < triangles; ++i)
        {
            const mm_vec3_f64* c = water.triangles[i].corners;
            for (uint32_t j = 0; j < 3; ++j)
                platform.draw_line(camera, c[j], c[(j + 1) % 3], colour);
        }
    }
    if ((debug_flags & 2u) != 0)
    {
        const mm_vec3_f64& origin = math_mat4_f64_translation(transform);
        for (const c_hull_force_record& record : forces)
        {
            // Only the translation is added, since the points are already in world orientation;
            // applying the whole transform would rotate them twice.
            const mm_vec3_f64 from{origin.x + record.point.x, origin.y + record.point.y, origin.z + record.point.z};
            platform.draw_line(camera, from,
                               {from.x + 0.1 * record.force.x, from.y + 0.1 * record.force.y,
                                from.z + 0.1 * record.force.z},
                               {255, 128, 0, 255});
        }
    }

    // The door panels see-through over everything else: depth tested, not written.
    gl_set_depth_state(true, false);
    for (const vehicle_door_seal* door : door_seals)
        debug_draw_voxel_mesh(camera, transform, door->mesh, {colour, 0.5f, 127});
    // Turns depth writing back on for whatever is drawn next.
    gl_set_depth_state(true, true);
}

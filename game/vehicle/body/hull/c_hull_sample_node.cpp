/*
 * Builds a sample node's bounds, per-kind surface areas and centroids, kind mask and bounding
 * sphere from its children. It reads the children's finished values, so a tree has to be
 * aggregated from the bottom up.
 */
#include "game/vehicle/body/hull/c_hull_sample_node.h"

#include <cfloat>
#include <cmath>

void c_hull_sample_node::aggregate()
{
    constexpr float least_area = 1e-7f;
    bounds_min = {DBL_MAX, DBL_MAX, DBL_MAX};
    bounds_max = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
    for (uint32_t k = 0; k < voxel_face_kind_count; ++k)
    {
        area[k] = 0.0f;
        centroid[k] = {};
    }
    for (const c_hull_sample_node* child : children)
    {
        if (child == nullptr)
            continue;
        bounds_min = {std::fmin(bounds_min.x, child->bounds_min.x), std::fmin(bounds_min.y, child->bounds_min.y),
                      std::fmin(bounds_min.z, child->bounds_min.z)};
        bounds_max = {std::fmax(bounds_max.x, child->bounds_max.x), std::fmax(bounds_max.y, child->bounds_max.y),
                      std::fmax(bounds_max.z, child->bounds_max.z)};
        for (uint32_t k = 0; k < voxel_face_kind_count; ++k)
        {
            float a = child->area[k];
            // Centroids are summed weighted by area and divided by the total afterwards: areas 1
            // and 3 at x = 0 and x = 4 give 12 / 4 = 3. Skipping tiny areas keeps that division
            // away from zero.
            if (a > least_area)
            {
                area[k] += a;
                centroid[k].x += child->centroid[k].x * a;
                centroid[k].y += child->centroid[k].y * a;
                centroid[k].z += child->centroid[k].z * a;
            }
        }
    }
    kinds = 0;
    for (uint32_t k = 0; k < voxel_face_kind_count; ++k)
    {
        if (area[k] > least_area)
            math_vec3_div_assign_scalar(centroid[k], area[k]);
        // One bit per kind, so the mask holds at most 64 kinds.
        if (area[k] > 0.0f)
            kinds |= uint64_t(1) << k;
    }
    centre = {(bounds_min.x + bounds_max.x) / 2.0, (bounds_min.y + bounds_max.y) / 2.0, (bounds_min.z + bounds_max.z) / 2.0};
    // Half the box diagonal, so the sphere encloses the box: sides 2, 2 and 1 give 1.5.
    radius = float(0.5 * math_vec3_f64_distance(bounds_min, bounds_max));
}

/*
 * Frees and summarises the nodes of a hull's surface sample octree. Deleting a node deletes its
 * whole subtree. The summary reads direct children only, so they must be complete before their
 * parent is aggregated.
 */
#include "game/vehicle/c_hull_sample_node.h"

#include <cfloat>
#include <cmath>

c_hull_sample_node::~c_hull_sample_node()
{
    for (c_hull_sample_node* child : children)
        delete child;
}

void c_hull_sample_node::aggregate()
{
    constexpr float least_area = 1e-7f;
    // Starts inverted so that the first child's box replaces it. With no child present it stays
    // inverted and the radius comes out infinite, so a node needs at least one child here.
    box_min = {DBL_MAX, DBL_MAX, DBL_MAX};
    box_max = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
    for (uint32_t k = 0; k < voxel_face_kind_count; ++k)
    {
        area[k] = 0.0f;
        centroid[k] = {};
    }
    for (const c_hull_sample_node* child : children)
    {
        if (child == nullptr)
            continue;
        box_min = {std::fmin(box_min.x, child->box_min.x), std::fmin(box_min.y, child->box_min.y),
                   std::fmin(box_min.z, child->box_min.z)};
        box_max = {std::fmax(box_max.x, child->box_max.x), std::fmax(box_max.y, child->box_max.y),
                   std::fmax(box_max.z, child->box_max.z)};
        for (uint32_t k = 0; k < voxel_face_kind_count; ++k)
        {
            float a = child->area[k];
            if (a > least_area)
            {
                area[k] += a;
                // Holds a weighted sum until the division below: areas 1 and 3 at x 0 and 4 sum to
                // 12, and 12 / 4 gives 3.
                centroid[k].x += child->centroid[k].x * a;
                centroid[k].y += child->centroid[k].y * a;
                centroid[k].z += child->centroid[k].z * a;
            }
        }
    }
    for (uint32_t k = 0; k < voxel_face_kind_count; ++k)
    {
        if (area[k] > least_area)
            math_vec3_div_assign_scalar(centroid[k], area[k]);
    }
    centre = {(box_min.x + box_max.x) / 2.0, (box_min.y + box_max.y) / 2.0, (box_min.z + box_max.z) / 2.0};
    double dx = box_max.x - box_min.x, dy = box_max.y - box_min.y, dz = box_max.z - box_min.z;
    radius = float(std::sqrt(dx * dx + dy * dy + dz * dz) / 2.0);
}

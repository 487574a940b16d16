/*
 * Finds the compartment that contains a world point by taking the point into hull space, rounding
 * it to a voxel and looking that voxel up. Cheap distance and box tests come first, and the two
 * outputs are written only when a compartment is returned.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"

#include <cmath>

c_vehicle_compartment* c_scene_vehicle_body::get_compartment_at_position(const mm_vec3_f64& point,
                                                                         int32_t& out_index,
                                                                         float& out_water_level) const
{
    const c_hull_sample_node& root = hull.samples.root();
    const mm_vec3_f64 centre = math_mat4_f64_transform_point(hull.evaluated_transform, root.centre);
    // Written as a negated comparison so that a NaN distance is rejected too.
    if (!(math_vec3_f64_distance(point, centre) <= 2.0 * double(root.radius)))
        return nullptr;
    const mm_vec3_f64 local = math_mat4_f64_transform_point(hull.evaluated_inverse, point);
    const double scaled[3] = {local.x * 4.0, local.y * 4.0, local.z * 4.0};
    int32_t v[3];
    for (int i = 0; i < 3; ++i)
    {
        // Far outside any body: also keeps the conversion below in range.
        if (!(std::fabs(scaled[i]) < 4096.0))
            return nullptr;
        // Four voxels per metre, rounded to the nearest: 1.3 becomes 5.2 and then voxel 5.
        v[i] = int32_t(std::lround(scaled[i]));
    }
    const mm_vec3_s32 voxel{v[0], v[1], v[2]};
    if (voxel.x < hull.cell_min.x || voxel.y < hull.cell_min.y || voxel.z < hull.cell_min.z ||
        voxel.x > hull.cell_max.x || voxel.y > hull.cell_max.y || voxel.z > hull.cell_max.z)
        return nullptr;
    const int32_t* value = hull.find_voxel_compartment(voxel);
    if (value == nullptr || *value < 0 || uint32_t(*value) >= hull.compartments.size())
        return nullptr;
    c_vehicle_compartment* compartment = hull.compartments.get(uint32_t(*value));
    out_index = *value;
    // A nearly empty compartment reports a level 10 below its bottom, so no point inside it counts
    // as under water. Otherwise the fill interpolates: bottom -1, top 3 and fill 0.25 give 0.
    out_water_level = compartment->fill < 0.001f ? compartment->bottom - 10.0f
                                                 : compartment->bottom + (compartment->top - compartment->bottom) *
                                                                             compartment->fill;
    return compartment;
}

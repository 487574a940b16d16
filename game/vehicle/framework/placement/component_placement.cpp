#include "game/vehicle/framework/placement/component_placement.h"

#include "game/vehicle/framework/c_scene_vehicle_component_base.h"

mm_mat4_f64 component_placement_f64(const c_scene_vehicle_component_base& component, const mm_vec3& body_center)
{
    // Row i of the rotation is the block's axis i: column i of the placement.
    mm_mat4_f64 placement;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            placement.m[column * 4 + row] = double(component.rotation[column * 3 + row]);
    math_mat4_f64_translation(placement) = {double(component.voxel_position.x) * 0.25 - double(body_center.x),
                                            double(component.voxel_position.y) * 0.25 - double(body_center.y),
                                            double(component.voxel_position.z) * 0.25 - double(body_center.z)};
    return placement;
}

mm_mat3 component_rotation_mat3(const c_scene_vehicle_component_base& component)
{
    // Row i of the saved rotation is the component's axis i: column i of the matrix.
    mm_mat3 r;
    for (int i = 0; i < 9; ++i)
        r.m[i] = float(component.rotation[i]);
    return r;
}

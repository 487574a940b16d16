/*
 * Flips the block's placement axes by its mirror signs, then carries the result into the world
 * with the body's transform.
 */
#include "game/vehicle/components/radar/sensor_block_world.h"

#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/placement/component_placement.h"

mm_mat4_f64 sensor_block_world(const c_scene_vehicle_component_base& block, const mm_mat4_f64& body_world,
                               const mm_vec3& body_center)
{
    mm_mat4_f64 placement = component_placement_f64(block, body_center);
    if (block.definition != nullptr)
    {
        const mm_vec3_s32 signs = block.definition->get_mirror_signs();
        const int32_t sign[3] = {signs.x, signs.y, signs.z};
        // Each sign scales one whole axis: an x sign of -1 negates m[0], m[1] and m[2]. Elements
        // 12 to 14 are left alone.
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                placement.m[c * 4 + r] *= double(sign[c]);
    }
    return math_mat4_f64_mul(body_world, placement);
}

/*
 * Rounds world metres to whole voxels in double, and turns voxels back into float positions
 * relative to an origin or through a matrix. It also passes voxel triples through a document.
 */
#include "engine/foundation/geometry/voxel_position.h"

#include <cmath>

namespace
{
int32_t voxel_position_component(double metres)
{
    // Snapped to the 0.25 m grid first, then counted in voxels, so values a hair under a
    // half still round as the grid does.
    const double snapped = std::floor(metres * 4.0 + 0.5) * 0.25;
    // 0.37 m gives floor(1.98) = 1, snapped 0.25, voxel 1; -0.125 m gives floor(0.0) = 0, so
    // negative halves go up as well.
    return int32_t(std::floor(snapped * 4.0 + 0.5));
}
} // namespace

mm_vec3_s32 voxel_position_from_world(const mm_vec3_f64& position)
{
    return mm_vec3_s32{voxel_position_component(position.x), voxel_position_component(position.y),
                       voxel_position_component(position.z)};
}

mm_vec3 voxel_to_local_position(const mm_vec3_s32& voxel, const mm_vec3& origin)
{
    return mm_vec3{float(voxel.x) * 0.25f - origin.x, float(voxel.y) * 0.25f - origin.y,
                   float(voxel.z) * 0.25f - origin.z};
}

mm_vec3 voxel_to_transformed_position(const mm_vec3_s32& voxel, const mm_mat4& matrix)
{
    const float x = float(voxel.x) * 0.25f;
    const float y = float(voxel.y) * 0.25f;
    const float z = float(voxel.z) * 0.25f;
    const float* m = matrix.m;
    // Elements 12 to 14 are the translation. The fourth row is ignored and nothing is divided by
    // w, so the matrix must be affine.
    return mm_vec3{m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                   m[2] * x + m[6] * y + m[10] * z + m[14]};
}

void ivec3_serialise_xyz(mm_vec3_s32& value, mm_document& document, mm_xml_node* node)
{
    document.serialise_int(node, "x", value.x, 0);
    document.serialise_int(node, "y", value.y, 0);
    document.serialise_int(node, "z", value.z, 0);
}

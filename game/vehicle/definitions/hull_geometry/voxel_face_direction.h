#pragma once

#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

// A face of a voxel cell named by its outward normal: 0 -x, 1 -y, 2 -z, 3 +x, 4 +y, 5 +z
// (the negative faces first). Not the component code's direction order (+x, -x, +y, ...).

// Indices above 5 give (1, 0, 0), as 3 does.
mm_vec3_s32 voxel_face_normal_from_index(uint32_t face);
// Any vector other than the six unit normals gives 0.
uint32_t voxel_face_index_from_normal(const mm_vec3_s32& normal);

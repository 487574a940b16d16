#pragma once

#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_stream.h"

// A component's cell on a vehicle body's grid as messages carry it: x, y and z as three
// separate s32, so a stream cut inside it still moves the values that fit.
void stream_serialise_voxel_position(mm_stream& stream, mm_vec3_s32& voxel_position);

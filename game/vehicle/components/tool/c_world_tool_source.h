#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

// A tool block's working segment as the world sees it. The tool and the world's tool list
// share it; it lives until the last of them lets it go. Only the tool writes it.
struct c_world_tool_source
{
    // World ends of the segment.
    mm_vec3_f64 start;
    mm_vec3_f64 end;
    // The tool's voxel in its body.
    mm_vec3_s32 voxel;
    // The definition's "tool_type"; what each type does is the world's business.
    uint32_t tool_type = 0;
    uint32_t vehicle_id = 0;
    uint32_t body_id = 0;
    // Whether the tool acts this tick.
    uint8_t is_active = 0;
};

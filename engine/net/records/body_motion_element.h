#pragma once

#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/serialise/mm_stream.h"

#include <cstdint>

// The pose of one vehicle body in a motion-state event. A compact pose is relative to the
// event's reference body, so its position fits f32 and saves 12 bytes.
struct body_motion_element
{
    // Every element carries at least its mode byte.
    static constexpr uint32_t min_binary_size = 1;

    enum : uint8_t
    {
        mode_none = 0,
        mode_full = 1,
        mode_compact = 2,
    };

    // Any mode other than full or compact carries no pose.
    uint8_t mode = mode_none;
    mm_quat rotation;
    mm_vec3_f64 position;

    // Compact positions are narrowed to f32 when written; one that is cut off reads as
    // (0, 0, 0).
    void serialise(mm_stream& stream);
};

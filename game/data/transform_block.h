#pragma once

#include "engine/foundation/serialise/mm_stream.h"

#include <cstdint>

// A rigid transform of the animation rig file: a 3 x 3 rotation (nine floats, rows in
// order) and a translation, 48 bytes. It starts as the identity and a zero vector.
struct transform_block
{
    static constexpr uint32_t min_binary_size = 48;

    float rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float translation[3] = {0, 0, 0};

    // The rotation moves as one 36-byte unit, then the translation as one 12-byte unit.
    void serialise(mm_stream& stream);
};

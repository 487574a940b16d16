#pragma once

#include "engine/render/mm_gl.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The bound framebuffer's `width` x `height` pixels as RGBA rows, top first, as a window
// would show them: the target's blended alpha is no part of the picture, so it reads 255.
inline std::vector<uint8_t> test_read_target_picture(int width, int height)
{
    std::vector<uint8_t> rows(size_t(width) * size_t(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::vector<uint8_t> picture(rows.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(&rows[size_t(height - 1 - y) * size_t(width) * 4], size_t(width) * 4,
                    &picture[size_t(y) * size_t(width) * 4]);
    for (size_t i = 3; i < picture.size(); i += 4)
        picture[i] = 255;
    return picture;
}

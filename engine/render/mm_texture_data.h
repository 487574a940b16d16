#pragma once

#include "engine/foundation/mm_byte_buffer.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class mm_file_system;
struct mm_file_path;

// Pixel data of one texture, as read from a ".txtr" file or handed over in memory.
// Kinds: 1 one byte per texel, 2 RGBA8, 3 DXT5 levels, 4 no pixels, 5 four floats per
// texel. One byte block per mip level, level 0 first.
struct mm_texture_data
{
    uint32_t kind = 0;
    bool srgb = false;
    uint16_t width = 0;
    uint16_t height = 0;
    mm_queue<mm_byte_buffer> levels;

    // True on failure: an unreadable file, a wrong tag or version, a kind outside 1 to 5,
    // a size that is not a square power of two, or no level.
    bool load(mm_file_system& files, const mm_file_path& path);
};

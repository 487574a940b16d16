#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class mm_file_system;
struct mm_file_path;

// Texture kinds.
constexpr uint32_t mm_texture_kind_r8 = 1;      // one byte per texel
constexpr uint32_t mm_texture_kind_rgba8 = 2;   // four bytes per texel
constexpr uint32_t mm_texture_kind_dxt5 = 3;    // 16 bytes per block of 4 x 4 texels
constexpr uint32_t mm_texture_kind_none = 4;    // no pixels
constexpr uint32_t mm_texture_kind_rgba32f = 5; // four floats per texel
// One byte per texel handed over in memory only (never in a file): coverage that samples
// as white with that alpha, as an RGBA8 texture of white texels would, in a quarter of
// the memory.
constexpr uint32_t mm_texture_kind_coverage = 6;

// ".txtr" files start with these four bytes and this version.
constexpr char mm_texture_file_tag[4] = {'T', 'X', 'T', 'R'};
constexpr uint32_t mm_texture_file_version = 3;

// Square, power-of-two textures only: edges from 1 to 32768, so at most 16 levels.
constexpr uint32_t mm_texture_max_edge = 32768;

// The byte count that level `level` of a square texture of edge `edge` must have: -1 when
// any count will do (kind none), 0 for kinds that do not exist.
int64_t texture_level_byte_count(uint32_t kind, uint32_t edge, uint32_t level);

// Pixel data of one texture, as read from a ".txtr" file or handed over in memory.
// One byte block per mip level, level 0 first.
struct mm_texture_data
{
    uint32_t kind = 0;
    bool srgb = false;
    uint16_t width = 0;
    uint16_t height = 0;
    mm_queue<mm_byte_buffer> levels;

    // True on failure: an unreadable file, a wrong tag or version, a kind outside 1 to 5,
    // a size that is not a square power of two, no level, more levels than the size has,
    // a level whose byte count does not match the kind and size, or a file that ends
    // before its last level does. A failed record holds what was read and is meant to be
    // thrown away.
    bool load(mm_file_system& files, const mm_file_path& path);
};

/*
 * Reads a ".txtr" file into a texture record and refuses it unless every size in it agrees with
 * the others. load checks the tag and version, then the header fields, then each mip level in turn
 * against texture_level_byte_count. It answers true at the first mismatch, so callers must test
 * for failure, not success.
 */
#include "engine/render/mm_texture_data.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/serialise/mm_stream.h"

#include <cstring>

namespace
{

bool is_power_of_two(uint32_t v)
{
    // Clearing the lowest set bit leaves zero only for a single-bit value: 8 & 7 is 0, but 6 & 5
    // is 4.
    return v != 0 && (v & (v - 1)) == 0;
}

// Counts the halvings down to 1, plus the full-size level: edge 8 gives 8, 4, 2, 1, so 4 levels.
uint32_t level_count_for_edge(uint32_t edge)
{
    uint32_t count = 1;
    for (; edge > 1; edge >>= 1)
        ++count;
    return count;
}

} // namespace

int64_t texture_level_byte_count(uint32_t kind, uint32_t edge, uint32_t level)
{
    // Shifting a 32-bit value by 32 or more is undefined, so such levels skip the shift and are
    // clamped to edge 1.
    int64_t e = level < 32 ? int64_t(edge >> level) : 0;
    if (e < 1)
        e = 1;
    switch (kind)
    {
    case mm_texture_kind_r8:
        return e * e;
    case mm_texture_kind_rgba8:
        return 4 * e * e;
    case mm_texture_kind_dxt5:
    {
        // Partial blocks count as whole ones: edges 4, 2 and 1 all take one block of 16 bytes.
        int64_t blocks = (e + 3) / 4;
        return 16 * blocks * blocks;
    }
    case mm_texture_kind_none:
        return -1;
    case mm_texture_kind_rgba32f:
        return 16 * e * e;
    default:
        return 0;
    }
}

bool mm_texture_data::load(mm_file_system& files, const mm_file_path& path)
{
    mm_byte_buffer bytes;
    if (files.read_file(path, bytes))
        return true;
    mm_stream in(&bytes, false);
    char tag[4] = {};
    uint32_t version = 0;
    in.serialise(tag);
    in.serialise(version);
    if (in.failed || std::memcmp(tag, mm_texture_file_tag, 4) != 0 || version != mm_texture_file_version)
        return true;

    kind = 0;
    in.serialise(kind);
    uint8_t srgb_byte = 0;
    in.serialise(srgb_byte);
    srgb = srgb_byte != 0;
    in.serialise(width);
    in.serialise(height);
    uint16_t level_count = 0;
    in.serialise(level_count);
    levels.clear();
    if (in.failed || kind < mm_texture_kind_r8 || kind > mm_texture_kind_rgba32f)
        return true;
    if (width != height || !is_power_of_two(width))
        return true;
    if (level_count == 0 || level_count > level_count_for_edge(width))
        return true;

    // Each level must be exactly as large as its kind and size say and wholly present:
    // the upload reads that many bytes, and none of them may be left unfilled. The count
    // is checked before anything is allocated, so a forged one costs nothing.
    for (uint32_t i = 0; i < level_count; ++i)
    {
        uint32_t byte_count = 0;
        if (in.remaining < 4)
            return true;
        // Only peeks at the count: the cursor stays in front of it for serialise_byte_buffer
        // below. The check before this one also keeps remaining - 4 from wrapping.
        std::memcpy(&byte_count, in.cursor, 4);
        int64_t expected = texture_level_byte_count(kind, width, i);
        if ((expected >= 0 && int64_t(byte_count) != expected) || byte_count > in.remaining - 4)
            return true;
        in.serialise_byte_buffer(*levels.emplace_back());
        if (in.failed)
            return true;
    }
    return false;
}

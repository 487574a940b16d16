#include "engine/render/mm_texture_data.h"

#include "engine/foundation/mm_file_system.h"
#include "engine/foundation/mm_stream.h"

#include <cstring>

namespace
{

bool is_power_of_two(uint32_t v)
{
    return v != 0 && (v & (v - 1)) == 0;
}

} // namespace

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
    if (in.failed || std::memcmp(tag, "TXTR", 4) != 0 || version != 3)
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
    // Each level's byte count is checked against what remains before anything is
    // allocated, so a forged count costs nothing.
    for (uint32_t i = 0; i < level_count && level_count <= 32768 && !in.failed; ++i)
        in.serialise_byte_buffer(*levels.emplace_back());
    bool valid = kind >= 1 && kind <= 5 && is_power_of_two(width) && width == height && !levels.empty();
    return !valid;
}

#include "engine/physics/mm_physics_mesh_data.h"

#include "engine/foundation/serialise/mm_stream.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace
{

bool read_part(mm_stream& in, mm_physics_mesh_part& part)
{
    // Counts are checked against the bytes left before anything is allocated.
    uint16_t vertex_count = 0;
    in.serialise(vertex_count);
    if (in.failed || uint32_t(vertex_count) * 12 > in.remaining)
        return false;
    part.vertices.resize(vertex_count);
    // Copied whole (the file is little-endian, as is every target), then checked.
    static_assert(sizeof(mm_vec3) == 12 && std::endian::native == std::endian::little);
    if (vertex_count > 0)
        std::memcpy(part.vertices.data, in.cursor, size_t(vertex_count) * 12);
    in.cursor += size_t(vertex_count) * 12;
    in.remaining -= uint32_t(vertex_count) * 12;
    for (uint32_t i = 0; i < vertex_count; ++i)
    {
        const mm_vec3& v = part.vertices.data[i];
        // The physics library builds bounding volumes from these: NaN or infinity would
        // poison them.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return false;
    }

    uint16_t index_count = 0;
    in.serialise(index_count);
    if (in.failed || uint32_t(index_count) * 4 > in.remaining)
        return false;
    part.indices.resize(index_count);
    if (index_count > 0)
        std::memcpy(part.indices.data, in.cursor, size_t(index_count) * 4);
    in.cursor += size_t(index_count) * 4;
    in.remaining -= uint32_t(index_count) * 4;
    for (uint32_t i = 0; i < index_count; ++i)
        if (part.indices.data[i] >= vertex_count)
            return false;
    return !in.failed;
}

} // namespace

bool mm_physics_mesh_data::load(mm_file_system& files, const mm_string& path)
{
    mm_byte_buffer file;
    if (files.read_file(mm_file_path(mm_file_root_rom, path), file))
        return true;

    mm_stream in(&file, false);
    uint32_t ignored_a = 0;
    uint16_t ignored_b = 0;
    uint16_t part_count = 0;
    in.serialise(ignored_a);
    in.serialise(ignored_b);
    in.serialise(part_count);
    // Each part takes at least its two counts.
    if (in.failed || uint32_t(part_count) * 4 > in.remaining)
    {
        parts.resize(0);
        return true;
    }

    parts.resize(part_count);
    for (uint32_t i = 0; i < part_count; ++i)
    {
        if (!read_part(in, *parts.at(i)))
        {
            parts.resize(0);
            return true;
        }
    }
    return false;
}

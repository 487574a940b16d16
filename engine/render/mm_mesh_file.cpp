/*
 * Converts a mesh file between its bytes and vertex lists, one shared index array and sub-mesh
 * records, and cuts out the geometry of a single sub-mesh. Reading and writing go through the same
 * field order, so a change to one has to be made in the other. Reading tolerates short input and
 * does not check that records refer to existing data. That check is made later, per sub-mesh,
 * before geometry is measured or copied.
 */
#include "engine/render/mm_mesh_file.h"

#include "engine/foundation/serialise/mm_stream.h"

#include <cstring>

namespace
{

// Fixed fields of a sub-mesh record: first index, index count, vertex list, level of
// detail and the six bounds.
constexpr uint32_t sub_mesh_fixed_bytes = 4 + 4 + 2 + 2 + 6 * 4;
constexpr uint32_t sub_mesh_reserved_bytes = 12;

// Moves `size` bytes from the stream only when all of them remain; otherwise nothing moves.
bool take_block(mm_stream& stream, uint64_t size, void* out)
{
    if (size > stream.remaining)
        return false;
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (size != 0)
        std::memcpy(out, stream.cursor, size);
    stream.cursor += size;
    // The cast loses nothing, since size is at most remaining here.
    stream.remaining -= uint32_t(size);
    return true;
}

} // namespace

void mm_mesh_file::read(mm_byte_buffer& bytes)
{
    // Emptied first so that an object read twice keeps nothing of the earlier file.
    vertex_lists.clear();
    indices.clear();
    sub_meshes.clear();
    std::memset(tag, 0, sizeof(tag));

    mm_stream stream(&bytes, false);
    take_block(stream, sizeof(tag), tag);
    uint16_t unused = 0;
    stream.serialise(unused);
    uint16_t list_count = 0;
    stream.serialise(list_count);
    vertex_lists.resize(list_count);
    for (vertex_list& list : vertex_lists)
    {
        uint16_t count = 0;
        list.vertex_format = 0;
        stream.serialise(count);
        stream.serialise(list.vertex_format);
        uint64_t size = uint64_t(count) * vertex_bytes;
        // Checked before the resize, so a count larger than the input can back allocates nothing;
        // the list then stays empty and is marked as cut.
        list.cut = size > stream.remaining;
        if (!list.cut)
        {
            list.vertices.resize(count);
            take_block(stream, size, list.vertices.data());
        }
    }

    uint32_t index_count = 0;
    stream.serialise(index_count);
    // Widened before doubling: a count of 4294967295 needs 8589934590 bytes, which 32 bits would
    // wrap to a smaller number that could pass the check.
    uint64_t index_bytes = uint64_t(index_count) * 2;
    indices_cut = index_bytes > stream.remaining;
    if (!indices_cut)
    {
        indices.resize(index_count);
        take_block(stream, index_bytes, indices.data());
    }

    uint16_t sub_mesh_count = 0;
    stream.serialise(sub_mesh_count);
    // Each record needs its 36 fixed bytes (4 + 4 + 2 + 2 + 24) to be started, so short input can
    // yield fewer sub-meshes than the count states. The two names and reserved bytes are not part
    // of this test.
    for (uint32_t i = 0; i < sub_mesh_count && stream.remaining >= sub_mesh_fixed_bytes; ++i)
    {
        sub_mesh& s = sub_meshes.emplace_back();
        stream.serialise(s.first_index);
        stream.serialise(s.index_count);
        stream.serialise(s.vertex_list);
        stream.serialise(s.level_of_detail);
        // Set first: the stream's serialise also has a writing branch, which GCC at -O3
        // thinks may read these.
        float b[6] = {};
        for (float& f : b)
            stream.serialise(f);
        s.bounds.min = {b[0], b[1], b[2]};
        s.bounds.max = {b[3], b[4], b[5]};
        stream.serialise_string(s.first_name);
        stream.serialise_string(s.second_name);
        uint8_t reserved[sub_mesh_reserved_bytes];
        // Read only to step over them; the values are dropped.
        take_block(stream, sizeof(reserved), reserved);
    }
}

bool mm_mesh_file::write(mm_byte_buffer& out) const
{
    // These limits are the widths of the stored counts. Without them 65536 vertex lists would be
    // written as a count of 0, with the lists still following.
    if (vertex_lists.size() > UINT16_MAX || indices.size() > UINT32_MAX || sub_meshes.size() > UINT16_MAX)
        return false;
    for (const vertex_list& list : vertex_lists)
        if (list.vertices.size() > UINT16_MAX)
            return false;

    // Everything goes to a scratch buffer first, so the caller's buffer is untouched when false is
    // returned.
    mm_byte_buffer bytes;
    mm_stream stream(&bytes, true, true);
    for (uint8_t b : tag)
        stream.serialise(b);
    uint16_t unused = 0;
    stream.serialise(unused);
    uint16_t list_count = uint16_t(vertex_lists.size());
    stream.serialise(list_count);
    for (const vertex_list& list : vertex_lists)
    {
        uint16_t count = uint16_t(list.vertices.size());
        uint32_t format = list.vertex_format;
        stream.serialise(count);
        stream.serialise(format);
        // Taken by value because serialise works in both directions and needs a variable it may
        // change, while this method is const.
        for (mm_vf_pos_clr_normal v : list.vertices)
            stream.serialise(v);
    }
    uint32_t index_count = uint32_t(indices.size());
    stream.serialise(index_count);
    for (uint16_t index : indices)
        stream.serialise(index);
    uint16_t sub_mesh_count = uint16_t(sub_meshes.size());
    stream.serialise(sub_mesh_count);
    for (const sub_mesh& source : sub_meshes)
    {
        sub_mesh s = source;
        stream.serialise(s.first_index);
        stream.serialise(s.index_count);
        stream.serialise(s.vertex_list);
        stream.serialise(s.level_of_detail);
        // Minimum then maximum, the order in which read takes them back; the values are narrowed
        // to float for the file.
        float b[6] = {float(s.bounds.min.x), float(s.bounds.min.y), float(s.bounds.min.z),
                      float(s.bounds.max.x), float(s.bounds.max.y), float(s.bounds.max.z)};
        for (float& f : b)
            stream.serialise(f);
        stream.serialise_string(s.first_name);
        stream.serialise_string(s.second_name);
        // The reserved bytes are not kept by read, so they are written as zeros to keep the
        // record's length.
        for (uint32_t i = 0; i < sub_mesh_reserved_bytes; ++i)
        {
            uint8_t zero = 0;
            stream.serialise(zero);
        }
    }
    if (stream.failed)
        return false;
    out.resize(stream.used());
    if (out.size != 0)
        std::memcpy(out.data, bytes.data, out.size);
    return true;
}

// True when the sub-mesh can be copied and drawn without leaving its arrays. The test walks all
// its indices, so its cost grows with the index count.
bool mm_mesh_file::usable(const sub_mesh& s) const
{
    if (s.vertex_list >= vertex_lists.size())
        return false;
    // Added in 64 bits: first 4294967295 with count 2 gives 4294967297, not a wrapped 1 that would
    // pass.
    if (uint64_t(s.first_index) + s.index_count > indices.size())
        return false;
    size_t vertex_count = vertex_lists[s.vertex_list].vertices.size();
    // Indices count from the start of the sub-mesh's own vertex list. A cut list is empty, so any
    // index into it fails here.
    for (uint32_t i = 0; i < s.index_count; ++i)
        if (indices[s.first_index + i] >= vertex_count)
            return false;
    return true;
}

uint64_t mm_mesh_file::geometry_bytes(const sub_mesh& s) const
{
    if (!usable(s))
        return 0;
    // The whole vertex list is counted, even when the sub-mesh uses only part of it, because
    // geometry_of copies it whole.
    return uint64_t(vertex_lists[s.vertex_list].vertices.size()) * vertex_bytes + uint64_t(s.index_count) * 2;
}

mm_geometry_data<mm_mesh_file::vertex_bytes> mm_mesh_file::geometry_of(const sub_mesh& s) const
{
    if (!usable(s))
        return mm_geometry_data<vertex_bytes>(0, 0);
    const std::vector<mm_vf_pos_clr_normal>& vertices = vertex_lists[s.vertex_list].vertices;
    // Copying the full list lets the indices be taken over unchanged, with no renumbering.
    // Sub-meshes that share a list each receive their own copy.
    mm_geometry_data<vertex_bytes> data(uint32_t(vertices.size()), s.index_count);
    if (!vertices.empty())
        std::memcpy(data.vertices.data, vertices.data(), vertices.size() * vertex_bytes);
    // The offset is in indices, while the size is in bytes: first 30 with count 6 copies 12 bytes
    // starting at index 30.
    if (s.index_count != 0)
        std::memcpy(data.indices.data, indices.data() + s.first_index, size_t(s.index_count) * 2);
    return data;
}

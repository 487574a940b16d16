#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstdint>
#include <vector>

// The binary mesh file, little-endian:
//   tag (4 bytes), u16 (unused), u16 vertex list count, the vertex lists, u32 index count,
//   the u16 indices (one array shared by every sub-mesh), u16 sub-mesh count, the sub-mesh
//   records.
//   Vertex list: u16 vertex count n, u32 vertex format (19), n vertices of 28 bytes
//   (mm_vf_pos_clr_normal).
//   Sub-mesh: u32 first index, u32 index count, u16 vertex list, u16 level of detail, six
//   f32 bounds (min x, y, z, max x, y, z), two strings (u16 length, at most 8192, and the
//   bytes), 12 reserved bytes.
//
// Reading never fails: a scalar that does not fit reads as 0 and the next field is tried.
// Files are untrusted, so a short or forged file never costs more than it holds:
// - an array (a list's vertices, the indices) that does not fit whole reads as empty, and
//   is marked cut;
// - a sub-mesh record whose fixed fields do not all fit ends the list of records;
// - a record that names a missing vertex list, reaches past the index array or holds an
//   index beyond its vertex list is kept, but is not usable: it gives no geometry data;
// - every sub-mesh copies its whole vertex list, so many records naming one large list
//   could make far more data than the file holds: past max_geometry_bytes for one file,
//   the further sub-meshes give no geometry data.
class mm_mesh_file
{
public:
    static constexpr uint32_t vertex_format_pos_clr_normal = 19;
    static constexpr uint32_t vertex_bytes = sizeof(mm_vf_pos_clr_normal);
    static constexpr uint64_t max_geometry_bytes = uint64_t(64) << 20;

    struct vertex_list
    {
        uint32_t vertex_format = vertex_format_pos_clr_normal;
        std::vector<mm_vf_pos_clr_normal> vertices;
        // The file announced more vertices than it holds.
        bool cut = false;
    };

    struct sub_mesh
    {
        uint32_t first_index = 0;
        uint32_t index_count = 0;
        uint16_t vertex_list = 0;
        uint16_t level_of_detail = 0;
        mm_aabb_f64 bounds;
        mm_string first_name;
        mm_string second_name;
    };

    uint8_t tag[4] = {'m', 'e', 's', 'h'};
    std::vector<vertex_list> vertex_lists;
    std::vector<uint16_t> indices;
    // The file announced more indices than it holds.
    bool indices_cut = false;
    std::vector<sub_mesh> sub_meshes;

    // Replaces the contents with what the bytes hold.
    void read(mm_byte_buffer& bytes);
    // The file's bytes. False when a count does not fit its field (more than 65535 lists,
    // vertices in a list or sub-meshes), with `out` untouched.
    bool write(mm_byte_buffer& out) const;

    // Whether the sub-mesh's indices can be drawn from its vertex list.
    bool usable(const sub_mesh& s) const;
    // Bytes of geometry data the sub-mesh makes: its whole vertex list and its indices.
    uint64_t geometry_bytes(const sub_mesh& s) const;
    // The whole vertex list of a usable sub-mesh and its indices; empty for any other.
    mm_geometry_data<vertex_bytes> geometry_of(const sub_mesh& s) const;
};

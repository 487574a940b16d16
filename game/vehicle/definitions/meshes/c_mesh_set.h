#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_array.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstdint>

class c_mesh_render_list;
class c_resource_manager_deferred;
struct body_mesh_geometry;

// A sub-mesh of a mesh set: a run of the set's indices and its bounds in mesh space.
struct mesh_range
{
    uint16_t first_index = 0;
    uint16_t index_count = 0;
    mm_aabb_f64 bounds{};
};

// The mesh of one mesh file, kept both on the CPU (for picking and for baking into vehicle
// geometry) and as one GPU geometry, its sub-meshes sorted by how they are drawn. Every
// index lies below the vertex count and every range inside the index array: loading
// refuses files that break this, so drawing, baking and ray casts need not check.
class c_mesh_set
{
public:
    struct key_color
    {
        uint32_t key;
        uint32_t replacement;
    };

    // 1 once a mesh file was read.
    uint8_t loaded = 0;
    mm_array<uint16_t> index_data;
    mm_array<mm_vf_pos_clr_normal> vertex_data;
    // The manager of the last load, through which the geometry goes; null before.
    c_resource_manager_deferred* resource_manager = nullptr;
    c_resource_handle geometry;
    // Sub-meshes of material class 0, 1 and 2, in file order.
    mm_queue<mesh_range> opaque_ranges;
    mm_queue<mesh_range> glass_ranges;
    mm_queue<mesh_range> additive_ranges;
    // Vertex colours replaced while loading (all four bytes compared, first match wins):
    // the modelling tools' (255, 100, 49) red becomes pure red.
    key_color key_colors[3] = {{0xFF3164FFu, 0xFF0000FFu}, {0xFF00FF00u, 0xFF00FF00u}, {0xFFFF0000u, 0xFFFF0000u}};

    c_mesh_set() = default;
    c_mesh_set(const c_mesh_set&) = delete;
    c_mesh_set& operator=(const c_mesh_set&) = delete;
    // Frees the CPU arrays and ranges; the geometry is released only by clear, which owners
    // call while the resource manager still runs.
    ~c_mesh_set() = default;

    // Empties the set and queues the release of its geometry.
    void clear();

    // Replaces the contents with the mesh file at `path` under "rom/". A file that cannot
    // be read leaves the set empty and not loaded. A damaged file (a vertex or index array
    // it does not hold whole, an index at or past the vertex count) does too, with a log
    // line naming it; a sub-mesh reaching past the indices or beyond 16-bit reach is left
    // out with a log line, and one of a class other than 0 to 2 silently.
    void load(mm_file_system& files, c_resource_manager_deferred& resources, const mm_string& path);

    // Three draw records per range set, one list after another: the opaque ranges with
    // the caller's extra pass, glass and additive without, every record with intensity 5.
    void submit_all(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
                    uint8_t cull, uint32_t color_1, uint32_t color_2, uint32_t color_3, uint8_t flag_b,
                    uint8_t extra_pass) const;

    // Bakes the triangles of every range of `ranges` (one of this set's lists) under the
    // transform into the queues, each range its own run of unshared vertices. Normals turn
    // with the transform without renormalising. Reversed, every triangle's winding flips (for
    // mirroring transforms). Vertices in the paint key colours take the caller's colours.
    void append_geometry(const mm_queue<mesh_range>& ranges, const mm_mat4& transform, bool reverse,
                         uint32_t color_1, uint32_t color_2, uint32_t color_3,
                         mm_queue<mm_vf_pos_clr_normal>& vertices, mm_queue<uint16_t>& indices) const;
    // All three range lists baked into a body's geometry, each into its class's queues.
    void append_all_geometry(const mm_mat4& transform, bool reverse, uint32_t color_1, uint32_t color_2,
                             uint32_t color_3, body_mesh_geometry& target) const;
    // The vertices append_geometry writes for all three range lists: one per index, since
    // baked vertices are not shared.
    uint32_t get_baked_vertex_count() const;
};

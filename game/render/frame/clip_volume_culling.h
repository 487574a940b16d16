#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec.h"

#include <cstdint>
#include <vector>

class mm_resource_buffer_instance;
class mm_resource_geometry;

// A run of an instance buffer's records: the first, counted from the first one asked for,
// and how many.
struct instance_run
{
    uint32_t first;
    uint32_t count;
};

// A range of a mesh's indices: the first and how many.
struct mesh_index_run
{
    uint32_t first;
    uint32_t count;
};

// The parts of the index range [first, first + count) of `mesh` (count 0: all its indices;
// none when the range passes its last) placed by the affine `world` whose triangles can
// reach the clip volume of
// `view_projection`, by the boxes of its runs of mm_resource_geometry::chunk_indices
// indices; the range whole when the mesh has no such boxes or is not of the 28-byte layout
// the depth programs read. Drawn in order, they give the pixels the whole range gives.
void mesh_clip_ranges(std::vector<mesh_index_run>& out, const mm_resource_geometry& mesh, uint32_t first,
                      uint32_t count, const mm_mat4& world, const mm_mat4& view_projection);

// True when every vertex of `mesh` placed by the affine `world` and moved by `offset` lies
// beyond one plane of the clip volume of `view_projection`, its near and far planes
// included; `sway` is the most the program moves a vertex along x and z for each metre it
// stands above the mesh's origin. Its triangles then give no fragment, and leaving it out
// changes no pixel. False when the mesh's layout is not the 28-byte one the depth and
// instanced programs read.
bool mesh_outside_clip_volume(const mm_resource_geometry& mesh, const mm_mat4& world, const mm_vec3& offset,
                              const mm_mat4& view_projection, float sway);

// The runs, from record `first` on, of `count` records of `instances` (world matrices,
// placed by `offset`) whose copy of `mesh` can reach the clip volume of `view_projection`,
// as mesh_outside_clip_volume tells for each record. Runs a few records apart are joined, a
// draw costing about as much as a few trees; each starts where the driver can bind a range.
// When the mesh's or the buffer's layout is not the one the instanced programs read, it is
// one run of them all.
void instance_clip_runs(std::vector<instance_run>& out, const mm_resource_geometry& mesh,
                        const mm_resource_buffer_instance& instances, uint32_t first, uint32_t count,
                        const mm_vec3& offset, const mm_mat4& view_projection, float sway);

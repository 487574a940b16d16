#pragma once

#include "engine/foundation/math/mm_mat3_s32.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// The 58 kinds of visible voxel face of a vehicle body: 0..5 whole faces (+x, -x, +y, -y,
// +z, -z), 6..29 quarter triangles (quarter of face f at turn t is 6 + 6t + f), 30..41 edge
// diagonals (wedge slopes), 42..49 corner pieces and 50..57 cut corners. Points are in
// half-voxel units about the voxel centre: the voxel spans -1..1, one unit is 0.125 m.
inline constexpr uint32_t voxel_face_kind_count = 58;
inline constexpr uint32_t voxel_face_edge_count = 264;

// An edge of another face that runs along this one in the opposite direction.
struct voxel_face_neighbour
{
    // Eighths of a turn from this face round the edge to the neighbour, 1..8: 4 continues
    // flat, 2 is an inner right angle, 6 an outer one, 8 the face folded back onto this one.
    int32_t steps = 0;
    // The neighbour's voxel relative to this edge's voxel; each component -1, 0 or 1.
    mm_vec3_s32 offset;
    int32_t edge_id = 0;
    int32_t kind = 0;
};

struct voxel_face_edge
{
    uint32_t id = 0;
    uint32_t kind = 0;
    mm_vec3_s32 start;
    mm_vec3_s32 end;
    // Sorted by steps; at equal steps a quarter comes before a whole face, otherwise in
    // order of edge id and then offset.
    mm_queue<voxel_face_neighbour> neighbours;
};

struct voxel_face_kind
{
    uint32_t kind = 0;
    // In polygon order: edge j runs from polygon vertex j to vertex j + 1.
    mm_queue<voxel_face_edge> edges;
    // Sum over the edges of (start + end) / edge count × 0.125, in f32.
    mm_vec3 centre;
    // M(face, turn) of the kind; its polygon is the family's reference polygon times it.
    mm_mat3_s32 rotation;
};

struct voxel_face_kind_table
{
    voxel_face_kind kinds[voxel_face_kind_count];
    // Points into the kinds' edge lists.
    const voxel_face_edge* edges[voxel_face_edge_count] = {};
};

// Built on first use (concurrent first callers wait for one build), then read-only.
const voxel_face_kind_table& voxel_face_kind_table_get();

// Kinds outside 0..57 give (0, 1, 0).
mm_vec3_s32 voxel_face_kind_normal_int(uint32_t kind);
// The integer normal as unit floats; outside 0..57 (0, 1, 0).
mm_vec3 voxel_face_kind_normal_f32(uint32_t kind);
// The face that coincides with this one facing the other way, on the neighbouring voxel
// (kinds below 30) or in the same voxel; kinds outside 1..57 give 1.
uint32_t voxel_face_kind_opposite(uint32_t kind);
// Area weight of the water and air model; kinds outside 0..57 give 0.
float voxel_face_kind_weight(uint32_t kind);
// Where the kind's polygon lies within its voxel, metres from the voxel centre: the mean of
// its corners (half the table's centre, which sums both ends of every edge).
mm_vec3 voxel_face_kind_centroid(uint32_t kind);
// The rotation of the kind; kinds outside 0..57 give the identity.
mm_mat3_s32 voxel_face_kind_rotation(uint32_t kind);

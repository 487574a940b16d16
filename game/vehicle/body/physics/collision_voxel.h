#pragma once

#include "engine/foundation/math/mm_mat3_s32.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// A slanted plane on the voxel lattice: a lattice point on it and its integer normal,
// pointing out of the solid side.
struct collision_plane
{
    mm_vec3_s32 plane_point{};
    mm_vec3_s32 plane_normal{};
};

// One solid voxel of a body's collision geometry: a full 0.25 m cube, or the part of the
// cube behind one plane (shape kinds 1 to 41: wedges, corners and slopes).
struct collision_voxel
{
    static constexpr uint32_t shape_kind_count = 42;
    static constexpr uint32_t max_vertices = 10;

    // Kind 0 (and any kind past the table, which data may name) gives a full cube. The
    // shape is turned by shape_rotation, mirrored by the mirror flags (bit 0 x, 1 y, 2 z)
    // and turned by component_rotation, in that order.
    static collision_voxel build(uint32_t kind, const mm_vec3_s32& position, uint8_t mirror_flags,
                                 const mm_mat3_s32& component_rotation, const mm_mat3_s32& shape_rotation);

    // +1 when the voxel does not fit the plane, 0 when one of its faces lies on it, -1 when
    // it lies behind it.
    int32_t classify_against_plane(const mm_vec3_s32& point, const mm_vec3_s32& normal) const;
    bool has_plane(const collision_plane& plane) const;

    mm_vec3_s32 position{};
    uint8_t is_shaped = 0;
    mm_vec3_s32 plane_point{};
    mm_vec3_s32 plane_normal{};
    uint32_t shape = 0;
    // Corners of the solid part around the voxel centre, in voxel units.
    mm_vec3 vertices[max_vertices]{};
    uint32_t vertex_count = 0;
    uint8_t is_merged = 0;
};

// The unrotated shape table.
struct collision_shape_kind
{
    mm_vec3_s32 normal;
    // Odd integers: the plane passes through corner / 2 of the centred unit cube.
    mm_vec3_s32 corner;
    uint32_t vertex_count;
    // Size of the cut face (3 or 4).
    uint32_t face_size;
    // Whether the hull builder pulls the cut plane in like the box faces.
    bool hull_inset;
};
const collision_shape_kind& collision_shape_kind_get(uint32_t kind);
// The corners of the unrotated solid part of a kind 1 to 41 (cube corners on or behind
// the plane, then edge crossings strictly inside an edge); answers the count.
uint32_t collision_shape_kind_vertices(uint32_t kind, mm_vec3 (&out)[collision_voxel::max_vertices]);

// +1: the voxel's cube lies wholly on the normal's side (touching allowed); -1: wholly on
// the other side; 0: the plane passes through it.
int32_t collision_voxel_box_classify(const mm_vec3_s32& position, const mm_vec3_s32& point,
                                     const mm_vec3_s32& normal);
// The largest box result over the planes; -1 for none.
int32_t collision_voxel_box_classify_planes(const mm_vec3_s32& position, const mm_queue<collision_plane>& planes);
// Same normal, and the two points on one plane.
bool collision_plane_equal(const collision_plane& a, const collision_plane& b);

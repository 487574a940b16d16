/*
 * Tests one occupied voxel's unit cell against a segment and, on a meeting, appends one
 * heap-allocated hit that points back at the entry.
 */
#include "game/vehicle/body/c_vehicle_voxel_entry.h"

#include "engine/foundation/mm_geometry_box.h"

void c_vehicle_voxel_entry::raycast(const mm_segment_f64& segment, mm_queue_owned<c_vehicle_voxel_hit>& hits,
                                    uint8_t include_marked) const
{
    const bool takes_part =
        (flags & (flag_solid | flag_clickable)) != 0 || ((flags & flag_marked) != 0 && include_marked != 0);
    if (!takes_part)
        return;
    mm_aabb_f64 cell;
    // The position is the centre of its cell: x = 3 spans 2.5 to 3.5.
    cell.min = {x - 0.5, y - 0.5, z - 0.5};
    cell.max = {x + 0.5, y + 0.5, z + 0.5};
    mm_geometry_hit found;
    if (!math_segment_aabb_intersect(cell, segment, found))
        return;
    auto* hit = new c_vehicle_voxel_hit();
    hits.push_back_owned(hit);
    hit->position = {float(found.position.x), float(found.position.y), float(found.position.z)};
    hit->normal = found.normal;
    hit->distance = found.distance;
    // A bare pointer, so the hit is usable only while this entry exists.
    hit->voxel = this;
}

static_assert(sizeof(c_vehicle_voxel_entry) == 16, "an entry is a pointer and four 16-bit fields");

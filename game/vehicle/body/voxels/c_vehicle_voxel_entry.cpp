/*
 * Tests one occupied voxel against a ray segment, rejecting it by its flags before any geometry is
 * computed, and appends a filled hit to the caller's queue.
 */
#include "game/vehicle/body/voxels/c_vehicle_voxel_entry.h"

#include "engine/foundation/geometry/mm_geometry_box.h"

#include <type_traits>

void c_vehicle_voxel_entry::raycast(const mm_segment_f64& segment, const mm_vec3_s32& cell,
                                    mm_queue_owned<c_vehicle_voxel_hit>& hits, uint8_t include_marked) const
{
    const uint32_t flags = get_flags();
    const bool takes_part =
        (flags & (flag_solid | flag_clickable)) != 0 || ((flags & flag_marked) != 0 && include_marked != 0);
    if (!takes_part)
        return;
    mm_aabb_f64 box;
    // Cells are centred on their integer coordinates, so cell 3 spans 2.5 to 3.5 on an axis.
    box.min = {cell.x - 0.5, cell.y - 0.5, cell.z - 0.5};
    box.max = {cell.x + 0.5, cell.y + 0.5, cell.z + 0.5};
    mm_geometry_hit found;
    if (!math_segment_aabb_intersect(box, segment, found))
        return;
    auto* hit = new c_vehicle_voxel_hit();
    hits.push_back_owned(hit);
    hit->position = {float(found.position.x), float(found.position.y), float(found.position.z)};
    hit->normal = found.normal;
    hit->distance = found.distance;
    hit->voxel = cell;
    hit->component = get_component();
}

// A further field or a non-trivial copy would break storage in the map's pointer-sized slot, so
// either stops the build.
static_assert(sizeof(c_vehicle_voxel_entry) == sizeof(void*) && std::is_trivially_copyable_v<c_vehicle_voxel_entry>,
              "an entry is one word in its slot");

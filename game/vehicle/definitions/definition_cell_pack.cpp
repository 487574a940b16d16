/*
 * Copies the voxels into a local block, count in slot 0 and cell i in slot i + 1, and hands it
 * over only once every position has fitted. An early return therefore leaves the pack cleared and
 * covers() false.
 */
#include "game/vehicle/definitions/definition_cell_pack.h"

#include <utility>

void definition_cell_pack::build(const mm_queue<component_voxel_definition>& voxels)
{
    clear();
    const uint32_t count = voxels.size();
    auto made = std::make_unique<slot[]>(size_t(count) + 1);
    made[0].count = count;
    for (uint32_t i = 0; i < count; ++i)
    {
        const component_voxel_definition& voxel = voxels.get(i);
        if (!std::in_range<int16_t>(voxel.position.x) || !std::in_range<int16_t>(voxel.position.y) ||
            !std::in_range<int16_t>(voxel.position.z))
            return;
        made[i + 1].value = {int16_t(voxel.position.x), int16_t(voxel.position.y), int16_t(voxel.position.z),
                             uint16_t(voxel.entry_flags())};
    }
    slots = std::move(made);
}

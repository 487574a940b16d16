#include "game/vehicle/definitions/definition_cell_pack.h"

namespace
{

bool fits_16_bits(int32_t v)
{
    return v >= INT16_MIN && v <= INT16_MAX;
}

} // namespace

void definition_cell_pack::build(const mm_queue<component_voxel_definition>& voxels)
{
    clear();
    const uint32_t count = voxels.size();
    auto made = std::make_unique<slot[]>(size_t(count) + 1);
    made[0].count = count;
    for (uint32_t i = 0; i < count; ++i)
    {
        const component_voxel_definition& voxel = voxels.get(i);
        if (!fits_16_bits(voxel.position.x) || !fits_16_bits(voxel.position.y) || !fits_16_bits(voxel.position.z))
            return;
        made[i + 1].value = {int16_t(voxel.position.x), int16_t(voxel.position.y), int16_t(voxel.position.z),
                             uint16_t(voxel.flags & 7u)};
    }
    slots = std::move(made);
}

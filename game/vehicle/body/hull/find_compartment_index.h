#pragma once

#include "engine/foundation/math/mm_vec_int.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"

#include <cstdint>
#include <type_traits>

// The body cell of a cell of the component's definition: mirrored by the definition's
// flip flags (bit 0 x, bit 1 y, bit 2 z), then turned and moved like the component.
mm_vec3_s32 component_definition_cell_to_body(const c_scene_vehicle_component_base& component,
                                              const mm_vec3_s32& cell);

// The entry of `list` whose index the voxel-to-compartment octree holds at the body cell
// of the definition cell; an empty entry when the octree holds nothing there or an index
// the list does not have (the hull marks cells outside every compartment with -1).
template <class octree_t, class list_t>
auto find_compartment_index(const octree_t& octree, list_t& list, const c_scene_vehicle_component_base& component,
                            const mm_vec3_s32& cell)
{
    using entry_t = std::remove_cvref_t<decltype(list.get(0))>;
    const auto* index = octree.find(component_definition_cell_to_body(component, cell));
    if (index == nullptr || uint32_t(*index) >= list.size())
        return entry_t{};
    return entry_t(list.get(uint32_t(*index)));
}

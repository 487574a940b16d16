#pragma once

#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/framework/editor/c_scene_object_construction_info.h"

#include <cstdint>

// One merge of two bodies of a vehicle in the editor: the body that received the
// components, the body they came from, and the voxels they sat at then, so the merge can be
// undone.
class c_scene_object_construction_info_merge_bodies : public c_scene_object_construction_info
{
public:
    // The positions are copied in queue order.
    c_scene_object_construction_info_merge_bodies(uint32_t kept_body, uint32_t merged_body,
                                                  const mm_queue<mm_vec3_s32>& merged_positions)
        : kept_body_id(kept_body), merged_body_id(merged_body), positions(merged_positions)
    {
    }

    uint32_t kept_body_id = 0;
    uint32_t merged_body_id = 0;
    mm_queue<mm_vec3_s32> positions;
};

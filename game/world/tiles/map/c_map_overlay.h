#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// Where the map shows one vehicle: blended from its previous towards its latest known place.
struct map_vehicle_position
{
    uint32_t vehicle_id = 0;
    mm_vec3_f64 previous_position;
    mm_quat previous_rotation;
    mm_vec3_f64 latest_position;
    mm_quat latest_rotation;
    float blend = 0.0f;
    mm_mat4_f64 shown_transform;
};

// The vehicles' places on the map and the map's mask texture (one byte a texel; 255 where
// nothing is masked).
class c_map_overlay
{
public:
    static constexpr uint32_t mask_size = 512;

    mm_queue_owned<map_vehicle_position> positions;
    c_resource_handle mask_texture;
    uint32_t mask_width = 0;
    uint32_t mask_height = 0;
};

#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The base of the records from which an editor makes an object again: the placed object's
// numeric id, id and second name, and its position. The vehicle editor's records leave
// these empty.
class c_scene_object_construction_info
{
public:
    virtual ~c_scene_object_construction_info() = default;

    uint32_t numeric_id = 0;
    mm_string id;
    mm_string second_name;
    mm_vec3_f64 position;
};

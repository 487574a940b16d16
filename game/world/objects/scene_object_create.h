#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

class mm_string;

// The steps every create operation shares: a new object at the transform (both transforms),
// with its numeric id and id, appended to its tile list (which owns it).
template <class object_t>
object_t* scene_object_create_in_list(mm_queue_owned<object_t>& list, uint32_t numeric_id, const mm_string& id,
                                      const mm_mat4_f64& transform)
{
    auto* object = new object_t();
    object->construct_with_transform(transform, numeric_id, id);
    list.push_back_owned(object);
    return object;
}

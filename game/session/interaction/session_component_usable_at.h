#pragma once

#include "engine/foundation/math/mm_vec.h"

class c_scene_object_character;
class c_scene_vehicle_component_base;

// Whether the viewer can use the block at the point (block-local metres): the block takes
// input there, or the block lets that player use it. A block that is not dynamic never.
bool session_component_usable_at(c_scene_vehicle_component_base& component, const c_scene_object_character& viewer,
                                 const mm_vec3& point);

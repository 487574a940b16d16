#pragma once

#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

class c_scene_vehicle_component_base;
class component_logic_node_definition;

// A link end seen from the component at it: the offset to the end's voxel turned into the
// component's own axes. Both do nothing or give null without a component.
void vehicle_editor_tell_link_end(c_scene_vehicle_component_base* component, const mm_vec3_s32& end, int32_t type);
const component_logic_node_definition* vehicle_editor_node_at(c_scene_vehicle_component_base* component,
                                                               const mm_vec3_s32& end);

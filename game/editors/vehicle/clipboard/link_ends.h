#pragma once

#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

class c_scene_vehicle_component_base;
class component_logic_node_definition;

// A link end seen from the component at it: the offset to the end's voxel turned into the
// component's own axes. Nothing without a component.
void vehicle_editor_tell_link_end(c_scene_vehicle_component_base* component, const mm_vec3_s32& end, int32_t type);
// The component's port of the type at the end's voxel; a cell may hold an input and an
// output of one type (a button), and then the one of `preferred_mode` (0 output, 1 input)
// is taken. Null without a component or such a port.
const component_logic_node_definition* vehicle_editor_port_at(c_scene_vehicle_component_base* component,
                                                               const mm_vec3_s32& end, int32_t type,
                                                               int32_t preferred_mode);

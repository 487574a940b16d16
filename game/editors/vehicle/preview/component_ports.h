#pragma once

#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_queue.h"

class c_scene_vehicle_component_base;
struct component_logic_node_definition;
class component_surface_definition;

// The ports of a placed component, in body terms.

// A microcontroller's own logic nodes (from its design), else its definition's; null
// without either.
const mm_queue<component_logic_node_definition>* component_logic_node_list(
    const c_scene_vehicle_component_base& component);

// A surface of the component at the body voxel facing `direction` (body axes) that carries
// torque or fluid (`trans_type` not 0), of shape 3 when `shaft_only`. Every surface of the
// face is looked at: a block may list a plain surface before its port on the same face.
const component_surface_definition* find_port_surface(const c_scene_vehicle_component_base& component,
                                                      const mm_vec3_s32& voxel, const mm_vec3_s32& direction,
                                                      bool shaft_only);

// The component's cell (its own axes) of a body voxel.
mm_vec3_s32 component_cell_of_voxel(const c_scene_vehicle_component_base& component, const mm_vec3_s32& voxel);

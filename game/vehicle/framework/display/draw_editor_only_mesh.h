#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"

class c_scene_vehicle_component_base;
class c_mesh_render_list;

// The mesh that only the editors show of a block, shared by the blocks that have one: the
// primary variant's editor-only set, placed at the block's voxel and rotation in the body
// whose world matrix is given, mirrored as the definition is. Nothing without a definition
// or without an editor-only mesh name.
void draw_component_editor_only_mesh(const c_scene_vehicle_component_base& component, c_mesh_render_list& list,
                                     const mm_mat4_f64& body_world);

#pragma once

#include "engine/foundation/math/mm_vec_int.h"

#include <functional>

class c_scene_vehicle_body;
class c_scene_vehicle_component_base;
class c_scene_vehicle_group;

// The component's voxels in its vehicle's grid, each handed to `visit` (moved by `offset`).
void vehicle_grid_component_voxels(const c_scene_vehicle_component_base& component, const mm_vec3_s32& offset,
                                   const std::function<void(const mm_vec3_s32&)>& visit);
// A vehicle component shares a voxel with the clipboard placed at `offset` (vehicle grid).
bool component_collides_with_clipboard(const c_scene_vehicle_component_base& component,
                                       const c_scene_vehicle_group& clipboard, const mm_vec3_s32& offset);

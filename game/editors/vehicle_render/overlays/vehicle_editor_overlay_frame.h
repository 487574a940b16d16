#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/mm_camera.h"

class c_game_state_vehicle_editor;
class mm_platform;

// What every overlay of one frame shares. Render space is world space plus `origin`: the
// frame camera and `parent` (the vehicle's transform) live there, the editor camera in the
// world.
struct vehicle_editor_overlay_frame
{
    c_game_state_vehicle_editor& editor;
    mm_platform& platform;
    mm_camera_perspective camera;
    mm_vec3_f64 origin{};
    mm_mat4_f64 parent;
};

// The matrix moved into render space.
mm_mat4_f64 overlay_with_origin(const mm_mat4_f64& m, const mm_vec3_f64& origin);

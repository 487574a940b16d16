#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/text/mm_string.h"

class c_scene_object_edit_grid;

// What the vehicle editor reads of the workbench it was opened at, copied when it is opened:
// the area belongs to its tile, which may unload before the switch or while the editor
// shows, and a pointer to it would then lead nowhere.
struct c_workbench_area
{
    bool present = false;
    // Which area it was, to compare with; never followed.
    const c_scene_object_edit_grid* object = nullptr;
    mm_string id;
    mm_mat4_f64 transform;
    // Metres.
    mm_vec3 size{};
    bool is_static = false;
    mm_string default_vehicle;
};

c_workbench_area workbench_area_of(const c_scene_object_edit_grid& grid);

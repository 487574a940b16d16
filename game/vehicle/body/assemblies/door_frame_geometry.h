#pragma once

#include "engine/foundation/math/mm_vec_int.h"

class c_scene_vehicle_component_base;

// A frame piece of a door or turret ring loop: its two loop ends, the direction leaving
// each end, and the loop's normal, all in body cells.
struct door_frame_piece
{
    mm_vec3_s32 in_end;
    mm_vec3_s32 out_end;
    mm_vec3_s32 in_direction;
    mm_vec3_s32 out_direction;
    mm_vec3_s32 normal;
};

// The piece of a door frame loop ("custom_door_type" 0, 1, 4 and the turret part 5); false
// for any other type or a component without a definition.
bool door_frame_geometry(const c_scene_vehicle_component_base& component, door_frame_piece& out);
// The piece of a turret ring loop (types 2, 3 and 5).
bool ring_frame_geometry(const c_scene_vehicle_component_base& component, door_frame_piece& out);

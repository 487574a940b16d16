#pragma once

#include "engine/foundation/math/mm_vec_int.h"

class c_scene_vehicle_component_base;

// A placed component's axes in body cells: the rows of its rotation, and the same axes
// turned over where its definition variant mirrors (x by mirror bit 0, y by bit 1, z by
// bit 2). Runs of parts compare these to tell parts of one line or plane.
struct component_axes
{
    mm_vec3_s32 x;
    mm_vec3_s32 y;
    mm_vec3_s32 z;
};

component_axes component_rotation_axes(const c_scene_vehicle_component_base& component);
component_axes component_mirrored_axes(const c_scene_vehicle_component_base& component);

inline bool same_vec3_s32(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline mm_vec3_s32 negated_vec3_s32(const mm_vec3_s32& a)
{
    return {-a.x, -a.y, -a.z};
}

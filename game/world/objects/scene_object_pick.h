#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/templates/mm_queue.h"
#include "game/world/objects/c_scene_object.h"

// The editor's pick of one object: the segment from the ray's origin to origin + direction
// x 10000 m against `local_box` placed by the object's transform (a start inside hits at 0).
// On a hit appends {object, distance from the origin in metres} and answers true.
bool scene_object_pick_box(c_scene_object* object, mm_queue<scene_object_hit>& hits, const mm_ray& ray,
                           const mm_aabb_f64& local_box);
// The same with the distance as the segment test gives it, squared metres: the use picks of
// interactables and tile zones, which the callers compare with other squared distances.
bool scene_object_pick_box_squared(c_scene_object* object, mm_queue<scene_object_hit>& hits, const mm_ray& ray,
                                   const mm_aabb_f64& local_box);
// The first against a box on the world's axes.
bool scene_object_pick_world_box(c_scene_object* object, mm_queue<scene_object_hit>& hits, const mm_ray& ray,
                                 const mm_aabb_f64& world_box);

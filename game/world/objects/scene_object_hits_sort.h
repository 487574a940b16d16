#pragma once

#include "engine/render/mm_camera.h"
#include "engine/templates/mm_queue.h"
#include "game/world/objects/c_scene_object.h"

// Orders an editor pick's hits by how far, on screen, each object's position lies from the
// cursor (both in normalised device coordinates; the cursor's y grows downwards). Hits at
// the same distance end in any order; fewer than two hits are left alone.
void scene_object_hits_sort_by_cursor(mm_queue<scene_object_hit>& hits, const mm_camera_perspective& camera,
                                      float cursor_x, float cursor_y);

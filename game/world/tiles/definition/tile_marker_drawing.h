#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/system/mm_clock.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/objects/markers/c_scene_object_markers.h"

#include <cstdint>

class mm_camera;
class mm_platform_api;

using tile_marker_clock = uint32_t (*)();

// True while the selected marker is lightened: about 314 ms on, then as long off.
bool tile_marker_blink_on(uint32_t time_ms);
// The colour a marker of `marker_type` is drawn in (white for a type without one); when
// `lighten` each byte moves three quarters of the way to 255.
mm_color8 tile_marker_draw_color(int32_t marker_type, bool lighten);

// The tile editor's view of the markers: NPC spots and type 0 as upright wire cylinders,
// the others as wire spheres of their radius, the selected one blinking towards white on
// the millisecond clock.
void draw_tile_markers(const mm_queue_owned<c_scene_object_tile_marker>& markers, mm_platform_api& platform,
                       const mm_camera& camera, const c_scene_object* selected, tile_marker_clock clock = get_time_ms);

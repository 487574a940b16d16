#pragma once

#include "engine/render/c_resource_handle.h"
#include "engine/render/mm_camera.h"
#include "game/logic/lua/c_screen_draw_list.h"
#include "game/session/map/c_map_render_data.h"

#include <cstdint>

// One monitor's screen in a render frame: what its scripts (or its error screen) drew, in
// pixels, for the main thread to replay into the monitor's screen target.
class c_monitor_screen
{
public:
    // The monitor's target the screen is drawn into; not owned.
    c_resource_handle screen_target;
    c_screen_draw_list draw_list;
    // Filled when a script draws a map.
    c_map_render_data map_data;
    // Pixels, y down from the top-left corner.
    mm_camera_orthographic camera;
    float camera_power = 0.0f;
    uint8_t video_flag = 0;
    // The camera feed of this frame is this monitor's.
    uint8_t shows_feed = 0;
    uint8_t has_camera = 0;
    float noise_seed = 0.0f;
};

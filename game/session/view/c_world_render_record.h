#pragma once

#include "engine/render/mm_camera.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_render_draw_lists;

// A camera feed of a frame: its filled lists, whose output target is the monitor's screen
// texture, and the camera it was taken with. Lists without a target are not drawn.
struct world_render_feed
{
    c_render_draw_lists* lists = nullptr;
    mm_camera_perspective camera;
    // 0 to 1; below 1 a feed marked for static shows noise.
    float signal = 1.0f;
    uint8_t is_static = 0;
};

// A second view of the world drawn into its own target (its lists' output target).
struct world_render_secondary_view
{
    c_render_draw_lists* lists = nullptr;
    mm_camera_perspective camera;
    // Decided each frame against the main camera's frustum.
    uint8_t visible = 1;
};

// What the simulation hands the renderer to draw one frame of the world: the main view's
// lists and cameras, the tick timing that places it between two logic ticks, the water
// levels for the below-level test, and the optional secondary view and camera feeds. The
// lists are the frame's; the record does not own them.
struct c_world_render_record
{
    c_render_draw_lists* lists = nullptr;
    mm_camera_perspective camera;
    mm_camera_perspective previous_camera;
    mm_camera_perspective next_camera;
    uint64_t last_tick_time_ns = 0;
    uint64_t tick_interval_ns = 0;
    float interpolation_factor = 1.0f;
    float levels[2] = {0.0f, 0.0f};
    uint8_t below_level = 0;
    mm_queue<world_render_feed> monitor_feeds;
    // Null lists: no secondary view.
    world_render_secondary_view secondary;
};

#pragma once

#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/map/c_map_render_data.h"
#include "game/session/map/hud_marker_entry.h"
#include "game/session/view/c_camera_state.h"
#include "game/session/view/c_monitor_screen.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include <cstdint>
#include <memory>

class mm_resource_manager;

// One tick's picture, handed whole from the logic thread to the main thread: the view's draw
// lists (or the map screen), at most one camera feed, the monitors' screens, the resource
// requests of the tick and the time the world state was taken. It owns everything it holds.
class c_render_frame
{
public:
    c_render_frame() = default;
    // Resource requests never run are released with the frame.
    ~c_render_frame();
    c_render_frame(const c_render_frame&) = delete;
    c_render_frame& operator=(const c_render_frame&) = delete;

    // On the main thread: runs the frame's resource requests in order, then lets them go. A
    // request whose object still has an earlier one to run, through another queue, waits in
    // `deferred` for it.
    void execute_resource_requests(mm_resource_manager& resources, c_resource_manager_deferred& deferred);

    c_render_draw_lists draw_lists;
    c_map_render_data map_data;
    std::unique_ptr<c_render_draw_lists> feed_draw_lists;
    mm_queue_owned<c_monitor_screen> monitor_screens;
    // Owned; in the order they were made.
    mm_queue<c_resource_manager_deferred::event*> resource_requests;
    // The frame draws the map screen instead of the world.
    uint8_t map_view = 0;
    // The renderer's own values.
    double render_time = 0.0;
    float render_scale = 1.0f;
    uint32_t render_values[2] = {};
    // Clock (ns) at which the world state was taken, and since the previous live frame.
    uint64_t frame_time = 0;
    uint64_t frame_delta = 0;
    // The game settings as the logic thread held them: the main thread reads these, never
    // the logic's own.
    game_settings settings;
    // The serial of the last settings post the logic had applied when it took the copy.
    uint32_t settings_serial = 0;

    // The player's view at this tick for the main thread's camera controller.
    c_camera_state camera_state;
    // The network tick the frame was taken at (the monitors' noise phase).
    uint64_t tick = 0;
    // Nothing new to draw: the main thread rests a little after the frame.
    uint8_t idle = 0;

    // The scripted map objects, in the world's order, for the HUD's markers in the 3D view.
    mm_queue<hud_marker_entry> hud_markers;
};

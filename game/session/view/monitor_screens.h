#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_game_state_logic;
class c_render_frame;
class c_resource_manager_deferred;
struct monitor_screen_record;

// The monitor the player can see that waited longest for its camera's picture; null when no
// visible monitor names a powered camera.
monitor_screen_record* choose_camera_feed(const c_game_state_logic& logic,
                                          const mm_queue<monitor_screen_record>& monitors);

// Renders the chosen monitor's camera into the frame's feed lists; nothing when the camera
// is gone or is no camera.
void render_camera_feed(c_game_state_logic& logic, c_render_frame& frame, const monitor_screen_record& monitor,
                        c_resource_manager_deferred& requests, void* extra);

// One screen per drawn monitor, with what its connected scripts draw in "onDraw" (scripts of
// vehicles no longer in `vehicle_ids` are skipped) or its error screen.
void build_monitor_screens(c_game_state_logic& logic, c_render_frame& frame, const mm_queue<uint32_t>& vehicle_ids,
                           const monitor_screen_record* fed);

// The frame's camera feed and monitor screens, once the view is submitted.
void build_camera_feed_and_monitor_screens(c_game_state_logic& logic, c_render_frame& frame,
                                           const mm_queue<uint32_t>& vehicle_ids, c_resource_manager_deferred& requests,
                                           void* extra);

// A script's drawMap: the map `zoom` km wide (0.1 to 50) around map point (x, y), seen from
// 200 m up, into the screen's map data (`target`) in the script's colours. `context` is the
// session logic.
void draw_monitor_map(float x, float y, float zoom, float aspect, const mm_color8* ocean, const mm_color8* shallows,
                      const mm_color8* land, const mm_color8* grass, const mm_color8* snow, const mm_color8* sand,
                      const mm_color8* rock, const mm_color8* gravel, void* context, void* target);

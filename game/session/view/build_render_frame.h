#pragma once

class c_game_state_logic;
class c_render_frame;
class c_resource_manager_deferred;

// The picture of this tick for the main thread: the view's draw lists (or the map screen),
// the camera feed and the monitors' screens, the post-processing of the view, the tick's
// resource requests (taken out of `requests`) and the frame's time; then published.
// `screen_aspect` is the window's width over height; `extra` goes to the scene submission.
void build_render_frame(c_game_state_logic& logic, float screen_aspect, c_resource_manager_deferred& requests,
                        void* extra);

// Replaces the published frame with `frame` under the frame lock. The requests of a frame the
// main thread never took go ahead of the new frame's own, in their order; a paused world keeps
// its frame time and steps 16 ms.
void publish_render_frame(c_game_state_logic& logic, c_render_frame* frame);

// On the main thread: the latest published frame, now the caller's, or null when none came
// since the last take.
c_render_frame* take_render_frame(c_game_state_logic& logic);

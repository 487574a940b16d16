#pragma once

#include "game/session/c_game_state_renderer.h"

// The renderer as the game states reach it: a view of the session's world turned into draw
// lists. `extra` is the renderer's shared resources (`c_render_shared_resources`), null for
// none.
class c_scene_renderer_service : public c_game_state_renderer
{
public:
    // The game view and the camera feeds: no editor, no world around a preview.
    void submit_scene(c_resource_manager_deferred& requests, c_scene& scene, const mm_mat3& rotation,
                      const mm_vec3_f64& position, const player_view_record& view, float view_distance,
                      const render_view_water& water, c_render_draw_lists& lists, bool paused, void* extra) override;
};

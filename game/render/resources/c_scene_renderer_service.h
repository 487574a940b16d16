#pragma once

#include "game/render/frame/c_render_frame_cameras.h"
#include "game/session/states/c_game_state_renderer.h"

class c_render_pipeline;
class c_render_shared_resources;

// The renderer as the game states reach it: a view of the session's world turned into draw
// lists, and those lists drawn through the pipeline of the state that owns one. `extra` is
// the renderer's shared resources (`c_render_shared_resources`), null for none.
class c_scene_renderer_service : public c_game_state_renderer
{
public:
    // The owner's pipeline and shared resources; both null until the owner loads them and
    // again once it unloads, and then nothing is drawn.
    c_render_pipeline* pipeline = nullptr;
    const c_render_shared_resources* shared_resources = nullptr;
    // The cameras of the last frames the shadow debug setting asked for: the main view's and
    // the secondary view's (kept from its last visible frame).
    c_render_frame_cameras shadow_debug_main;
    c_render_frame_cameras shadow_debug_secondary;

    // The drawing goes through `drawing` (null: none) with the shared meshes of `shared`.
    void attach(c_render_pipeline* drawing, const c_render_shared_resources* shared);

    // The game view and the camera feeds: no editor, no world around a preview.
    void submit_scene(c_resource_manager_deferred& requests, c_scene& scene, const mm_mat3& rotation,
                      const mm_vec3_f64& position, const player_view_record& view, float view_distance,
                      const render_view_water& water, c_render_draw_lists& lists, bool paused, void* extra) override;
    void render_world(mm_platform& platform, c_world_render_record& record) override;
    void set_render_debug(bool on) override;
    // Once the pipeline's first frame has made its timed sections.
    bool has_gpu_timings() override;
    c_ui_debug_graphics_profiler* make_graphics_profiler(mm_ui& ui, float x, float y, float width,
                                                         float height) override;
    void prepare_shadow_cascades(mm_platform& platform, c_world_render_record& record) override;
    // While the render debug flag is on, the render mode picks the debug view; the stencil
    // mode 1 to 6 stops the frame at that stage, anything else lets it run.
    void set_debug_selection(uint32_t debug_mode, int32_t render_mode, int32_t stencil_mode) override;
    void render_static_noise(mm_platform& platform, const world_render_feed& feed, float amount,
                             const uint32_t (&offsets)[4], float phase) override;
    // The wardrobe: the world as the game view sees it, without the world's light, from the
    // studio's camera.
    void render_studio(mm_platform& platform, c_resource_manager_deferred& requests, c_scene& scene,
                       mm_camera& camera, float view_distance) override;
    // An editor's own scene through the pipeline's main targets, the scene's depth copied
    // into the window's after the frame.
    void render_own_scene(mm_platform& platform, c_game_state_own_scene& scene,
                          const mm_camera_perspective& camera) override;

private:
    bool render_debug = false;
    int32_t render_mode = 0;
};

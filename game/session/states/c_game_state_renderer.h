#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

class c_render_draw_lists;
class c_resource_manager_deferred;
class mm_platform;
struct c_world_render_record;
class c_scene;
class mm_camera;
class mm_camera_perspective;
struct player_view_record;
class c_ui_debug_graphics_profiler;
class mm_ui;
struct world_render_feed;

// Where the world's water stands for a view, as the submission needs it.
struct render_view_water
{
    uint8_t underwater = 0;
    uint8_t below_surface = 0;
    uint8_t in_compartment = 0;
    uint32_t compartment_index = 0;
};

// A scene a game state draws for itself (c_game_state_renderer::render_own_scene): entered into
// the frame's fresh lists, with the renderer's shared resources (`c_render_shared_resources`,
// null for none) for the meshes only they hold.
class c_game_state_own_scene
{
public:
    virtual ~c_game_state_own_scene() = default;
    virtual void fill(c_render_draw_lists& lists, const void* shared_resources) = 0;
};

// The renderer's service to a game state. The renderer sits above the session and
// implements it; a game state without one draws nothing.
class c_game_state_renderer
{
public:
    virtual ~c_game_state_renderer() = default;

    // Fills the set with what the view sees of the world. `paused` holds the world's motion
    // still; `extra` is the caller's, passed through.
    virtual void submit_scene(c_resource_manager_deferred& requests, c_scene& scene, const mm_mat3& rotation,
                              const mm_vec3_f64& position, const player_view_record& view, float view_distance,
                              const render_view_water& water, c_render_draw_lists& lists, bool paused,
                              void* extra) = 0;

    // The frame's drawing, on the main thread: the record's main view culled and drawn into
    // the window, its secondary view and camera feeds into their targets. Nothing without a
    // renderer that draws.
    virtual void render_world(mm_platform& platform, c_world_render_record& record)
    {
        (void)platform, (void)record;
    }
    // The render debug flag of UI command 101, handed over every frame.
    virtual void set_render_debug(bool on) { (void)on; }

    // The simulation's render pass (one frame of the running world).
    // Whether the GPU's stage timings have been read, so the profiler panel has values.
    virtual bool has_gpu_timings() { return false; }
    // The graphics profiler panel at (x, y) with a size, added hidden to the state's UI beside
    // its other profiler panels.
    virtual c_ui_debug_graphics_profiler* make_graphics_profiler(mm_ui& ui, float x, float y, float width,
                                                                 float height)
    {
        (void)ui, (void)x, (void)y, (void)width, (void)height;
        return nullptr;
    }
    // The shadow cascades of the record's main camera, and of its secondary view when visible.
    virtual void prepare_shadow_cascades(mm_platform& platform, c_world_render_record& record)
    {
        (void)platform, (void)record;
    }
    // The developer's debug selection and the newest entries of the two render-mode queues.
    virtual void set_debug_selection(uint32_t debug_mode, int32_t render_mode, int32_t stencil_mode)
    {
        (void)debug_mode, (void)render_mode, (void)stencil_mode;
    }
    // Into the bound feed target: the static-noise overlay (two noise textures at the
    // offsets, `amount` of noise, `phase` 0 to 1). Called only for a weak feed marked static.
    virtual void render_static_noise(mm_platform& platform, const world_render_feed& feed, float amount,
                                     const uint32_t (&offsets)[4], float phase)
    {
        (void)platform, (void)feed, (void)amount, (void)offsets, (void)phase;
    }
    // The wardrobe's studio: the world round the camera submitted within `view_distance`
    // and drawn into the window the caller cleared.
    virtual void render_studio(mm_platform& platform, c_resource_manager_deferred& requests, c_scene& scene,
                               mm_camera& camera, float view_distance)
    {
        (void)platform, (void)requests, (void)scene, (void)camera, (void)view_distance;
    }
    // A state's own scene from `camera`: filled into a fresh set, drawn through the pipeline
    // into the window, whose depth then holds the scene's so that what the state draws next is
    // hidden by it. Leaves the window bound. Nothing, not even the fill, without a renderer that
    // draws.
    virtual void render_own_scene(mm_platform& platform, c_game_state_own_scene& scene,
                                  const mm_camera_perspective& camera)
    {
        (void)platform, (void)scene, (void)camera;
    }
};

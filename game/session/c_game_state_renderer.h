#pragma once

#include "engine/foundation/mm_mat3.h"
#include "engine/foundation/mm_vec3_f64.h"

#include <cstdint>

class c_render_draw_lists;
class c_resource_manager_deferred;
class mm_platform;
struct c_world_render_record;
class c_scene;
class mm_camera;
struct player_view_record;

// Where the world's water stands for a view, as the submission needs it.
struct render_view_water
{
    uint8_t underwater = 0;
    uint8_t below_surface = 0;
    uint8_t in_compartment = 0;
    uint32_t compartment_index = 0;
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

    // The wardrobe's studio: the world round the camera submitted within `view_distance`
    // and drawn into the window the caller cleared.
    virtual void render_studio(mm_platform& platform, c_resource_manager_deferred& requests, c_scene& scene,
                               mm_camera& camera, float view_distance)
    {
        (void)platform, (void)requests, (void)scene, (void)camera, (void)view_distance;
    }
};

#pragma once

#include "engine/foundation/mm_mat3.h"
#include "engine/foundation/mm_vec3_f64.h"

#include <cstdint>

class c_render_draw_lists;
class c_resource_manager_deferred;
class c_scene;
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
};

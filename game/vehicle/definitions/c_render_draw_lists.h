#pragma once

#include "engine/foundation/mm_color8.h"
#include "engine/foundation/mm_geometry_types.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/definitions/c_mesh_render_list.h"
#include "game/vehicle/definitions/player_view_record.h"

#include <array>
#include <cstdint>

// The bits of a view's render flags word.
enum e_render_frame_flag : uint32_t
{
    // The local player's character is drawn.
    render_frame_flag_local_character = 1u << 0,
    render_frame_flag_world_view = 1u << 1,
    // The world's sun lights the view; clear, a studio light at the camera does.
    render_frame_flag_world_light = 1u << 2,
    render_frame_flag_debug_vehicles = 1u << 4,
    // A secondary view (a camera feed): the main view's motion history is left alone.
    render_frame_flag_secondary_view = 1u << 5,
    render_frame_flag_night_vision = 1u << 6,
};

// The colour grading the tonemap applies to a view.
struct render_colour_grading
{
    int32_t color_mode = 0;
    float color_mode_factor = 0.0f;
    float exposure = 1.0f;
    uint8_t has_film_grain = 0;
    float grain_strength = 0.0f;
    int32_t vignette_mode = 0;
    float vignette_distance_threshold = 1.0f;
    float vignette_strength = 0.0f;
    mm_color8 vignette_color{0, 0, 0, 255};
    float screen_aspect = 1.0f;
    float contrast = 1.0f;
};

// The element counts of a set's 51 sized lists, in their order.
using c_render_draw_list_counts = std::array<uint32_t, 51>;

// What one view of the world hands the renderer for a frame: its switches and values, the
// view, and the drawables the scene submission appends. A set is filled once and drawn once;
// each new set is reserved from the counts the previous one of its view recorded.
class c_render_draw_lists
{
public:
    uint32_t render_flags = 0; // e_render_frame_flag
    render_colour_grading colour_grading;
    // Water level at the view point a tick ago and now.
    float water_level_previous = 0.0f;
    float water_level = 0.0f;
    player_view_record view;
    // A camera feed's own picture shape instead of the window's.
    uint8_t has_aspect_override = 0;
    float aspect_override = 1.0f;
    // World space the view leaves out: a monitor's own screen in its camera's feed.
    mm_aabb_f64 exclusion_bounds{};
    // Where the view is drawn; empty for the window.
    c_resource_handle output_target;
    // The monitors whose screens are in the view, as their blocks drew them.
    mm_queue<monitor_screen_record> monitor_screens;

    // The present count of each sized list.
    void get_counts(c_render_draw_list_counts& out) const;
    // Room for at least the counts: a list short of its count grows to the count rounded up
    // to a power of two, at least 32; a count of 0 reserves nothing.
    void reserve(const c_render_draw_list_counts& counts);
    const c_render_draw_list_counts& capacities() const { return capacities_; }
    // The submission's record of what it appended to list `index`.
    void set_count(uint32_t index, uint32_t count) { counts_[index] = count; }

private:
    c_render_draw_list_counts counts_{};
    c_render_draw_list_counts capacities_{};
};

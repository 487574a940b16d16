#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_resource_object_base;
class mm_resource_texture;

// One map item: where it stands (float, relative to the list's position offset) and how it
// draws. Resources are named by their handle objects, which the icon set keeps alive.
struct map_render_item
{
    mm_mat4 transform;
    const c_resource_object_base* atlas = nullptr;
    const c_resource_object_base* geometry = nullptr;
    // Zone points: set while the world's research points are below the tile's threshold.
    uint8_t flag = 0;
    float angle = 0.0f;
    float length = 1.0f;
    float width = 1.0f;
    // 0xAABBGGRR.
    uint32_t colour = 0xFFFFFFFFu;
};

struct map_area_circle_item
{
    mm_mat4 transform;
    uint32_t colour = 0xFFFFFFFFu;
    float radius = 0.0f;
    uint8_t dashed = 0;
};

// What the map shows for one view, filled anew by the icon set's draw_map on the logic thread
// and drawn on the main thread: one queue per kind of map element, the palette and the
// render parameters.
class c_map_render_list
{
public:
    static constexpr uint32_t palette_size = 13;

    // Each appends one item whose translation is the given transform's plus the position
    // offset, narrowed to floats.
    void add_icon(const c_resource_object_base* atlas_id, const c_resource_object_base* geometry_id,
                  const mm_mat4_f64& transform, uint32_t colour);
    void add_marker(const c_resource_object_base* atlas_id, const mm_mat4_f64& transform, uint32_t colour);
    void add_area_circle(float radius, const mm_mat4_f64& transform, uint8_t dashed, uint32_t colour);
    void add_vehicle_a(const c_resource_object_base* atlas_id, const mm_mat4_f64& transform);
    void add_vehicle_b(const c_resource_object_base* atlas_id, const mm_mat4_f64& transform);
    void add_character(float heading, const mm_mat4_f64& transform);
    void add_tile_icon(const c_resource_object_base* atlas_id, const mm_vec3_f64& position,
                       const c_resource_object_base* geometry_id);
    void add_location_icon(const c_resource_object_base* atlas_id, const mm_vec3_f64& position,
                           const c_resource_object_base* geometry_id);
    void add_line(float angle, float length, const mm_mat4_f64& transform, float width, uint32_t colour);
    // The item appended to a queue, its transform set as above and the rest at defaults.
    map_render_item& push(mm_queue<map_render_item>& queue, const mm_mat4_f64& transform);
    // Every queue emptied; parameters stay.
    void clear_items();

    mm_queue<map_render_item> scripted_icons;
    mm_queue<map_render_item> scripted_markers;
    mm_queue<map_render_item> vehicles_a;
    mm_queue<map_render_item> vehicles_b;
    mm_queue<map_area_circle_item> area_circles;
    mm_queue<map_render_item> tile_points;
    mm_queue<map_render_item> zone_points;
    mm_queue<map_render_item> characters;
    mm_queue<map_render_item> fuel_points;
    mm_queue<map_render_item> locations;
    mm_queue<map_render_item> lines;

    // Set by the owner: added to every world position before it drops to floats.
    mm_vec3_f64 position_offset{};
    // Set by the owner before draw_map: minimum x, minimum z, maximum x, maximum z relative to
    // the view centre (x, z).
    float view_rect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    double view_centre[2] = {0.0, 0.0};

    // Written by draw_map.
    float scales[3] = {1.0f, 1.0f, 1.0f};
    uint8_t draw_flag = 1;
    // The icon set's running counter: animates dashes and pulses.
    uint32_t mode_word = 0;
    float time_factor = 0.0f;
    float sample_position[2] = {0.0f, 0.0f};
    float season_factor = 0.0f;
    float daytime_factor = 0.0f;
    uint8_t owner_flags[2] = {0, 0};
    mm_color8 palette[palette_size] = {};
    uint8_t no_local_player = 1;
    uint8_t local_player_flag = 1;
    mm_vec3_f64 local_player_position{};
    // The world's fog of war, and its weather textures: temperature, rain and fog, then wind.
    c_resource_handle fog_texture;
    mm_resource_texture* environment_textures[2] = {nullptr, nullptr};
    // The picture's size in pixels and its aspect, set by whoever draws it into a target of
    // its own (a monitor's screen, the map while minimised): icons and lines keep their size
    // in those pixels.
    float target_aspect = 1.0f;
    float target_width = 1.0f;
    float target_height = 1.0f;
};

#pragma once

#include "engine/foundation/mm_color8.h"
#include "engine/foundation/mm_mat4_f64.h"
#include "engine/render/mm_camera.h"
#include "game/session/c_map_render_list.h"
#include "game/session/map_label_records.h"

#include <cstdint>

// One map view for the main thread to draw: its camera looking down, the picture's shape,
// the icons' lists and the terrain colours.
class c_map_render_data
{
public:
    enum e_terrain_colour : uint32_t
    {
        terrain_grass = 0,
        terrain_snow,
        terrain_gravel,
        terrain_rock,
        terrain_land,
        terrain_sand,
        terrain_shallows_first,
        terrain_ocean = terrain_shallows_first + 4,
        terrain_colour_count,
    };

    c_map_render_list icons;
    mm_camera_orthographic camera;
    float aspect = 1.0f;
    float width = 1.0f;
    float height = 1.0f;
    // The map renderer's own values; it names them.
    float view_values[6] = {};
    // Both set for the map screen, both clear for a map a script draws on a monitor.
    uint8_t map_flags[2] = {1, 1};
    float layer_values[4] = {};
    float line_scale = 0.5f;
    float opacity = 1.0f;
    float offset = 0.0f;
    mm_mat4_f64 transform;
    mm_color8 terrain_colours[terrain_colour_count] = {
        {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255},
        {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255},
        {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};

    // The labels and their markers that scripts put on the map, filled record by record
    // from the logic's map events.
    map_label_lists labels;
};

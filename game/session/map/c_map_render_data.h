#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/render/mm_camera.h"
#include "engine/templates/mm_aabb_quadtree.h"
#include "game/session/map/c_map_render_list.h"
#include "game/session/map/map_label_records.h"
#include "game/session/map/map_render_records.h"
#include "game/world/tiles/map/c_map_tiles.h"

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
    // The view's size in metres; the picture's size in pixels is its list's.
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
    // from the logic's map events; drawn whole, not culled. Paired by position: a label's
    // removal takes the marker at its place.
    map_label_lists labels;

    // The map events' layers, each a ground index with its grid (centre (0, 0), extent
    // 1024, smallest item 4): layer 0 the locations' icons (sprite: the location's kind,
    // 0 to 14), 1 to 11 the tiles' eleven map-geometry layers (in a tile map geometry file's
    // order), 12 the tiles' ten contour strips (source: the strip's geometry object; sprite:
    // its line texture, even solid, odd dashed), 13 the locations' name labels.
    static constexpr uint32_t layer_count = 14;
    static constexpr uint32_t first_geometry_layer = 1;
    static constexpr uint32_t geometry_layer_count = 11;
    static constexpr uint32_t location_icon_layer = 0;
    static constexpr uint32_t marker_icon_layer = 12;
    static constexpr uint32_t location_label_layer = 13;
    mm_aabb_quadtree<map_icon_record> location_icons;
    mm_aabb_quadtree<map_geometry_layer_record> geometry_layers[geometry_layer_count];
    mm_aabb_quadtree<map_icon_record> marker_icons;
    mm_aabb_quadtree<map_label_text> location_labels;
    // The tile records by their cell boxes, as the map data described them; no layer.
    mm_aabb_quadtree<map_tile_record> tile_records;

    // Lays every label text out for drawing with the font, its glyph meshes going to the
    // manager: the locations' names and the scripts' labels.
    void lay_out_labels(mm_font* font, mm_resource_manager* manager);

    // Layer i's index (0 to 13) as its grid and items, whatever its record kind.
    mm_aabb_quadtree_core& layer(uint32_t i);
};

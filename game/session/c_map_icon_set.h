#pragma once

#include <cstdint>

class c_map_render_data;
class c_resource_manager_deferred;
class c_scene;
class mm_font;
class mm_network_api;
class mm_platform_base;

// The map's icon resources and the session's map state. The map screen's detail flags and the
// session's tick count live here; the atlas and the icon geometry come with the map screen.
class c_map_icon_set
{
public:
    // The icons' resources for the session; nothing to load until the map screen draws.
    void load(mm_platform_base& platform, mm_network_api* network);
    // The icons of the world's map into the map data's lists; none until the icons come.
    void draw_map(c_scene& scene, c_map_render_data& data, const mm_font& font, c_resource_manager_deferred& requests);

    // The map is zoomed in below 60 km and below 15 km of view.
    uint8_t map_detail_near = 0;
    uint8_t map_detail_close = 0;
    // Counted up once per session tick.
    uint32_t logic_tick_count = 0;
};

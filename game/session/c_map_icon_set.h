#pragma once

#include <cstdint>

class mm_network_api;
class mm_platform_base;

// The map's icon resources and the session's map state. The map screen's detail flags and the
// session's tick count live here; the atlas and the icon geometry come with the map screen.
class c_map_icon_set
{
public:
    // The icons' resources for the session; nothing to load until the map screen draws.
    void load(mm_platform_base& platform, mm_network_api* network);

    // The map is zoomed in below 60 km and below 15 km of view.
    uint8_t map_detail_near = 0;
    uint8_t map_detail_close = 0;
    // Counted up once per session tick.
    uint32_t logic_tick_count = 0;
};

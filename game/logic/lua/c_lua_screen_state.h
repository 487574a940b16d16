#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/render/mm_camera.h"

#include <cstdint>

class c_screen_draw_list;
class mm_font;

// Prepares the map image of a monitor, centred on world (x, y) at a zoom, for the aspect
// width / height, with the eight map colours (ocean, shallows, land, grass, snow, sand,
// rock, gravel) and the two pointers of the screen state.
using c_lua_map_callback = void (*)(float x, float y, float zoom, float aspect, const mm_color8* ocean,
                                    const mm_color8* shallows, const mm_color8* land, const mm_color8* grass,
                                    const mm_color8* snow, const mm_color8* sand, const mm_color8* rock,
                                    const mm_color8* gravel, void* context, void* target);

// What the screen functions of a microcontroller script draw with. The caller of onDraw
// sets the monitor's size, list, font and map callback before each call; the colours
// persist from call to call and from monitor to monitor.
struct c_lua_screen_state
{
    // Kept with the state; no screen function uses it.
    mm_camera camera;
    uint32_t width = 0;
    uint32_t height = 0;
    mm_color8 color{255, 255, 255, 255};
    mm_color8 map_color_ocean{5, 25, 26, 255};
    mm_color8 map_color_shallows{10, 45, 50, 255};
    mm_color8 map_color_land{80, 80, 80, 255};
    mm_color8 map_color_grass{40, 70, 26, 255};
    mm_color8 map_color_snow{200, 200, 200, 255};
    mm_color8 map_color_sand{107, 88, 21, 255};
    mm_color8 map_color_rock{88, 62, 45, 255};
    mm_color8 map_color_gravel{139, 110, 92, 255};
    // 1 only while onDraw runs.
    uint8_t in_draw = 0;
    // 1 after the first drawMap of the running onDraw.
    uint8_t map_drawn = 0;
    c_screen_draw_list* draw_list = nullptr;
    const mm_font* font = nullptr;
    // Handed unchanged to map_callback.
    void* map_context = nullptr;
    void* map_target = nullptr;
    c_lua_map_callback map_callback = nullptr;
};

#pragma once

#include <cstdint>

class c_ambient_particle_field;
class c_render_draw_lists;
class c_scene_ocean;
class c_scene_weather_blend;

// The parts of a world the frame values come from; the game's world and the menu's island
// both have them.
struct scene_frame_sources
{
    const c_scene_weather_blend& blend;
    const c_scene_ocean& ocean;
    const c_ambient_particle_field& ambient;
    uint32_t wind_max_tick = 0;
    uint32_t animation_tick = 0;
    // The lightning's flash level: how much it dims the world's light.
    float flash = 0.0f;
};

// The sky, ambient, light, water, fog, wind, wave and clock values of one view, the colours
// scaled by `light_factor`; without `world_light` the ambient follows the backdrop instead.
// The wave texture and the oil spill are the caller's.
void scene_write_frame_values(c_render_draw_lists& lists, const scene_frame_sources& sources, float light_factor,
                              bool world_light);

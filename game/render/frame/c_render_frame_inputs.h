#pragma once

#include "engine/foundation/math/mm_vec.h"

#include <cstdint>

class c_render_draw_lists;

// The values one frame derives once from its draw lists before any pass binds a material.
struct c_render_frame_inputs
{
    // The editor's preview without the world: backdrop sky, fixed light, no sea surface and
    // no motion blur.
    bool editor_look = false;
    // Read by the sky, the glass and the directional light; the backdrop in the editor look.
    mm_vec3 sky_zenith;
    mm_vec3 sky_horizon;
    // The light colour lifted by the particles' offset, per channel.
    mm_vec3 particle_color;
    // The light colour times its intensity.
    mm_vec3 main_light_color;
    // Ticks at 60 per second.
    float animation_time = 0.0f;
    float wave_timer = 0.0f;
    // The foam materials' counters move on.
    bool foam_advance = true;

    // What the directional light receives: the world's values, or the editor look's fixed
    // studio light.
    mm_vec3 light_color;
    float light_intensity = 0.0f;
    float fog_density = 0.0f;
    uint8_t is_underwater = 0;
    mm_vec3 underwater_color;
    float ash_density = 0.0f;
    mm_vec3 ash_color;
};

bool renderer_editor_look(const c_render_draw_lists& lists);
c_render_frame_inputs renderer_frame_inputs(const c_render_draw_lists& lists);

#pragma once

#include <cstdint>

class c_persistent_data_graphics;

// What shapes a view's render targets: its size and the graphics settings that decide
// which targets exist and at what divisor of that size.
struct c_render_target_arguments
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t shadow_resolution = 0;
    uint32_t shadow_quality = 0;
    uint32_t ssao_divisor = 2;
    uint32_t light_volume_divisor = 2;
    bool has_ocean_foam = false;
    bool has_bloom = false;
    bool has_velocity = false;
    uint32_t antialiasing_mode = 0;
    uint32_t ssao_quality = 0;
    bool has_ssao = false;
    bool has_light_volumes = false;
    uint32_t light_volume_steps = 16;
    uint32_t light_volume_level = 0;
    bool has_foam_particles = false;
};

// The player's view at the window's size.
c_render_target_arguments render_target_arguments_main(const c_persistent_data_graphics& graphics,
                                                       uint32_t persistent_flags, uint32_t width,
                                                       uint32_t height);
// The secondary view, at a fixed 1152 x 640 with bloom, velocity, antialiasing and SSAO off.
c_render_target_arguments render_target_arguments_secondary(const c_persistent_data_graphics& graphics,
                                                            uint32_t persistent_flags);

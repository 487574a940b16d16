/*
 * Turns the graphics settings and a set of persistent flags into the plain values that decide
 * which render targets a view gets and how large they are. The main view follows the settings and
 * the size passed in; the secondary view fixes most values and takes only a few switches from the
 * settings. Neither function creates a target or keeps state.
 */
#include "game/render/resources/c_render_target_arguments.h"

#include "game/services/settings/c_persistent_data.h"
#include "game/services/settings/c_persistent_data_graphics.h"

namespace
{

bool foam_particles(uint32_t persistent_flags)
{
    return (persistent_flags & c_persistent_data::flag_vehicle_foam) != 0;
}

} // namespace

c_render_target_arguments render_target_arguments_main(const c_persistent_data_graphics& graphics,
                                                       uint32_t persistent_flags, uint32_t width, uint32_t height)
{
    const int32_t volumes = graphics.light_volume_quality;
    c_render_target_arguments a;
    a.width = width;
    a.height = height;
    a.shadow_resolution = uint32_t(graphics.shadow_resolution);
    a.shadow_quality = uint32_t(graphics.shadow_quality);
    // Only quality 4 gives full size; quality 0 still gets divisor 2, with has_ssao false.
    a.ssao_divisor = graphics.ssao_quality == 4 ? 1 : 2;
    // Quality 1 gives 4, qualities 3 and 4 give 1, and the rest give 2, so a width of 1920 becomes
    // 480, 1920 or 960.
    a.light_volume_divisor = volumes == 1 ? 4 : volumes == 3 || volumes == 4 ? 1 : 2;
    a.has_ocean_foam = (graphics.flags & c_persistent_data_graphics::flag_ocean_foam) != 0;
    a.has_bloom = (graphics.flags & c_persistent_data_graphics::flag_bloom) != 0;
    a.has_velocity = (graphics.flags & c_persistent_data_graphics::flag_velocity) != 0;
    a.antialiasing_mode = uint32_t(graphics.antialiasing_mode);
    a.ssao_quality = uint32_t(graphics.ssao_quality);
    a.has_ssao = graphics.ssao_quality != 0;
    a.has_light_volumes = volumes != 0;
    a.light_volume_steps = volumes == 4 ? 32 : 16;
    // A quality outside 0 to 4 takes the row of 2, as the divisor does.
    a.light_volume_level = volumes == 1 ? 2 : volumes == 3 || volumes == 4 ? 0 : 1;
    a.has_foam_particles = foam_particles(persistent_flags);
    return a;
}

c_render_target_arguments render_target_arguments_secondary(const c_persistent_data_graphics& graphics,
                                                            uint32_t persistent_flags)
{
    c_render_target_arguments a;
    a.width = 1152;
    a.height = 640;
    a.shadow_resolution = 1;
    // Any shadow quality other than 0 collapses to 1 here.
    a.shadow_quality = graphics.shadow_quality != 0 ? 1 : 0;
    a.ssao_divisor = 2;
    // With the fixed size this makes the light volume targets 288 x 160.
    a.light_volume_divisor = 4;
    a.has_ocean_foam = (graphics.flags & c_persistent_data_graphics::flag_ocean_foam) != 0;
    a.has_bloom = false;
    a.has_velocity = false;
    a.antialiasing_mode = 0;
    a.ssao_quality = 1;
    a.has_ssao = false;
    a.has_light_volumes = graphics.light_volume_quality != 0;
    a.light_volume_steps = 16;
    a.light_volume_level = 2;
    a.has_foam_particles = foam_particles(persistent_flags);
    return a;
}

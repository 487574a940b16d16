/*
 * Brings a pipeline in line with the window and the graphics settings at the start of a frame. It
 * measures the frame rate, updates the render targets, then rebuilds the materials whose programs
 * were made for other settings. Each check compares the value a material was built with against
 * the current one, so no list of changed settings is needed. The materials and targets must
 * already have been made by renderer_create_materials.
 */
#include "engine/foundation/system/mm_clock.h"
#include "engine/platform/mm_platform_base.h"
#include "game/render/frame/taa_jitter_sequence.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_render_target_arguments.h"
#include "game/services/settings/c_persistent_data_graphics.h"

#include <algorithm>
#include <cmath>

namespace
{

// A frame of 0 ms counts as 1 ms: the rate stays finite and at most 1000.
int32_t frames_per_second_of(uint64_t elapsed_ms)
{
    // Adding a half before the floor rounds to the nearest whole: 16 ms gives 62.5, then 63.
    const double rate = std::floor(1000.0 / double(std::max<uint64_t>(elapsed_ms, 1)) + 0.5);
    // Very slow frames would round to 0: 3000 ms gives 0.33, which floors to 0 after the half is
    // added and is raised to 1 here.
    return std::max(1, int32_t(rate));
}

// Materials whose program has a velocity variant, rebuilt when the setting moves.
void rebuild_velocity_materials(c_render_pipeline& p, mm_resource_manager& m, const c_persistent_data_graphics& s)
{
    const bool v = c_material_gbuffer::velocity_wanted(s);
    material_rebuild_velocity(p.opaque_anim, v, m, s);
    material_rebuild_velocity(p.opaque_animated_vertices, v, m, s);
    material_rebuild_velocity(p.opaque_textured, v, m, s);
    // The variant is read from the material being rebuilt, so trees stay trees and foliage stays
    // foliage.
    material_rebuild_velocity(p.trees, v, m, s, p.trees.still != 0);
    material_rebuild_velocity(p.foliage, v, m, s, p.foliage.still != 0);
    material_rebuild_velocity(p.fish, v, m, s, p.fish.additive != 0);
    material_rebuild_velocity(p.fish_b, v, m, s, p.fish_b.additive != 0);
    material_rebuild_velocity(p.opaque, v, m, s);
    material_rebuild_velocity(p.opaque_damaged, v, m, s);
    material_rebuild_velocity(p.opaque_dither, v, m, s);
    material_rebuild_velocity(p.opaque_clip, v, m, s);
    material_rebuild_velocity(p.rain_splash, v, m, s);
    material_rebuild_velocity(p.sky, v, m, s);
    material_rebuild_velocity(p.smoke, v, m, s);
    material_rebuild_velocity(p.smoke_disolve, v, m, s);
    material_rebuild_velocity(p.bubbles, v, m, s);
    material_rebuild_velocity(p.water_jet, v, m, s);
    material_rebuild_velocity(p.fire, v, m, s);
    material_rebuild_velocity(p.flare, v, m, s);
    material_rebuild_velocity(p.weather_particle, v, m, s);
}

void rebuild_setting_materials(c_render_pipeline& p, mm_resource_manager& m, const c_persistent_data_graphics& s)
{
    const bool reflection = (s.flags & c_material_water::graphics_flag_reflection) != 0;
    // The water speaks for both materials, which works only as long as the two are always built
    // together with the same settings.
    if (bool(p.water.reflection) != reflection)
    {
        // The old program is released before init makes its successor; the same order holds for
        // each rebuild below.
        p.water.release_program(m);
        p.water.init(m, s);
        p.water_clear_air.release_program(m);
        p.water_clear_air.init(m, s, false);
    }
    const bool bloom = (s.flags & c_persistent_data_graphics::flag_bloom) != 0;
    if (bool(p.tonemap.bloom) != bloom)
    {
        p.tonemap.release_program(m);
        p.tonemap.init(m, bloom);
        p.tonemap_plain.release_program(m);
        p.tonemap_plain.init(m, bloom, false);
    }
    p.ssao.use_quality(m, s.ssao_quality);
    // The light's program also bakes in the shadow filter, so a changed shadow setting needs
    // the rebuild as much as a changed occlusion setting does.
    if (bool(p.light.ssao) != (s.ssao_quality != 0) || p.light.shadow_quality != s.shadow_quality)
    {
        // For occlusion only on or off counts, so going from quality 1 to 2 does not come here,
        // while a move between any two shadow qualities does.
        p.light.release_program(m);
        p.light.init(m, s);
        p.light_clear_air.release_program(m);
        p.light_clear_air.init(m, s, false);
    }
}

} // namespace

void renderer_create_render_targets(c_render_pipeline& p, mm_platform_base& platform, mm_resource_manager& m,
                                    uint32_t persistent_flags, const c_persistent_data_graphics& s,
                                    uint64_t now_ms)
{
    // Must read the clock before the next line overwrites it. The subtraction is unsigned: a
    // now_ms earlier than the stored time wraps to a huge span and gives a rate of 1.
    p.frames_per_second = frames_per_second_of(now_ms - p.fps_clock_ms);
    p.fps_clock_ms = now_ms;

    // A minimised window has no area: the targets keep their size until it comes back.
    if (platform.window_width > 0 && platform.window_height > 0)
        p.main_targets.update(m, render_target_arguments_main(s, persistent_flags, uint32_t(platform.window_width),
                                                              uint32_t(platform.window_height)));
    // Outside the window check, so the secondary targets still follow the settings while the
    // window is minimised.
    if (p.secondary_views)
        p.secondary_targets.update(m, render_target_arguments_secondary(s, persistent_flags));

    rebuild_velocity_materials(p, m, s);
    rebuild_setting_materials(p, m, s);

    // Read after the update above, so a mode changed in the settings takes effect in the same
    // frame.
    if (p.main_targets.antialiasing_mode != 0)
        p.taa_jitter = taa_jitter_next();
}

void renderer_create_render_targets(c_render_pipeline& p, mm_platform_base& platform, mm_resource_manager& m,
                                    uint32_t persistent_flags, const c_persistent_data_graphics& s)
{
    // Uses the same clock that renderer_create_materials started; a caller of the other overload
    // must pass times from that clock too.
    renderer_create_render_targets(p, platform, m, persistent_flags, s, get_time_ms());
}

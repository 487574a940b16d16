/*
 * Derives a frame's shared values from its draw lists, choosing between the world's look and the
 * editor's.
 */
#include "game/render/frame/c_render_frame_inputs.h"

#include "game/vehicle/definitions/render/c_render_draw_lists.h"

bool renderer_editor_look(const c_render_draw_lists& lists)
{
    // An editor scene that shows the world counts as a normal view.
    return lists.is_editor_scene != 0 && lists.editor_shows_world == 0;
}

c_render_frame_inputs renderer_frame_inputs(const c_render_draw_lists& lists)
{
    c_render_frame_inputs in;
    in.editor_look = renderer_editor_look(lists);
    in.sky_zenith = in.editor_look ? lists.backdrop_color_zenith : lists.sky_color_zenith;
    in.sky_horizon = in.editor_look ? lists.backdrop_color_horizon : lists.sky_color_horizon;
    const float offset = lists.particle_light_offset;
    // The offset is added, not multiplied: a channel of 0.5 with an offset of 0.1 gives 0.6.
    in.particle_color = {lists.light_color.x + offset, lists.light_color.y + offset, lists.light_color.z + offset};
    in.main_light_color = {lists.light_color.x * lists.light_intensity, lists.light_color.y * lists.light_intensity,
                           lists.light_color.z * lists.light_intensity};
    // Ticks become seconds, so tick 90 gives 1.5.
    in.animation_time = float(lists.animation_tick) / 60.0f;
    in.wave_timer = float(lists.wave_tick) / 60.0f;
    in.foam_advance = lists.freeze_foam == 0;
    // The early return leaves the underwater flag and the ash density at 0, whatever the lists
    // hold. The values computed above, apart from the sky colours, come from the lists in both
    // looks.
    if (in.editor_look)
    {
        in.light_color = {0.8f, 0.8f, 1.0f};
        in.light_intensity = 0.75f;
        in.fog_density = 0.001f;
        return in;
    }
    in.light_color = lists.light_color;
    in.light_intensity = lists.light_intensity;
    in.fog_density = lists.fog_density;
    in.is_underwater = lists.is_underwater;
    in.underwater_color = lists.underwater_color;
    in.ash_density = lists.ash_density;
    in.ash_color = lists.ash_color;
    return in;
}

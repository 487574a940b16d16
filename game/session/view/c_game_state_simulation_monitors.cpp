#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/render/mm_resource_target.h"
#include "game/session/map/c_map_render_data.h"
#include "game/session/states/c_game_state_hud.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/view/c_monitor_screen.h"
#include "game/session/view/c_render_frame.h"

#include <GL/glew.h>

namespace
{

// What a map batch of one screen needs: the HUD that draws maps, the screen, and the
// world's map record.
struct monitor_map_batch
{
    c_game_state_hud* hud = nullptr;
    c_monitor_screen* screen = nullptr;
    c_map_render_data* geometry = nullptr;
};

// The map covers the screen: cleared to the script's ocean colour (premultiplied, as the
// screen holds its colour), then drawn flat over it with the screen's blending.
void draw_map_batch(void* context, const mm_color8& ocean)
{
    const auto& batch = *static_cast<const monitor_map_batch*>(context);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const float alpha = float(ocean.a) / 255.0f;
    glClearColor(float(ocean.r) / 255.0f * alpha, float(ocean.g) / 255.0f * alpha,
                 float(ocean.b) / 255.0f * alpha, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
    gl_set_depth_state(false, false);
    if (batch.hud != nullptr)
        batch.hud->render_map(batch.screen->map_data, batch.geometry);
}

mm_resource_target* target_of(const c_resource_handle& handle)
{
    const auto* object = dynamic_cast<const c_resource_object_target*>(handle.object);
    return object != nullptr ? object->target : nullptr;
}

const mm_resource_texture* texture_of(const c_resource_handle& handle)
{
    const auto* object = dynamic_cast<const c_resource_object_texture*>(handle.object);
    return object != nullptr ? object->texture : nullptr;
}

void set_screen_blending(mm_platform& platform)
{
    platform.set_blend_func_separate(blend_src_alpha, blend_one_minus_src_alpha, blend_one, blend_one_minus_src_alpha);
}

} // namespace

void c_game_state_simulation::render_monitor_screens(mm_platform& platform, c_render_frame& batch)
{
    if (screen_renderer_made == 0 || batch.monitor_screens.empty())
        return;
    screen_renderer.font_texture = texture_of(tiny_font_texture);
    // The pixel cameras look at the screens from behind (y down), so no face may be culled.
    // The screens hold premultiplied colour: a stroke's alpha is added to the screen's once,
    // so a half-transparent stroke on a clear screen keeps its alpha where the world's frame
    // lays the drawing over the camera's picture.
    gl_set_depth_state(false, false);
    gl_set_cull_enabled(false);
    platform.set_blend_enabled(true);
    set_screen_blending(platform);
    for (c_monitor_screen* screen : batch.monitor_screens)
    {
        mm_resource_target* target = target_of(screen->screen_target);
        if (target == nullptr)
            continue;
        // The world's frame lays this drawing over the camera's picture by its alpha: what
        // the scripts leave empty shows the picture, and last frame's drawing is gone.
        target->bind_and_clear({0, 0, 0, 0}, false);
        if (screen->draw_list.batches.empty())
            continue;
        screen_renderer.camera.view_projection = screen->camera.view_projection;
        // A map fills the screen: its icons and lines are sized in the screen's pixels.
        c_map_render_list& list = screen->map_data.icons;
        list.target_width = screen->camera.extent_right - screen->camera.extent_left;
        list.target_height = screen->camera.extent_bottom - screen->camera.extent_top;
        list.target_aspect = list.target_height > 0.0f ? list.target_width / list.target_height : 1.0f;
        monitor_map_batch map{services.hud, screen, map_render_data};
        screen_renderer.draw(screen->draw_list, draw_map_batch, &map);
        // The map's drawing leaves its own blending and depth behind.
        gl_set_depth_state(false, false);
        platform.set_blend_enabled(true);
        set_screen_blending(platform);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, GLsizei(platform.window_width), GLsizei(platform.window_height));
    gl_set_cull_enabled(true);
}

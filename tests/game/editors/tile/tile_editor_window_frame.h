#pragma once

#include "engine/platform/mm_platform_base.h"
#include "engine/render/mm_gl.h"
#include "game/editors/tile/c_tile_editor_renderer.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

// One frame of the tile into the window, which is first cleared to grey (so a pixel the
// frame missed shows it); the window is left bound for reading.
inline void tile_editor_window_frame(c_tile_editor_renderer& renderer, mm_platform_base& platform,
                                     const c_scene_tile_definition& definition, const mm_queue<mm_mat4_f64>& trees,
                                     const mm_camera_perspective& camera, const c_scene_ocean& ocean,
                                     uint8_t draw_ocean)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, platform.framebuffer_width, platform.framebuffer_height);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    c_render_draw_lists lists;
    renderer.submit_scene(platform, definition, trees, camera, lists);
    renderer.render_frame(platform, camera, ocean, lists, draw_ocean);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

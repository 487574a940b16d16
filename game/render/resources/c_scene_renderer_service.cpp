/*
 * Carries the requests of the game states to the attached pipeline: worlds, camera feeds, the
 * studio and editor scenes. A frame takes two steps, first filling draw lists from a scene and
 * then drawing them, and the two may happen in separate calls. Filling through submit_scene needs
 * no pipeline, while the drawing methods return without effect when none is attached. The debug
 * choices are kept in the service as well as written to the pipeline, because set_debug_selection
 * depends on the flag set by set_render_debug.
 */
#include "game/render/resources/c_scene_renderer_service.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_gl.h"
#include "engine/ui/mm_ui.h"
#include "game/render/frame/renderer_post_processing.h"
#include "game/render/frame/renderer_render_frame.h"
#include "game/render/frame/renderer_render_world.h"
#include "game/render/profiler/c_ui_debug_graphics_profiler.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/renderer_submit_scene.h"
#include "game/session/view/c_world_render_record.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/definitions/render/player_view_record.h"

#include <memory>

namespace
{
// The debug views and stop stages the frame knows.
constexpr int32_t debug_view_count = 6;
constexpr int32_t debug_stop_stage_last = 6;
}

void c_scene_renderer_service::attach(c_render_pipeline* drawing, const c_render_shared_resources* shared)
{
    pipeline = drawing;
    shared_resources = shared;
}

void c_scene_renderer_service::submit_scene(c_resource_manager_deferred& requests, c_scene& scene,
                                            const mm_mat3& rotation, const mm_vec3_f64& position,
                                            const player_view_record& view, float view_distance,
                                            const render_view_water& water, c_render_draw_lists& lists, bool paused,
                                            void* extra)
{
    // The cast from void* checks nothing, so extra must point to exactly a
    // c_render_shared_resources; a null pointer stays null.
    renderer_submit_scene(requests, scene, rotation, position, view, view_distance, water.underwater,
                          water.below_surface, water.in_compartment, water.compartment_index, lists, 0, 0,
                          paused ? 1 : 0, static_cast<const c_render_shared_resources*>(extra));
}

void c_scene_renderer_service::render_world(mm_platform& platform, c_world_render_record& record)
{
    if (pipeline != nullptr)
        renderer_render_world(*pipeline, platform, shared_resources, record);
}

void c_scene_renderer_service::set_render_debug(bool on)
{
    // Kept even without a pipeline, since set_debug_selection reads it to decide whether the mode
    // may change the debug view.
    render_debug = on;
    if (pipeline != nullptr)
        renderer_set_render_debug(*pipeline, on);
}

bool c_scene_renderer_service::has_gpu_timings()
{
    return pipeline != nullptr && pipeline->profiler_sections.size() != 0;
}

c_ui_debug_graphics_profiler* c_scene_renderer_service::make_graphics_profiler(mm_ui& ui, float x, float y,
                                                                               float width, float height)
{
    if (pipeline == nullptr)
        return nullptr;
    c_ui_debug_graphics_profiler* overlay = nullptr;
    // The pointer starts null, so the check after this call tells whether an overlay was made. It
    // is handed back hidden, and the caller has to show it.
    profiler_overlay_create_once(overlay, *pipeline, ui, ui.ctx);
    if (overlay != nullptr)
    {
        overlay->x = x;
        overlay->y = y;
        overlay->width = width;
        overlay->height = height;
        overlay->set_visible(false);
    }
    return overlay;
}

// The two views are handled independently: a record without main lists can still refresh the
// secondary cameras. A hidden secondary view is passed over, which leaves its earlier cameras in
// place.
void c_scene_renderer_service::prepare_shadow_cascades(mm_platform& platform, c_world_render_record& record)
{
    if (pipeline == nullptr)
        return;
    if (record.lists != nullptr)
        renderer_build_frame_cameras(shadow_debug_main, *pipeline, platform, *record.lists, pipeline->main_targets,
                                     record.camera, record.previous_camera, record.next_camera);
    const world_render_secondary_view& secondary = record.secondary;
    // The secondary view has just one camera in the record, so it fills the current, previous and
    // next places alike.
    if (secondary.lists != nullptr && secondary.visible != 0)
        renderer_build_frame_cameras(shadow_debug_secondary, *pipeline, platform, *secondary.lists,
                                     pipeline->secondary_targets, secondary.camera, secondary.camera,
                                     secondary.camera);
}

void c_scene_renderer_service::set_debug_selection(uint32_t debug_mode, int32_t mode, int32_t stencil_mode)
{
    // No switch of the frame follows the developer's mode bits yet.
    (void)debug_mode;
    render_mode = mode;
    if (pipeline == nullptr)
        return;
    // The remainder of a negative number is negative in C++, so 6 is added and the remainder taken
    // again. Mode 7 gives 1; mode -1 gives -1, then 5, and stays 5. With the debug flag off, the
    // view already chosen is left alone.
    if (render_debug)
        pipeline->debug_view = ((mode % debug_view_count) + debug_view_count) % debug_view_count;
    // This does not depend on the debug flag. A value outside the range becomes 0 rather than
    // wrapping: 6 is kept, 7 and -1 both give 0.
    pipeline->debug_stop_stage =
        stencil_mode >= 1 && stencil_mode <= debug_stop_stage_last ? uint32_t(stencil_mode) : 0u;
}

// Draws over a picture that the feed's lists already have as their output target, so it belongs
// after the feed's own frame. A feed without lists or target is skipped before any GL state is
// touched.
void c_scene_renderer_service::render_static_noise(mm_platform& platform, const world_render_feed& feed,
                                                   float amount, const uint32_t (&offsets)[4], float phase)
{
    if (pipeline == nullptr || feed.lists == nullptr)
        return;
    mm_resource_target* target = renderer_output_target(*feed.lists);
    if (target == nullptr)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, target->gl_framebuffer);
    // The viewport does not follow the framebuffer binding, so it has to be set to the target's
    // size for the quad to cover all of it.
    glViewport(0, 0, GLsizei(target->width), GLsizei(target->height));
    // Over the whole picture, whatever depth the feed's frame left.
    gl_set_depth_state(false, false);
    gl_set_cull_enabled(false);
    platform.set_blend_enabled(true);
    // The noise is mixed into the picture by its alpha: at 0.25 a pixel keeps three quarters of
    // the feed's colour.
    platform.set_blend_func(blend_src_alpha, blend_one_minus_src_alpha);
    c_material_white_noise& noise = pipeline->white_noise;
    // A failed bind skips both the drawing and the unbind, but still goes on to the state changes
    // below.
    if (noise.bind(pipeline->fullscreen_camera, offsets, phase, amount))
    {
        noise.apply(pipeline->fullscreen_quad);
        noise.unbind();
    }
    // GL state outlives this call, so blending is turned off, culling on, and the window's
    // framebuffer and viewport are selected for whatever draws next.
    platform.set_blend_enabled(false);
    gl_set_cull_enabled(true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, GLsizei(platform.window_width), GLsizei(platform.window_height));
}

void c_scene_renderer_service::render_studio(mm_platform& platform, c_resource_manager_deferred& requests,
                                             c_scene& scene, mm_camera& camera, float view_distance)
{
    // The frame needs a perspective camera; for another kind the cast gives null and the method
    // returns before it submits anything.
    auto* perspective = dynamic_cast<mm_camera_perspective*>(&camera);
    if (pipeline == nullptr || perspective == nullptr)
        return;
    // The lists are large: they live on the heap for the frame.
    auto lists = std::make_unique<c_render_draw_lists>();
    lists->render_flags = render_frame_flag_local_character | render_frame_flag_character_preview;
    player_view_record view;
    // Current and previous view are the same, so the submission sees a studio camera that does not
    // move between frames.
    view.view_transform = camera.transform;
    view.previous_view_transform = camera.transform;
    // The four zeros after the view distance fill the places where submit_scene passes the water
    // state, so the studio is submitted dry; the last zero means not paused.
    renderer_submit_scene(requests, scene, math_mat3_from_mat4_f64(camera.transform),
                          math_mat4_f64_translation(camera.transform), view, view_distance, 0, 0, 0, 0, *lists, 0, 0,
                          0, shared_resources);
    renderer_render_frame(*pipeline, platform, *lists, shared_resources, pipeline->main_targets, *perspective,
                          *perspective, *perspective);
}

void c_scene_renderer_service::render_own_scene(mm_platform& platform, c_game_state_own_scene& scene,
                                                const mm_camera_perspective& camera)
{
    if (pipeline == nullptr)
        return;
    // The lists are large: they live on the heap for the frame.
    auto lists = std::make_unique<c_render_draw_lists>();
    // The scene writes its own lists here in place of renderer_submit_scene, and they must be full
    // before the frame below reads them.
    scene.fill(*lists, shared_resources);
    c_render_target_set& targets = pipeline->main_targets;
    renderer_render_frame(*pipeline, platform, *lists, shared_resources, targets, camera, camera, camera);
    // The frame leaves only colour in the window; the state's markers test against the scene.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (targets.gbuffer != nullptr)
    {
        // Reading and drawing framebuffers are bound apart: the g-buffer holds the scene's depth,
        // and 0 is the window that receives it.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, targets.gbuffer->gl_framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The rectangles may differ in size, in which case the blit scales. OpenGL accepts only
        // nearest filtering for depth; a linear filter would be an error and copy nothing.
        glBlitFramebuffer(0, 0, GLint(targets.gbuffer->width), GLint(targets.gbuffer->height), 0, 0,
                          GLint(platform.window_width), GLint(platform.window_height), GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
        // GL_FRAMEBUFFER sets both bindings at once, so later reads no longer come from the
        // g-buffer.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, GLsizei(platform.window_width), GLsizei(platform.window_height));
}

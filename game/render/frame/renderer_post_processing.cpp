/*
 * Carries the lit image through full-screen passes to the view's output, a render target or the
 * window. renderer_post_process drives it: image points to the current picture and other to a
 * scratch target, and they take turns because a pass must not sample the texture it renders to.
 * Bloom runs down its own chain of levels and joins again in the tonemap. OpenGL masks and
 * bindings persist between passes, so the order of state calls matters.
 */
#include "game/render/frame/renderer_post_processing.h"

#include "engine/platform/mm_platform_api.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_gl.h"
#include "game/render/frame/c_render_frame_inputs.h"
#include "game/render/profiler/gpu_profiler_scope.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

// While true, t.history is not read. The first temporal pass fills it and clears this flag, which
// all views share.
bool renderer_taa_history_invalid = true;

namespace
{

void bind_cleared(mm_platform_api& platform, mm_resource_target& target, bool depth)
{
    // The colour mask governs clears as well as draws, so it has to be open first.
    platform.set_color_write(true);
    target.bind_and_clear_buffers(true, depth, false);
}

// For a full-screen pass that writes every pixel of its target (no blending, depth or stencil
// test): a clear before it would only cost fill.
void bind_overwritten(mm_platform_api& platform, mm_resource_target& target)
{
    platform.set_color_write(true);
    target.bind_and_clear_buffers(false, false, false);
}

void bind_for_blur(mm_platform_api& platform, mm_resource_target& target, bool depth_aware)
{
    if (depth_aware)
        bind_cleared(platform, target, true);
    else
        bind_overwritten(platform, target);
}

void bind_window(const mm_platform_api& platform)
{
    // Framebuffer 0 is the window. The viewport does not follow a change of framebuffer and would
    // keep the last target's size.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, GLsizei(platform.window_width), GLsizei(platform.window_height));
}

} // namespace

mm_resource_target* renderer_output_target(const c_render_draw_lists& lists)
{
    // An empty handle, an object of another type and a target not made yet all end in null.
    // renderer_render_frame also checks output_target.empty() to tell a pending target from the
    // window.
    const auto* object = dynamic_cast<const c_resource_object_target*>(lists.output_target.object);
    return object != nullptr ? object->target : nullptr;
}

void renderer_bind_output(c_render_pipeline&, mm_platform_api& platform, const c_render_draw_lists& lists)
{
    if (mm_resource_target* target = renderer_output_target(lists))
    {
        glBindFramebuffer(GL_FRAMEBUFFER, target->gl_framebuffer);
        glViewport(0, 0, GLsizei(target->width), GLsizei(target->height));
    }
    else
        bind_window(platform);
    // glClear obeys both write masks, so they are opened first. Depth writes stay on afterwards,
    // so the full-screen passes set their depth state again after this call.
    platform.set_color_write(true);
    glDepthMask(GL_TRUE);
    glClearColor(0.6666667f, 0.6666667f, 0.6666667f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The first pass reads a and writes b, the second reads b and writes a, so b's old content is
// lost. Both take their texel size from a (1/960 by 1/540 for a 960 by 540 target), so b should
// have the same size.
void renderer_blur_pair(c_render_pipeline& p, mm_platform_api& platform, mm_resource_target& a,
                        mm_resource_target& b, float radius, const c_render_target_set& targets, bool depth_aware)
{
    c_material_blur& across = depth_aware ? p.blur_horizontal_depth : p.blur_horizontal;
    c_material_blur& down = depth_aware ? p.blur_vertical_depth : p.blur_vertical;
    const float texel_w = 1.0f / float(a.width);
    const float texel_h = 1.0f / float(a.height);
    const uint32_t depth_texture =
        depth_aware && targets.depth_pyramid != nullptr ? targets.depth_pyramid->color.gl_name : 0u;

    bind_for_blur(platform, b, depth_aware);
    across.bind(p.fullscreen_camera, radius, texel_w, texel_h);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depth_texture);
    across.apply(p.fullscreen_quad, a, nullptr);
    across.unbind();

    bind_for_blur(platform, a, depth_aware);
    down.bind(p.fullscreen_camera, radius, texel_w, texel_h);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depth_texture);
    down.apply(p.fullscreen_quad, b, nullptr);
    down.unbind();
    // Unit 1 is emptied so that the pyramid does not stay bound, and unit 0 becomes active again
    // for later texture binds.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

void renderer_downsample(c_render_pipeline& p, mm_platform_api& platform, const mm_resource_target& source,
                         mm_resource_target& destination)
{
    bind_overwritten(platform, destination);
    p.downsample.bind(p.fullscreen_camera);
    p.downsample.apply(p.fullscreen_quad, source);
    p.downsample.unbind();
}

// Copies the source's stencil into the window's, then draws one full-screen quad per expected
// count, with the stencil test passing only the pixels that hold it.
void renderer_show_stencil_debug(c_render_pipeline& p, mm_platform_api& platform, const c_render_draw_lists&,
                                 const mm_resource_target& stencil_source, const c_render_target_set& targets)
{
    bind_window(platform);
    platform.set_blend_enabled(false);
    platform.set_stencil_enabled(false);
    gl_set_cull_enabled(true);
    platform.set_depth_func(compare_less_equal);
    gl_set_depth_state(false, false);
    platform.set_cull_face(face_back);
    // The stencil clear obeys this mask. environment_maps leaves it at 0 before calling here,
    // which would keep old stencil values in the window.
    platform.set_stencil_write_mask(255);
    glClearStencil(0);
    platform.set_color_write(true);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, stencil_source.gl_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // OpenGL accepts only GL_NEAREST when stencil is copied, even if the two sizes differ.
    glBlitFramebuffer(0, 0, GLint(stencil_source.width), GLint(stencil_source.height), 0, 0,
                      GLint(platform.window_width), GLint(platform.window_height), GL_STENCIL_BUFFER_BIT, GL_NEAREST);
    bind_window(platform);

    platform.set_stencil_enabled(true);
    gl_set_depth_state(false, false);
    // The quads test the counts but must not change them for the quads after.
    platform.set_stencil_write_mask(0);
    if (targets.gbuffer != nullptr && targets.ssao != nullptr && targets.water_depth != nullptr)
    {
        p.debug.bind(p.fullscreen_camera, 6);
        for (int32_t r = -3; r <= 3; ++r)
        {
            // Stencil values are unsigned bytes, so counts below zero appear wrapped: -1 as 255,
            // -3 as 253.
            platform.set_stencil_func(compare_equal, r < 0 ? r + 256 : r);
            // Shades darken away from zero: -1 gives red 0.9 and -3 gives 0.7, with blue the same
            // for 1 and 3.
            const float red = r < 0 ? 1.0f + 0.1f * float(r) : r == 0 ? 1.0f : 0.0f;
            const float blue = r > 0 ? 1.0f - 0.1f * float(r) : r == 0 ? 1.0f : 0.0f;
            const float green = r == 0 ? 1.0f : 0.0f;
            p.debug.apply(p.fullscreen_quad, *targets.gbuffer, *targets.ssao, *targets.water_depth, red, green, blue);
        }
        p.debug.unbind();
    }
    platform.set_stencil_enabled(false);
}

// Dereferences its targets without checks; renderer_render_frame returns early unless
// targets_ready has found them.
void renderer_post_process(c_render_pipeline& p, mm_platform_api& platform, const c_render_draw_lists& lists,
                           c_render_target_set& t, const c_render_frame_inputs& inputs)
{
    // The blended stage leaves additive blending on, and the light volumes, which switch it
    // off, may not run: every pass below replaces its target's colour.
    platform.set_blend_enabled(false);
    if (p.debug_view >= 0)
    {
        renderer_bind_output(p, platform, lists);
        gl_set_depth_state(false, false);
        // The remainder keeps the mode within 0 to 5 (8 shows 2), so mode 6, used for the stencil
        // display, cannot be chosen here.
        p.debug.bind(p.fullscreen_camera, uint8_t(p.debug_view % 6));
        p.debug.apply(p.fullscreen_quad, *t.gbuffer, *t.ssao, *t.water_depth, 0.0f, 0.0f, 0.0f);
        p.debug.unbind();
        return;
    }
    gl_set_depth_state(false, false);
    mm_resource_target* image = t.scene_color;
    mm_resource_target* other = t.scene_color_b;

    if (t.temporal_antialiasing())
    {
        profiler_scope timing(p.profiler_aa);
        bind_cleared(platform, *t.scene_color_b, false);
        p.temporal_aa.bind(p.fullscreen_camera);
        p.temporal_aa.apply(p.fullscreen_quad, *t.scene_color, *t.gbuffer,
                            renderer_taa_history_invalid ? *t.scene_color : *t.history);
        p.temporal_aa.unbind();
        // History is copied before motion blur overwrites this target, so that blur does not build
        // up from frame to frame.
        t.scene_color_b->blit_to(t.history, true, false, false);
        renderer_taa_history_invalid = false;
        image = t.scene_color_b;
        other = t.scene_color;
    }

    if (t.has_bloom)
    {
        profiler_scope timing(p.profiler_bloom);
        bind_overwritten(platform, *other);
        p.brightness_filter.bind(p.fullscreen_camera);
        p.brightness_filter.apply(p.fullscreen_quad, *image);
        p.brightness_filter.unbind();
        // Stops at the first missing level, since each is made from the one before.
        for (uint32_t i = 0; i < c_render_target_set::bloom_level_count && i < t.bloom_levels.size() &&
                             i < t.bloom_levels_blur.size();
             ++i)
        {
            mm_resource_target* level = t.bloom_levels.get(i);
            mm_resource_target* blur = t.bloom_levels_blur.get(i);
            if (level == nullptr || blur == nullptr)
                break;
            // Level 0 comes from the bright parts in other, level 1 from level 0 after its blur,
            // so the glow widens down the chain.
            renderer_downsample(p, platform, i == 0 ? *other : *t.bloom_levels.get(i - 1), *level);
            renderer_blur_pair(p, platform, *level, *blur, 10.0f, t, false);
        }
    }

    if (t.has_velocity && !inputs.editor_look)
    {
        profiler_scope timing(p.profiler_motion_blur);
        // Two passes, there and back, leave the result in image. They also overwrite the bright
        // parts in other, so bloom has to be finished by now.
        const mm_resource_target* sources[2] = {image, other};
        mm_resource_target* destinations[2] = {other, image};
        for (int i = 0; i < 2; ++i)
        {
            bind_cleared(platform, *destinations[i], false);
            p.motion_blur.bind(p.fullscreen_camera);
            p.motion_blur.apply(p.fullscreen_quad, *sources[i], *t.gbuffer);
            p.motion_blur.unbind();
        }
    }

    {
        profiler_scope timing(p.profiler_tonemap);
        // FXAA samples the tonemapped picture, so that goes to scene_color_b first. This needs
        // image to be scene_color still, with no temporal pass in this mode.
        if (t.antialiasing_mode == 1)
            bind_cleared(platform, *t.scene_color_b, false);
        else
            renderer_bind_output(p, platform, lists);
        gl_set_depth_state(false, false);
        c_material_tonemap& tonemap =
            c_material_tonemap::grading_used(lists.colour_grading) ? p.tonemap : p.tonemap_plain;
        // The editor's parts stand in a studio light bright enough to reach the curve's
        // shoulder, which would pale a painted red toward pink.
        tonemap.apply(lists.colour_grading.screen_aspect, p.fullscreen_camera, lists.colour_grading,
                      inputs.editor_look);
        tonemap.draw(p.fullscreen_quad, *image, t.bloom_levels);
        tonemap.unbind();
    }

    if (t.antialiasing_mode == 1)
    {
        profiler_scope timing(p.profiler_aa);
        renderer_bind_output(p, platform, lists);
        gl_set_depth_state(false, false);
        p.fxaa.bind(p.fullscreen_camera);
        p.fxaa.apply(p.fullscreen_quad, *t.scene_color_b);
        p.fxaa.unbind();
    }
}

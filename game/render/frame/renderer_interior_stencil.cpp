/*
 * Corrects the water depth target where interiors and hulls cut through the sea. The entry
 * function binds that target and runs its steps in a fixed order: count interior volumes into the
 * stencil, push the marked depth away, draw interior faces, hand the stencil to the g-buffer, then
 * give each waterline hull a fresh count. The steps share the target's depth and stencil and also
 * the GL state, parts of which one step inherits from another.
 */
#include "game/render/frame/renderer_interior_stencil.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_transform_slerp.h"
#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_gl.h"
#include "game/render/frame/renderer_post_processing.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

namespace
{

// The result is also null when the mesh has no geometry, so callers test the result and not the
// record.
const mm_resource_geometry* drawable(const c_render_shadow_caster& record)
{
    if (record.visible == 0 || record.mesh == nullptr)
        return nullptr;
    return record.mesh->geometry;
}

// The passes here all use the lists' one factor, so a volume is counted and drawn in the same
// place.
mm_mat4 blended_world(const c_render_shadow_caster& record, float factor)
{
    mm_mat4 world;
    return math_transform_slerp(record.previous_transform, record.transform, factor, world);
}

// The depth quad turned with the camera, 3 x far across, 0.9 x far ahead of it.
mm_mat4 far_fill_world(const mm_camera& camera)
{
    const float far = camera.far_plane;
    const float scale = 3.0f * far;
    const mm_vec3 axes[3] = {camera.right, camera.up, camera.forward};
    mm_mat4 m;
    for (int c = 0; c < 3; ++c)
    {
        m.m[4 * c] = axes[c].x * scale;
        m.m[4 * c + 1] = axes[c].y * scale;
        m.m[4 * c + 2] = axes[c].z * scale;
    }
    // The camera position is double, so the offset is added in double and narrowed last. With a
    // far plane of 1000 the quad sits 900 ahead, short of being clipped.
    const mm_vec3_f64& p = math_mat4_f64_translation(camera.transform);
    m.m[12] = float(p.x + double(camera.forward.x) * 0.9 * double(far));
    m.m[13] = float(p.y + double(camera.forward.y) * 0.9 * double(far));
    m.m[14] = float(p.z + double(camera.forward.z) * 0.9 * double(far));
    return m;
}

// Nothing here clears the stencil, so it must hold zeros on entry.
void count_interiors(c_render_pipeline& p, mm_platform_api& platform, const c_render_draw_lists& lists,
                     const mm_camera& camera)
{
    platform.set_stencil_enabled(true);
    platform.set_stencil_write_mask(255);
    // Depth is tested but not written, which leaves the sea's depth intact for the count; both
    // faces must count, so culling is off.
    gl_set_depth_state(true, false);
    gl_set_cull_enabled(false);
    platform.set_stencil_func(compare_always, 0);
    // These operations act when the depth test fails. A surface inside a closed volume hides only
    // the back face and ends at 1; one in front of the volume hides both faces, 1 - 1 = 0; one
    // behind it hides neither. Wrapping matters because faces come in any order: a front face
    // drawn first takes 0 to 255, and the back face returns it to 0.
    platform.set_stencil_op(face_back, stencil_incr_wrap, stencil_keep);
    platform.set_stencil_op(face_front, stencil_decr_wrap, stencil_keep);
    p.depth.bind(camera.view_projection);
    for (const mm_queue<c_render_shadow_caster>* list : {&lists.interior_volumes, &lists.interior_volumes_b})
        for (uint32_t i = 0; i < list->size(); ++i)
        {
            const c_render_shadow_caster& r = list->get(i);
            if (const mm_resource_geometry* g = drawable(r))
                p.depth.draw(*g, r.first_index, r.index_count, blended_world(r, lists.interpolation_factor));
        }
    p.depth.unbind();
}

void fill_far(c_render_pipeline& p, mm_platform_api& platform, const mm_camera& camera)
{
    // The quad must replace nearer depths, so the comparison passes always; the test stays enabled
    // because GL writes no depth without it. The zero write mask below keeps the count for later
    // steps.
    platform.set_depth_func(compare_always);
    gl_set_depth_state(true, true);
    platform.set_stencil_func(compare_not_equal, 0);
    platform.set_stencil_write_mask(0);
    p.depth.bind(camera.view_projection);
    if (p.depth_quad.vertex_buffer != nullptr)
        p.depth.draw_quad(p.depth_quad, far_fill_world(camera));
    p.depth.unbind();
}

void draw_below_water(c_render_pipeline& p, mm_platform_api& platform, const c_render_draw_lists& lists,
                      c_render_target_set& targets, const mm_camera& camera, const mm_camera& water_camera)
{
    platform.set_depth_func(compare_less_equal);
    gl_set_cull_enabled(true);
    // Culling front faces leaves the volumes' back faces. With the camera below the sea surface,
    // only pixels with a zero count are drawn; otherwise the stencil test is off.
    platform.set_cull_face(face_front);
    platform.set_stencil_enabled(lists.is_below_sea_surface != 0);
    platform.set_stencil_func(compare_equal, 0);
    if (targets.water_height == nullptr)
        return;
    p.depth_below_water.bind(camera.view_projection, water_camera, *targets.water_height);
    for (uint32_t i = 0; i < lists.interior_volumes.size(); ++i)
    {
        const c_render_shadow_caster& r = lists.interior_volumes.get(i);
        if (const mm_resource_geometry* g = drawable(r))
            p.depth_below_water.draw(*g, r.first_index, r.index_count, blended_world(r, lists.interpolation_factor));
    }
    p.depth_below_water.unbind();
}

bool stop_and_show(c_render_pipeline& p, mm_platform_api& platform, const c_render_draw_lists& lists,
                   c_render_target_set& targets)
{
    renderer_show_stencil_debug(p, platform, lists, *targets.water_depth, targets);
    // The result is false in every case, so callers can return it directly to end the frame.
    return false;
}

// The count goes to the g-buffer alone: the lights stage gives the scene colour the
// g-buffer's depth and stencil together before anything reads the scene colour's.
void copy_stencil(c_render_target_set& targets)
{
    if (targets.gbuffer != nullptr)
        targets.water_depth->blit_to(targets.gbuffer, false, false, true);
    // The waterlines draw into whatever is bound, so the water depth target is bound again after
    // the blit.
    glBindFramebuffer(GL_FRAMEBUFFER, targets.water_depth->gl_framebuffer);
}

// False when a debug stop showed the stencil inside the loop.
bool draw_waterlines(c_render_pipeline& p, mm_platform_api& platform, const c_render_draw_lists& lists,
                     c_render_target_set& targets, const mm_camera& camera)
{
    const double eye_height = math_mat4_f64_translation(camera.transform).y;
    for (uint32_t i = 0; i < lists.waterline_hulls.size(); ++i)
    {
        const c_render_shadow_caster& r = lists.waterline_hulls.get(i);
        const mm_resource_geometry* g = drawable(r);
        // From below its waterline the plane would hide the hull's own inside.
        if (g == nullptr || !(double(r.parameter) < eye_height))
            continue;
        const mm_mat4 world = blended_world(r, lists.interpolation_factor);
        platform.set_stencil_enabled(true);
        // glClear obeys the write mask, which fill_far sets to 0, so the mask is opened first.
        // Clearing for each hull keeps one hull's count from letting another's plane through.
        platform.set_stencil_write_mask(255);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        gl_set_depth_state(false, false);
        gl_set_cull_enabled(false);
        platform.set_stencil_func(compare_always, 0);
        // With the depth test off, each face takes the pass operation, hidden or not. Two back
        // faces and one front face leave 1; equal numbers cancel to 0 and get no plane.
        platform.set_stencil_op(face_back, stencil_keep, stencil_incr_wrap);
        platform.set_stencil_op(face_front, stencil_keep, stencil_decr_wrap);
        p.depth_height.bind(camera, camera.view_projection);
        p.depth_height.draw(g, r.first_index, r.index_count, world, r.parameter);
        p.depth_height.unbind();
        // The index is the place in the whole list, so a stop index naming a skipped hull does not
        // stop.
        if (p.debug_stop_stage == 4 && p.debug_stop_index == i)
            return stop_and_show(p, platform, lists, targets);

        gl_set_depth_state(true, true);
        gl_set_cull_enabled(true);
        platform.set_cull_face(face_back);
        platform.set_stencil_func(compare_not_equal, 0);
        // Keeping the stencil lets the debug stop below show the same count that masked the plane.
        platform.set_stencil_op(face_back, stencil_keep, stencil_keep);
        platform.set_stencil_op(face_front, stencil_keep, stencil_keep);
        p.depth_height_plane.bind(camera, camera.view_projection);
        p.depth_height_plane.draw(g, r.first_index, r.index_count, world, r.parameter);
        p.depth_height_plane.unbind();
        if (p.debug_stop_stage == 5 && p.debug_stop_index == i)
            return stop_and_show(p, platform, lists, targets);
    }
    // This pass takes every drawable hull, including those skipped above because the eye was not
    // above their waterline, and draws back faces without a stencil test.
    platform.set_stencil_enabled(false);
    gl_set_cull_enabled(true);
    platform.set_cull_face(face_front);
    gl_set_depth_state(true, true);
    p.depth_height.bind(camera, camera.view_projection);
    for (uint32_t i = 0; i < lists.waterline_hulls.size(); ++i)
    {
        const c_render_shadow_caster& r = lists.waterline_hulls.get(i);
        if (const mm_resource_geometry* g = drawable(r))
            p.depth_height.draw(g, r.first_index, r.index_count, blended_world(r, lists.interpolation_factor),
                                r.parameter);
    }
    p.depth_height.unbind();
    return true;
}

} // namespace

bool renderer_interior_stencil(c_render_pipeline& pipeline, mm_platform_api& platform,
                               const c_render_draw_lists& lists, c_render_target_set& targets,
                               const mm_camera& render_camera, const mm_camera& water_camera)
{
    // Without the target there is nothing to correct, and true lets the frame go on.
    if (targets.water_depth == nullptr)
        return true;
    glBindFramebuffer(GL_FRAMEBUFFER, targets.water_depth->gl_framebuffer);
    glViewport(0, 0, GLsizei(targets.water_depth->width), GLsizei(targets.water_depth->height));
    count_interiors(pipeline, platform, lists, render_camera);
    if (pipeline.debug_stop_stage != 2)
        fill_far(pipeline, platform, render_camera);
    if (pipeline.debug_stop_stage != 3)
    {
        draw_below_water(pipeline, platform, lists, targets, render_camera, water_camera);
        // The copy must precede the waterlines, whose clear for each hull would wipe the interior
        // count.
        copy_stencil(targets);
        if (!draw_waterlines(pipeline, platform, lists, targets, render_camera))
            return false;
    }
    // Later drawing gets ordinary depth and culling state back, with the stencil off. A stop
    // inside the waterlines returns before this point.
    platform.set_depth_func(compare_less);
    gl_set_cull_enabled(true);
    platform.set_cull_face(face_back);
    gl_set_depth_state(true, true);
    platform.set_stencil_enabled(false);
    platform.set_stencil_write_mask(0);
    if (pipeline.debug_stop_stage == 6)
        return stop_and_show(pipeline, platform, lists, targets);
    return true;
}

/*
 * Sets up targets and depth state for the rain map and the four sun cascades, and leaves the
 * caster lists to renderer_draw_shadow_casters. The rain map is made in two calls: the caster call
 * binds and clears the depth target and sets the depth test, and the glass call adds to whatever
 * is bound, so it must come second with that state intact. The cascades share one atlas and must
 * run in order from 0, since selecting the first one clears it.
 */
#include "game/render/shadows/renderer_shadow_maps.h"

#include "engine/foundation/math/mm_transform_slerp.h"
#include "engine/platform/mm_gl_state.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_gl.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/shadows/renderer_draw_shadow_casters.h"
#include "game/render/shadows/shadow_cascades.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/view_frustum.h"

#include <algorithm>

void renderer_draw_rain_casters(c_render_pipeline& pipeline, const c_render_shared_resources* shared_resources,
                                const c_render_draw_lists& lists, c_render_target_set& targets,
                                const mm_camera_orthographic& rain_camera)
{
    // Comes before the early return, so the polygon offset is off afterwards even when there is no
    // rain target.
    gl_set_enabled(GL_POLYGON_OFFSET_FILL, false);
    if (targets.rain_depth == nullptr)
        return;
    targets.rain_depth->bind_and_clear_buffers(false, true, false);
    gl_set_depth_state(true, true);
    glDepthFunc(GL_LESS);
    view_frustum frustum;
    frustum_from_orthographic_camera(frustum, rain_camera);
    // A level bias of 1 draws trees one step coarser than their record says, and the last argument
    // lets rain-only casters in.
    renderer_draw_shadow_casters(pipeline, shared_resources, rain_camera.view_projection, frustum, lists, {0.0f, 0.0f},
                                 {0.0f, 0.0f}, 1, true);
}

void renderer_draw_rain_glass(c_render_pipeline& pipeline, const c_render_draw_lists& lists,
                              const mm_camera_orthographic& rain_camera)
{
    gl_set_polygon_offset(0.0f, 0.0f);
    view_frustum frustum;
    frustum_from_orthographic_camera(frustum, rain_camera);
    c_material_depth& depth = pipeline.shadow_depth;
    depth.bind(rain_camera.view_projection);
    for (uint32_t i = 0; i < lists.glass_meshes.size(); ++i)
    {
        const c_render_mesh_instance& glass = lists.glass_meshes.get(i);
        if (glass.visible == 0 || glass.mesh == nullptr || glass.mesh->geometry == nullptr ||
            !frustum_overlaps_box(frustum, glass.bounds))
            continue;
        if (glass.front_face != 0)
            glCullFace(GL_FRONT);
        mm_mat4 world;
        math_transform_slerp(glass.previous_transform, glass.transform, lists.interpolation_factor, world);
        depth.draw(*glass.mesh->geometry, glass.first_index, glass.index_count, world);
        // Put back for each mesh, because the next one may need back faces culled and does not set
        // that itself.
        if (glass.front_face != 0)
            glCullFace(GL_BACK);
    }
    depth.unbind();
}

void renderer_draw_shadow_cascades(c_render_pipeline& pipeline, const c_render_shared_resources* shared_resources,
                                   const c_render_draw_lists& lists, c_render_target_set& targets,
                                   const c_shadow_cascade (&cascades)[4], bool editor_look)
{
    // Back-face culling is the state that the caster walks return to after a front-face caster, so
    // it has to be set here first.
    gl_set_cull_enabled(true);
    glCullFace(GL_BACK);
    gl_set_enabled(GL_POLYGON_OFFSET_FILL, true);
    gl_set_depth_state(true, true);
    glDepthFunc(GL_LESS);
    // The first number scales with the polygon's depth slope and the second adds a constant step,
    // so surfaces steep to the light are pushed back further.
    const mm_vec2 offset_static = editor_look ? mm_vec2{2.5f, 1.0f} : mm_vec2{4.5f, 1.0f};
    const mm_vec2 offset_skinned = editor_look ? mm_vec2{3.0f, 1.0f} : mm_vec2{1.0f, 1.0f};
    for (uint32_t cascade = 0; cascade < 4; ++cascade)
    {
        // Done before the quality test so that cascade 0 still clears the atlas when shadows are
        // off; otherwise old shadows would remain in it.
        shadow_atlas_select_quadrant(targets.shadow_atlas, cascade);
        if (targets.shadow_quality == 0)
            continue;
        view_frustum frustum;
        frustum_from_orthographic_camera(frustum, cascades[cascade].camera);
        // Cascades 0 and 1 get a tree bias of 0, cascade 2 gets 1 and cascade 3 gets 2. The cast
        // comes before the subtraction because an unsigned 0 minus 1 would wrap.
        renderer_draw_shadow_casters(pipeline, shared_resources, cascades[cascade].camera.view_projection, frustum,
                                     lists, offset_static, offset_skinned, std::max(int32_t(cascade) - 1, 0), false);
    }
}

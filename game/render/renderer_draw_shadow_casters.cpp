/*
 * Draws the frame's shadow casters into the bound depth target with one depth material. Each
 * caster passes a flag test, a frustum test and a loaded-mesh test before its matrix is computed.
 * The frustum has to match view_projection, or casters inside the map are left out.
 */
#include "game/render/renderer_draw_shadow_casters.h"

#include "engine/foundation/mm_transform_slerp.h"
#include "engine/platform/mm_gl_state.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_gl.h"
#include "game/render/c_render_pipeline.h"
#include "game/vehicle/definitions/c_render_draw_lists.h"
#include "game/world/environment/view_frustum.h"

namespace
{

// Null both for a caster without a mesh and for a mesh whose geometry is not there yet; the loop
// skips either.
const mm_resource_geometry* loaded_geometry(const c_resource_object_geometry* mesh)
{
    return mesh != nullptr ? mesh->geometry : nullptr;
}

} // namespace

void renderer_draw_shadow_casters(c_render_pipeline& pipeline, const c_render_shared_resources*,
                                  const mm_mat4& view_projection, const view_frustum& frustum,
                                  const c_render_draw_lists& lists, const mm_vec2& offset_static, const mm_vec2&,
                                  int32_t, bool include_rain_only)
{
    gl_set_polygon_offset(offset_static.x, offset_static.y);
    c_material_depth& depth = pipeline.shadow_depth;
    depth.bind(view_projection);
    for (uint32_t i = 0; i < lists.shadow_casters.size(); ++i)
    {
        const c_render_shadow_caster& caster = lists.shadow_casters.get(i);
        // Optional casters are drawn only when include_rain_only is set; the others are drawn in
        // both cases.
        if (caster.optional != 0 && !include_rain_only)
            continue;
        if (!frustum_overlaps_box(frustum, caster.bounds))
            continue;
        const mm_resource_geometry* geometry = loaded_geometry(caster.mesh);
        if (geometry == nullptr)
            continue;
        // The loop counts on back-face culling between casters, so nothing may leave the iteration
        // before GL_BACK is restored below.
        if (caster.front_face != 0)
            glCullFace(GL_FRONT);
        mm_mat4 world;
        math_transform_slerp(caster.previous_transform, caster.transform, lists.interpolation_factor, world);
        depth.draw(*geometry, caster.first_index, caster.index_count, world);
        if (caster.front_face != 0)
            glCullFace(GL_BACK);
    }
    depth.unbind();
}

/*
 * Turns a mesh resource into draw records, one sub-mesh at a time, choosing the list by the
 * sub-mesh's material kind. The plain and faded submissions each add the opaque parts themselves,
 * since those differ between them, and leave glass, additive, lava and all shadow casters to one
 * shared helper. Sky and smoke meshes bypass that helper, so they cast no shadows and take no part
 * in the sorting by material.
 */
#include "game/render/submission/renderer_submit_mesh.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/render/c_resource_object.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include <algorithm>
#include <iterator>

namespace
{

// Glass is drawn black at half opacity; the sky and the smoke in white.
constexpr uint32_t glass_color = 0x7F000000u;
constexpr uint32_t white = 0xFFFFFFFFu;

// The cast is unchecked, so a part's handle must hold geometry; a null object stays null and is
// passed on to the list.
const c_resource_object_geometry* geometry_of(const c_resource_mesh_part& part)
{
    return static_cast<const c_resource_object_geometry*>(part.geometry.object);
}

// What the two mesh submissions share: glass, additive, lava and the shadows.
void submit_part(const c_resource_mesh_part& part, const mm_aabb_f64& box, const mm_vec3_f64& camera,
                 const mm_mat4_f64& transform, const mm_mat4_f64& previous, float light_factor, float intensity,
                 c_render_draw_lists& lists, uint32_t color, bool emissive, bool faded)
{
    const c_resource_object_geometry* mesh = geometry_of(part);
    // Opaque parts fall to the default here because the callers have already added their draw
    // record.
    switch (part.level_of_detail)
    {
    case render_material_glass:
        lists.add_glass_mesh(camera, mesh, 0, 0, transform, previous, box, light_factor, glass_color, 0);
        break;
    case render_material_additive:
        if (intensity > 0.0f)
            lists.add_additive_mesh(camera, mesh, 0, 0, transform, previous, box, light_factor, color, intensity, 0,
                                    emissive ? 1 : 0);
        break;
    case render_material_lava:
        if (!faded && intensity > 0.0f)
            lists.add_lava_mesh(camera, mesh, 0, 0, transform, previous, box, light_factor, color, intensity);
        break;
    default:
        break;
    }
    // Shadows are chosen apart from drawing, so intensity plays no part: an unfaded lava part at
    // intensity 0 is not drawn but is still added as an optional caster. The last argument is 1
    // for optional casters and 0 for opaque ones.
    switch (part.level_of_detail)
    {
    case render_material_opaque:
        lists.add_shadow_caster(mesh, 0, 0, transform, previous, box, 0, 0);
        break;
    case render_material_glass:
        lists.add_shadow_caster(mesh, 0, 0, transform, previous, box, 0, 1);
        break;
    case render_material_lava:
        if (!faded)
            lists.add_shadow_caster(mesh, 0, 0, transform, previous, box, 0, 1);
        break;
    default:
        break;
    }
}

} // namespace

void renderer_submit_mesh(const c_resource_mesh& mesh, const mm_vec3_f64& camera, const mm_mat4_f64& transform,
                          const mm_mat4_f64& previous, float light_factor, float intensity, c_render_draw_lists& lists,
                          bool damageable, uint32_t color, bool emissive)
{
    for (uint32_t i = 0; i < mesh.parts.count; ++i)
    {
        const c_resource_mesh_part& part = *mesh.parts.at(i);
        // Each part gets its own box, so parts of one mesh can be culled separately. It encloses
        // the part at the current transform, not at the previous one.
        const mm_aabb_f64 box = math_aabb_f64_transform(transform, part.bounds);
        if (part.level_of_detail == render_material_opaque)
        {
            // The record has three override colours; the one given colour fills them all.
            const uint32_t colors[3] = {color, color, color};
            if (damageable)
                lists.add_damageable_mesh(geometry_of(part), 0, 0, transform, previous, box, light_factor, colors, 0);
            else
            {
                // This add takes neither light nor colours, so both are written into the record it
                // returns.
                c_render_mesh_instance& r = lists.add_opaque_mesh(geometry_of(part), 0, 0, transform, previous, box);
                r.light_factor = light_factor;
                std::copy(std::begin(colors), std::end(colors), r.override_colors);
            }
        }
        // Runs for opaque parts as well, since their shadow caster is added there.
        submit_part(part, box, camera, transform, previous, light_factor, intensity, lists, color, emissive, false);
    }
}

void renderer_submit_mesh_faded(const c_resource_mesh& mesh, const mm_vec3_f64& camera, const mm_mat4_f64& transform,
                                const mm_mat4_f64& previous, float light_factor, float intensity,
                                c_render_draw_lists& lists, float fade_alpha, uint32_t color, bool emissive)
{
    for (uint32_t i = 0; i < mesh.parts.count; ++i)
    {
        const c_resource_mesh_part& part = *mesh.parts.at(i);
        const mm_aabb_f64 box = math_aabb_f64_transform(transform, part.bounds);
        if (part.level_of_detail == render_material_opaque)
            lists.add_faded_mesh(geometry_of(part), transform, previous, box, light_factor, color, fade_alpha);
        // The closing `true` drops lava parts, both drawing and shadow. Opaque parts still cast a
        // full shadow, because `fade_alpha` is not passed on to the casters.
        submit_part(part, box, camera, transform, previous, light_factor, intensity, lists, color, emissive, true);
    }
}

void renderer_submit_sky_mesh(const c_resource_mesh& mesh, const mm_mat4_f64& transform, float value,
                              const mm_mat4_f64& /*previous*/, c_render_draw_lists& lists)
{
    // The current transform is given for the previous one too, so the sky carries no movement of
    // its own between frames. Material kinds are not looked at.
    for (uint32_t i = 0; i < mesh.parts.count; ++i)
        lists.add_sky_mesh(geometry_of(*mesh.parts.at(i)), transform, transform, value, white);
}

void renderer_submit_smoke_mesh(const c_resource_mesh& mesh, const mm_mat4_f64& transform,
                                const mm_mat4_f64& previous, c_render_draw_lists& lists)
{
    for (uint32_t i = 0; i < mesh.parts.count; ++i)
    {
        const c_resource_mesh_part& part = *mesh.parts.at(i);
        // Parts of the other kinds are skipped altogether, with no record in any list.
        if (part.level_of_detail == render_material_opaque)
            lists.add_smoke_mesh(geometry_of(part), transform, previous, white);
    }
}

/*
 * Submits the parts of an animated rig, each with the current and previous bone palettes that pose
 * it. Glass and additive parts go through the lists' add calls, and the rest are written straight
 * into the skinned mesh list, after which opaque and glass parts also become shadow casters. Both
 * functions cap the bone count at `render_max_bones` before a palette is handed on. A separate
 * entry submits a single part as an additive glow.
 */
#include "game/render/submission/renderer_submit_skinned_mesh.h"

#include "engine/render/c_resource_object.h"
#include "game/render/submission/renderer_submit_mesh.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include <algorithm>

namespace
{

// Black at half opacity: the top byte, 0x7F, is 127 of 255.
constexpr uint32_t glass_color = 0x7F000000u;

const c_resource_object_geometry* geometry_of(const c_anim_rig::mesh_part& part)
{
    return static_cast<const c_resource_object_geometry*>(part.geometry.object);
}

} // namespace

void renderer_submit_skinned_mesh(const c_anim_rig& rig, const mm_vec3_f64& camera, const mm_mat4_f64& transform,
                                  const mm_mat4_f64& previous, const mm_aabb_f64& box, float light_factor,
                                  float intensity, const mm_mat4* palette, const mm_mat4* previous_palette,
                                  uint32_t bone_count, c_render_draw_lists& lists, uint8_t force_color,
                                  uint8_t preview, uint32_t color, int32_t hidden_bone, float hidden_bone_scale)
{
    // The palettes come from static arrays of this many bones.
    bone_count = std::min(bone_count, render_max_bones);
    // The parts share one box given by the caller, unlike rigid meshes, whose parts are boxed one
    // by one. Both palettes must hold at least `bone_count` matrices.
    for (uint32_t i = 0; i < rig.parts.count; ++i)
    {
        const c_anim_rig::mesh_part& part = *rig.parts.at(i);
        const c_resource_object_geometry* mesh = geometry_of(part);
        switch (part.kind)
        {
        case render_material_glass:
            lists.add_skinned_glass(camera, mesh, transform, previous, box, light_factor, glass_color, palette,
                                    previous_palette, bone_count);
            break;
        case render_material_additive:
            if (intensity > 0.0f)
                lists.add_skinned_additive(mesh, transform, previous, intensity, color, force_color, palette,
                                           previous_palette, bone_count);
            break;
        // Takes opaque parts and any kind without a case of its own, lava included, whatever the
        // intensity.
        default:
        {
            c_render_skinned_mesh_instance& r = *lists.skinned_meshes.emplace_back();
            r.mesh = mesh;
            // The record is filled by hand here, so the transforms and the box must be converted
            // to render space explicitly.
            r.transform = lists.to_render(transform);
            r.previous_transform = lists.to_render(previous);
            r.bounds = lists.to_render(box);
            r.light_factor = light_factor;
            r.color = color;
            r.front_face = 0;
            r.preview = preview;
            r.force_color = force_color;
            r.set_palettes(palette, previous_palette, bone_count);
            r.hidden_bone = hidden_bone;
            r.hidden_bone_scale = hidden_bone_scale;
            break;
        }
        }
        // Additive and lava parts cast nothing; glass is marked as an optional caster by the 1.
        if (part.kind == render_material_opaque || part.kind == render_material_glass)
            lists.add_skinned_shadow_caster(mesh, transform, previous, box, palette, bone_count,
                                            part.kind == render_material_glass ? 1 : 0, 0);
    }
}

// The part's kind and the intensity are not tested, so the caller decides what glows and when. No
// shadow caster is added.
void renderer_submit_skinned_glow(const c_anim_rig::mesh_part& part, const mm_mat4_f64& transform,
                                  const mm_mat4_f64& previous, float light_factor, const mm_mat4* palette,
                                  const mm_mat4* previous_palette, uint32_t bone_count, c_render_draw_lists& lists,
                                  float intensity, uint32_t color)
{
    c_render_skinned_mesh_instance& r =
        lists.add_skinned_additive(geometry_of(part), transform, previous, intensity, color, 0, palette,
                                   previous_palette, std::min(bone_count, render_max_bones));
    // The additive add takes no light factor, so it is set on the returned record.
    r.light_factor = light_factor;
}

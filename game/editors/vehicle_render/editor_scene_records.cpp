/*
 * Small conversions shared by the editor's drawing code: colour blends, bounds of moved boxes,
 * guide meshes, clip planes and body points. Handles become geometry pointers through an unchecked
 * cast, so callers must pass handles that hold geometry. Adding a guide mesh joins several of
 * these steps: for each part it resolves the geometry, bounds the part and adds one record with
 * the packed colour. A null mesh adds nothing.
 */
#include "game/editors/vehicle_render/editor_scene_records.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/render/c_resource_object.h"
#include "game/vehicle/definitions/render/c_clip_plane.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include <algorithm>

namespace
{

uint8_t channel_toward(uint8_t c, uint8_t target, float fraction)
{
    // Signed arithmetic lets a channel fall as well as rise: 200 toward 100 at 0.25 gives 200 - 25
    // = 175. A fraction from 0 to 1 keeps the result within a byte.
    return uint8_t(int32_t(c) + int32_t(float(int32_t(target) - int32_t(c)) * fraction));
}

} // namespace

mm_color8 editor_color_toward(const mm_color8& c, const mm_color8& target, float fraction)
{
    return {channel_toward(c.r, target.r, fraction), channel_toward(c.g, target.g, fraction),
            channel_toward(c.b, target.b, fraction), channel_toward(c.a, target.a, fraction)};
}

const c_resource_object_geometry* editor_geometry(const c_resource_handle& handle)
{
    return static_cast<const c_resource_object_geometry*>(handle.object);
}

const c_resource_object_geometry* editor_record_geometry(const mesh_draw_record& record)
{
    return editor_geometry(record.geometry);
}

mm_aabb_f64 editor_box_of_corners(const mm_mat4_f64& m, const mm_aabb_f64& box)
{
    const mm_vec3_f64 a = math_mat4_f64_transform_point(m, box.min);
    const mm_vec3_f64 b = math_mat4_f64_transform_point(m, box.max);
    // A rotation can swap which corner is lower on an axis, so the ends are sorted again. Corners
    // (0,0,0) and (1,2,3) after a quarter turn about z become (0,0,0) and (-2,1,3), giving x from
    // -2 to 0.
    return {{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)},
            {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}};
}

mm_aabb_f64 editor_guide_bounds(const mm_mat4_f64& m, const mm_aabb_f64& box, bool all_corners)
{
    return all_corners ? math_aabb_f64_transform(m, box) : editor_box_of_corners(m, box);
}

void editor_add_guide_mesh(c_render_draw_lists& lists, const c_resource_mesh* mesh, const mm_mat4_f64& m,
                           float light_factor, const mm_color8& color, bool all_corners)
{
    if (mesh == nullptr)
        return;
    for (uint32_t i = 0; i < mesh->parts.count; ++i)
    {
        const c_resource_mesh_part& part = mesh->parts.data[i];
        c_render_mesh_instance& r = lists.add_opaque_mesh(editor_geometry(part.geometry), 0, 0, m, m,
                                                          editor_guide_bounds(m, part.bounds, all_corners));
        r.light_factor = light_factor;
        for (uint32_t& word : r.override_colors)
            word = packed(color);
        r.force_color = 1;
    }
}

c_clip_plane editor_clip_plane(const render_section_plane& plane)
{
    c_clip_plane clip;
    // The distance changes sign while the normal is copied: a section plane at 2 gets a clip
    // distance of -2.
    clip.distance = -plane.distance;
    clip.normal[0] = plane.normal.x;
    clip.normal[1] = plane.normal.y;
    clip.normal[2] = plane.normal.z;
    return clip;
}

mm_vec3_f64 editor_body_point(const mm_mat4_f64& group, const mm_mat4& body, const mm_vec3& voxels)
{
    const mm_vec3 local = math_mat4_transform_point(body, voxels);
    return math_mat4_f64_transform_point(group, mm_vec3_f64{double(local.x), double(local.y), double(local.z)});
}

vehicle_component_draw_args editor_component_draw_args(bool override_colors, const mm_color8& color)
{
    vehicle_component_draw_args args;
    args.show_lit = true;
    args.editor_pass = true;
    args.show_contents = true;
    args.override_colors = override_colors;
    args.override_color = color;
    return args;
}

/*
 * Sends editor meshes to the render lists as opaque, glass or additive draws. In each method the
 * shared clipped flag picks the route: a clipped draw goes to a separate list together with clip,
 * and any other goes to the ordinary list of its kind. The single world matrix is passed for both
 * matrix arguments.
 */
#include "game/editors/vehicle_render/editor_draw_sink.h"

#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include <algorithm>

void editor_draw_sink::opaque(const c_resource_object_geometry* mesh, uint32_t first, uint32_t count,
                              const mm_mat4_f64& world, const mm_aabb_f64& box, float light_factor,
                              const opaque_look& look)
{
    if (clipped)
    {
        // The position in this array carries the meaning, so the order must stay as it is. The
        // clipped route takes only the first colour and no polygon offset.
        const uint8_t flags[4] = {look.preview, look.force_color, look.disable_color_replace, look.front_face};
        lists.add_clipped_mesh(mesh, first, count, world, world, box, light_factor, nullptr, flags, clip).color =
            look.colors[0];
        return;
    }
    c_render_mesh_instance& r = lists.add_opaque_mesh(mesh, first, count, world, world, box);
    r.light_factor = light_factor;
    // Copies all of look.colors, so override_colors needs room for at least as many.
    std::copy(std::begin(look.colors), std::end(look.colors), r.override_colors);
    r.preview = look.preview;
    r.force_color = look.force_color;
    r.polygon_offset = look.polygon_offset;
    r.front_face = look.front_face;
    r.disable_color_replace = look.disable_color_replace;
}

void editor_draw_sink::glass(const c_resource_object_geometry* mesh, uint32_t first, uint32_t count,
                             const mm_mat4_f64& world, const mm_aabb_f64& box, float light_factor, uint32_t color,
                             uint8_t front_face)
{
    if (clipped)
    {
        // Glass uses just the last slot, front_face. The colour is set on the returned entry,
        // while the ordinary call takes it as an argument.
        const uint8_t flags[4] = {0, 0, 0, front_face};
        lists.add_clipped_glass(mesh, first, count, world, world, box, light_factor, nullptr, flags, clip, 0.0f, 0)
            .color = color;
        return;
    }
    lists.add_glass_mesh(camera, mesh, first, count, world, world, box, light_factor, color, front_face);
}

void editor_draw_sink::additive(const c_resource_object_geometry* mesh, uint32_t first, uint32_t count,
                                const mm_mat4_f64& world, const mm_aabb_f64& box, float light_factor,
                                uint32_t color, float intensity, uint8_t front_face, uint8_t extra)
{
    if (clipped)
    {
        // The extra value goes in twice, in the second flag slot, where opaque draws put
        // force_color, and as the last argument.
        const uint8_t flags[4] = {0, extra, 0, front_face};
        lists.add_clipped_additive(mesh, first, count, world, world, box, light_factor, nullptr, flags, clip,
                                   intensity, extra)
            .color = color;
        return;
    }
    // Like glass, and unlike opaque, the ordinary additive call also takes the camera.
    lists.add_additive_mesh(camera, mesh, first, count, world, world, box, light_factor, color, intensity, front_face,
                            extra);
}

/*
 * Sorts the parts of one mesh into the frame's draw lists by material kind, for a mesh standing at
 * a given world matrix. Each part's bounds are carried into the world once, and that box serves
 * two separate decisions: the frustum test for the visible lists, and the shadow lists, which skip
 * that test.
 */
#include "game/editors/mission/drawing/mission_editor_submit_mesh.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/render/c_resource_object.h"
#include "game/render/submission/renderer_submit_mesh.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/view_frustum.h"

void mission_editor_submit_mesh(c_render_draw_lists& lists, const mm_vec3_f64& camera, const view_frustum& frustum,
                                const c_resource_mesh* mesh, const mm_mat4_f64& world, const mm_mat4_f64& previous,
                                float light_factor, float second_factor, uint32_t colour, uint8_t flag)
{
    if (mesh == nullptr)
        return;
    for (uint32_t i = 0; i < mesh->parts.count; ++i)
    {
        const c_resource_mesh_part& part = *mesh->parts.at(i);
        const auto* geometry = static_cast<const c_resource_object_geometry*>(part.geometry.object);
        // The material kind is read from level_of_detail; the switch and the shadow branch compare
        // it with the render_material values.
        const uint16_t kind = part.level_of_detail;
        const mm_aabb_f64 box = math_aabb_f64_transform(world, part.bounds);
        if (frustum_overlaps_box(frustum, box))
        {
            switch (kind)
            {
            case render_material_opaque:
            {
                // The call returns the new entry, and the colours and light factor are written
                // into it through the reference.
                c_render_mesh_instance& r = lists.add_opaque_mesh(geometry, 0, 0, world, previous, box);
                r.light_factor = light_factor;
                r.override_colors[0] = r.override_colors[1] = r.override_colors[2] = colour;
                r.force_color = flag;
                break;
            }
            case render_material_glass:
                // The caller's colour and flag have no effect on glass.
                lists.add_glass_mesh(camera, geometry, 0, 0, world, previous, box, light_factor,
                                     mission_editor_glass_colour, 0);
                break;
            case render_material_lava:
                // At a factor of 0 the lava part is not drawn, yet it still reaches the shadow
                // branch below.
                if (second_factor > 0.0f)
                    lists.add_lava_mesh(camera, geometry, 0, 0, world, previous, box, light_factor, colour,
                                        second_factor);
                break;
            default:
                break;
            }
        }
        // Kept outside the frustum test on purpose of the shadows: a caster behind the camera can
        // still darken visible ground. The last argument is 1 for glass and 0 for the rest; other
        // kinds cast nothing.
        if (kind == render_material_opaque || kind == render_material_lava)
            lists.add_shadow_caster(geometry, 0, 0, world, previous, box, 0, 0);
        else if (kind == render_material_glass)
            lists.add_shadow_caster(geometry, 0, 0, world, previous, box, 0, 1);
    }
}

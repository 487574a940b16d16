/*
 * Draws the C4 item's mesh as an additive ghost at the placement held in the world's c4_preview,
 * green where the placement is valid and red where it isn't.
 */
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/scene_submission.h"
#include "game/world/scene/c_scene.h"

namespace
{

// Packed red-lowest: (32, 255, 32, 255) and (255, 32, 32, 255).
constexpr uint32_t valid_color = 0xff20ff20u;
constexpr uint32_t invalid_color = 0xff2020ffu;
constexpr int32_t item_c4 = 31;

} // namespace

void submit_charge_preview(scene_submission& s)
{
    const c4_placement_preview& preview = s.world.c4_preview;
    // The resources may be absent, and the mesh or its geometry may be missing; in each case no
    // ghost is drawn.
    if (!preview.shown || s.resources == nullptr)
        return;
    const c_render_shared_resources::mesh_handle* mesh = s.resources->get_item_mesh(item_c4, 0);
    if (mesh == nullptr)
        return;
    const c_resource_object_geometry* geometry = scene_first_geometry(*mesh);
    if (geometry == nullptr)
        return;
    // The previous transform goes along with the current one, so the ghost's movement between
    // frames is known to the draw.
    s.lists.add_additive_mesh(s.camera, geometry, 0, 0, preview.transform, preview.previous_transform,
                              scene_box_around(math_mat4_f64_translation(preview.transform), 0.25), 0.25f,
                              preview.valid ? valid_color : invalid_color, 1.0f, 0, 1);
}

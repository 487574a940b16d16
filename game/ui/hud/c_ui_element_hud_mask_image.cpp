/*
 * Draws one textured quad over the whole view through a private camera, ignoring the camera and
 * position passed to render. init prepares the camera and fetches the texture, and release hands
 * the texture back.
 */
#include "game/ui/hud/c_ui_element_hud_mask_image.h"

#include "engine/render/mm_resource_manager.h"
#include "engine/ui/draw/mm_ui_material_bind.h"
#include "engine/ui/mm_ui_context.h"

c_ui_element_hud_mask_image::c_ui_element_hud_mask_image(float x_offset, float y_offset, float box_width,
                                                         float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

void c_ui_element_hud_mask_image::init(mm_ui_context& ctx)
{
    // These extents match the quad in render, which starts at (-1, -1) and measures 2 by 2.
    camera.set_extents(-1.0f, 1.0f, -1.0f, 1.0f);
    camera.near_plane = 0.1f;
    camera.far_plane = 2.0f;
    // Placed as the UI's own camera, so that the quad at depth 0 lies between the planes.
    camera.transform.m[14] = -1.0;
    camera.update(1.0f);
    if (ctx.resources != nullptr && texture == nullptr)
        texture = ctx.resources->get_texture({mm_file_path(mm_file_root_rom, texture_path), 1, 2, 0});
}

void c_ui_element_hud_mask_image::release(mm_ui_context& ctx)
{
    if (texture != nullptr && ctx.resources != nullptr)
        ctx.resources->textures.release(texture);
    // Clearing the pointer keeps a second release from returning the texture twice and lets a
    // later init fetch it again.
    texture = nullptr;
    c_ui_element_composite_ext::release(ctx);
}

void c_ui_element_hud_mask_image::render(mm_platform&, mm_ui_context& ctx, mm_camera&, float, float)
{
    // The texture is tested first, so a missing one never leaves the program bound without the
    // unbind below.
    if (texture == nullptr || !ui_material_begin_textured(ctx.quad_texture, camera))
        return;
    const float uv[4] = {0.1f, 0.9f, 0.1f, 0.9f};
    ctx.quad_texture.draw(ui_box_matrix(-1.0f, -1.0f, 2.0f, 2.0f), texture, uv, 0xffffffffu, 1.0f);
    ctx.quad_texture.program->unbind();
}

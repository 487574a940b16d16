/*
 * Shows a full texture that comes from a screen, from a holder or from a file. The factories only
 * record where the picture comes from; init makes a texture of its own when no other source is
 * set, and render picks the source anew at each draw. Only the texture made by init belongs to the
 * widget, so release gives back that one and leaves the others to their owners.
 */
#include "engine/ui/widgets/visuals/c_ui_element_image.h"

#include "engine/foundation/image/mm_png_file.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/ui/draw/mm_ui_draw.h"
#include "engine/ui/mm_ui_context.h"

namespace
{

// Linear when magnified, a mipmap chain when minified, repeating.
constexpr uint32_t image_mag_filter = 1;
constexpr uint32_t image_min_filter = 2;
constexpr uint32_t image_wrap = 0;
// The whole texture, for every source.
constexpr float whole_texture[4] = {0.0f, 1.0f, 0.0f, 1.0f};

mm_texture_description image_texture(const char* path)
{
    return {mm_file_path(mm_file_root_rom, path), image_mag_filter, image_min_filter, image_wrap};
}

} // namespace

c_ui_element_image::c_ui_element_image(float x_offset, float y_offset, float box_width, float box_height,
                                       uint32_t anchor_kind, mm_color8 tint)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}), color(tint)
{
}

c_ui_element_image* c_ui_element_image::make_with_texture(float x_offset, float y_offset, float box_width,
                                                          float box_height, mm_resource_texture* source,
                                                          mm_color8 tint)
{
    // Anchor kind 1 is the top centre placement. The widget keeps the bare pointer and never
    // releases it, so the texture has to stay alive for as long as the image draws it.
    auto* image = new c_ui_element_image(x_offset, y_offset, box_width, box_height, 1, tint);
    image->texture = source;
    return image;
}

c_ui_element_image* c_ui_element_image::make_from_file(float x_offset, float y_offset, float box_width,
                                                       float box_height, const mm_string& file, mm_file_system* files,
                                                       uint32_t file_root, mm_color8 tint)
{
    auto* image = new c_ui_element_image(x_offset, y_offset, box_width, box_height, 1, tint);
    image->path = file;
    // Nothing is read yet: init uses this pointer, so the file system must still exist then. A
    // null one leads to the placeholder.
    image->file_system = files;
    image->root_kind = file_root;
    return image;
}

c_ui_element_image* c_ui_element_image::make_with_shared_texture(float x_offset, float y_offset, float box_width,
                                                                 float box_height, uint32_t anchor_kind,
                                                                 mm_resource_texture* const* holder, mm_color8 tint)
{
    auto* image = new c_ui_element_image(x_offset, y_offset, box_width, box_height, anchor_kind, tint);
    // The address of the owner's pointer is kept, not the texture it holds now, so the holder
    // itself must outlive the image's use of it.
    image->shared_texture = holder;
    return image;
}

void c_ui_element_image::init(mm_ui_context& ctx)
{
    // A holder counts as a source even while it is empty, so no placeholder is made for it.
    if (texture != nullptr || render_texture != nullptr || shared_texture != nullptr || ctx.resources == nullptr)
        return;
    // A repeated init gives back the texture of the earlier one before it makes another, otherwise
    // that one would stay held with nothing pointing to it.
    if (owned_texture != nullptr)
        ctx.resources->textures.release(owned_texture);
    owned_texture = nullptr;

    // The header is checked before anything is decoded: a picture of any other size,
    // however large it claims to be, costs no more than reading its file.
    mm_byte_buffer pixels;
    const uint32_t side = file_picture_side;
    // The range check on the root comes before the cast to uint8_t, which would turn 256 into root
    // 0. The file is read only when all the earlier conditions hold.
    if (!path.empty() && file_system != nullptr && root_kind <= UINT8_MAX &&
        user_file_read_png_of_size(*file_system, path, pixels, side, side, uint8_t(root_kind)))
    {
        owned_texture = ctx.resources->get_texture(image_texture(""));
        owned_texture->set_pixels(2, side, side, pixels.data);
        return;
    }
    owned_texture = ctx.resources->get_texture(image_texture("graphics/placeholder_file.txtr"));
}

void c_ui_element_image::release(mm_ui_context& ctx)
{
    if (owned_texture != nullptr && ctx.resources != nullptr)
        ctx.resources->textures.release(owned_texture);
    // Cleared so that a second release, or a later init, does not give the same texture back
    // twice.
    owned_texture = nullptr;
    c_ui_element_composite_ext::release(ctx);
}

const mm_resource_texture* c_ui_element_image::texture_source() const
{
    if (texture != nullptr)
        return texture;
    // The holder is read at each call, so a texture its owner puts in or takes out shows at the
    // next draw without another init.
    if (shared_texture != nullptr && *shared_texture != nullptr)
        return *shared_texture;
    return owned_texture;
}

void c_ui_element_image::render(mm_platform&, mm_ui_context& ctx, mm_camera& camera, float x, float y)
{
    const float opacity = ui_alpha_factor(alpha);
    if (render_texture != nullptr)
        ui_draw_render_target_quad(ctx, camera, x, y, width, height, render_texture, whole_texture, color, opacity);
    else
        ui_draw_sprite_quad(ctx, camera, x, y, width, height, texture_source(), whole_texture, color, opacity);
}

void c_ui_element_image::set_alpha(mm_ui_context&, uint8_t value)
{
    store_alpha(alpha, value);
}

void c_ui_element_image::set_size(mm_ui_context&, float new_width, float new_height)
{
    width = new_width;
    height = new_height;
}

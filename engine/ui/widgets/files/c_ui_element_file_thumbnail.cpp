/*
 * Shows one saved file as a tile with a preview picture, name, date and optional delete button,
 * and loads or drops the preview on demand. The tile owns the preview texture and the image child
 * only borrows the pointer, so a change of `texture` has to reach the image as well. init leaves
 * the picture empty and set_image_loaded fills it later. Replacing the preview file rebuilds the
 * image and the button at the head of the child list. Deleting marks the tile; taking it away is
 * left to its owner.
 */
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"

#include "engine/foundation/files/mm_file_delete.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/mm_ui_services.h"
#include "engine/ui/ui_format_date_time.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"

#include <climits>

namespace
{

const mm_color8 white{255, 255, 255, 255};
const mm_color8 accent{192, 120, 86, 255};
const mm_color8 light{230, 230, 230, 255};
const mm_color8 dark{42, 41, 39, 255};
const mm_color8 hovered_blue{64, 145, 180, 255};
constexpr uint32_t text_delete = 668;

// As the image element reads its pictures: linear, mipmapped, repeating.
mm_texture_description preview_texture(const char* path)
{
    return {mm_file_path(mm_file_root_rom, path), 1, 2, 0};
}

} // namespace

// The date text is formed here for init to use. Times above INT64_MAX are capped, as the cast
// would otherwise make them negative.
c_ui_element_file_thumbnail::c_ui_element_file_thumbnail(float x_offset, float y_offset, float box_width,
                                                         float box_height, uint32_t anchor_kind, mm_file_system* files,
                                                         const mm_string& file_name, uint64_t file_time,
                                                         const mm_string& file_path, const mm_string& preview_path,
                                                         uint32_t delete_command, uint32_t click_command,
                                                         uint32_t preview_root)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      file_system(files), delete_event_id(delete_command), click_event_id(click_command), root_kind(preview_root),
      time(file_time), name(file_name), date(format_date_time(int64_t(file_time > uint64_t(INT64_MAX) ? INT64_MAX : file_time))),
      path(file_path), thumbnail_path(preview_path)
{
}

void c_ui_element_file_thumbnail::add_background_button(mm_ui_context& ctx, bool at_front)
{
    button = add_child(ctx, new c_ui_element_rectangle_button(0.0f, 0.0f, width, height, 0, click_event_id,
                                                              mm_color8{0, 0, 0, 0}, hovered_blue, accent, false));
    // init makes the button before the other children, so it is first already. One made later is
    // added to existing children and has to be moved ahead of the image and texts.
    if (at_front)
        move_to_front(button);
}

void c_ui_element_file_thumbnail::move_to_front(mm_ui_element* child)
{
    for (uint32_t i = 0; i < children.size(); ++i)
    {
        if (children.get(i) != child)
            continue;
        mm_ui_element* taken = children.take_at(i);
        *children.emplace_front() = taken;
        // The list has just changed under the loop index, so the search must end here.
        return;
    }
}

// Makes the image show the tile's texture, or nothing when that is null. A texture the image owns
// is released first, and owned_texture stays null so that the tile's texture is not taken for the
// image's own. The other texture pointers are cleared to leave no earlier source behind.
void c_ui_element_file_thumbnail::hand_texture_to_image(mm_ui_context& ctx)
{
    if (image == nullptr)
        return;
    if (image->owned_texture != nullptr && ctx.resources != nullptr)
        ctx.resources->textures.release(image->owned_texture);
    image->owned_texture = nullptr;
    image->texture = texture;
    image->render_texture = nullptr;
    image->shared_texture = nullptr;
    image->path = thumbnail_path;
    image->root_kind = root_kind;
    image->file_system = file_system;
}

void c_ui_element_file_thumbnail::init(mm_ui_context& ctx)
{
    const float side = image_side();
    add_background_button(ctx, false);
    image = add_child(ctx, c_ui_element_image::make_with_texture(0.0f, -0.025f, side, side, nullptr, white));
    // Nothing is drawn until the grid loads the preview.
    hand_texture_to_image(ctx);
    // Centres the icon on the picture's height by adding half its 0.14 to the middle. With a side
    // of 0.5 the middle lies at -0.275 and the icon's top at -0.205.
    loading_icon = add_child(ctx, new c_ui_element_loading_icon(0.0f, 0.07f - (side * 0.5f + 0.025f), 0.14f, 1));
    loading_icon->color = mm_color8{192, 120, 86, 64};
    name_text = add_child(ctx, new c_ui_element_text_icon(0.0f, 0.075f, width, 0.075f, 7, mm_string("messages"), name,
                                                          2, dark, light, 0.00035f, 0.7f, 5));
    date_text = add_child(ctx, new c_ui_element_text_icon(0.0f, 0.0f, width, 0.075f, 7, mm_string("calendar"), date,
                                                          2, dark, light, 0.00035f, 0.7f, 5));
    delete_button =
        add_child(ctx, new c_ui_element_point_button(0.0f, 0.0f, 2, 0.14f, delete_event_id, mm_string("trash")));
    delete_button->navigable = 0;
    delete_button->set_tooltip(
        ctx, ui_make_tooltip(ctx, 0, 0.07f, -0.021f, 0.42f, ui_services().get_text(text_delete)));
    delete_button->visible = delete_event_id != 0;
}

void c_ui_element_file_thumbnail::release(mm_ui_context& ctx)
{
    if (texture != nullptr && ctx.resources != nullptr)
        ctx.resources->textures.release(texture);
    texture = nullptr;
    // Cleared before the base class release runs, so the image is not left holding a released
    // texture.
    if (image != nullptr)
        image->texture = nullptr;
    c_ui_element_composite_ext::release(ctx);
}

void c_ui_element_file_thumbnail::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    c_ui_element_composite_ext* parts[] = {button, image, name_text, date_text};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
    // Without a delete command the button stays at 0 while the tile fades in.
    if (delete_button != nullptr)
        delete_button->set_alpha(ctx, delete_event_id != 0 ? value : 0);
    if (loading_icon != nullptr)
        loading_icon->set_alpha(ctx, value);
    if (badge != nullptr)
        badge->set_alpha(ctx, value);
    visible = value != 0;
}

void c_ui_element_file_thumbnail::set_name(mm_ui_context& ctx, const mm_string& value)
{
    name = value;
    // Before init only the string changes, and init then builds the text from it.
    if (name_text != nullptr)
        name_text->set_text(ctx, name);
}

void c_ui_element_file_thumbnail::set_date(mm_ui_context& ctx, uint64_t value)
{
    time = value;
    date = format_date_time(int64_t(value > uint64_t(INT64_MAX) ? INT64_MAX : value));
    if (date_text != nullptr)
        date_text->set_text(ctx, date);
}

void c_ui_element_file_thumbnail::set_image_loaded(mm_ui_context& ctx, bool loaded)
{
    // A repeated call with the same state does no work, so a changed file goes unnoticed here;
    // set_thumbnail_file therefore switches off and on again.
    if (loaded == image_loaded)
        return;
    if (texture != nullptr && ctx.resources != nullptr)
        ctx.resources->textures.release(texture);
    texture = nullptr;
    // Set before the file is read, so after a failure the placeholder stands and further calls do
    // not try the file again.
    image_loaded = loaded;
    if (loaded && ctx.resources != nullptr)
    {
        // The header is checked before anything is decoded, so a forged huge preview costs
        // no more than reading its file.
        mm_byte_buffer pixels;
        // The tests run left to right: the pointer is checked before it is dereferenced, and the
        // root before it is narrowed, where 256 would turn into 0. A failure at any step ends in
        // the placeholder.
        if (!thumbnail_path.empty() && file_system != nullptr && root_kind <= UINT8_MAX &&
            user_file_read_png_of_size(*file_system, thumbnail_path, pixels, preview_side, preview_side,
                                       uint8_t(root_kind)))
        {
            texture = ctx.resources->get_texture(preview_texture(""));
            texture->set_pixels(2, preview_side, preview_side, pixels.data);
        }
        else
        {
            texture = ctx.resources->get_texture(preview_texture("graphics/placeholder_file.txtr"));
        }
    }
    hand_texture_to_image(ctx);
}

void c_ui_element_file_thumbnail::set_thumbnail_file(mm_ui_context& ctx, const mm_string& preview_path,
                                                     uint32_t preview_root)
{
    thumbnail_path = preview_path;
    if (image != nullptr)
        remove_child(ctx, image);
    const float side = image_side();
    image = add_child(ctx, c_ui_element_image::make_from_file(0.0f, -0.025f, side, side, preview_path, file_system,
                                                              preview_root, white));
    // The image goes to the front now and the new button ahead of it at the end, which restores
    // the order of init: button, image, then the rest.
    move_to_front(image);
    if (image_loaded)
    {
        set_image_loaded(ctx, false);
        set_image_loaded(ctx, true);
    }
    else
    {
        // Replaces whatever texture the new image brought, so an unloaded tile stays empty until
        // its preview is asked for.
        hand_texture_to_image(ctx);
    }
    // hand_texture_to_image writes the tile's root; the image keeps the one it was given.
    image->root_kind = preview_root;
    if (button != nullptr)
        remove_child(ctx, button);
    add_background_button(ctx, true);
}

void c_ui_element_file_thumbnail::add_badge(mm_ui_context& ctx, const mm_string& sprite)
{
    const float side = image != nullptr ? image->width : image_side();
    const float image_y = image != nullptr ? image->y : -0.025f;
    // Puts the badge in the picture's lower left corner. With a side of 0.5 and the image at y
    // -0.025, x is -0.2125, half a badge in from the edge at -0.25, and y is -0.45, one badge
    // above the bottom at -0.525.
    badge = add_child(ctx, new c_ui_element_icon_rectangle(0.0375f - side * 0.5f, image_y - side + 0.075f, 0.075f, 1,
                                                           sprite, mm_color8{255, 255, 255, 100}));
}

void c_ui_element_file_thumbnail::delete_files(mm_file_system& files)
{
    // An empty path is skipped, yet the tile is still marked deleted.
    if (!path.empty())
        user_file_delete(files, path, true);
    if (!thumbnail_path.empty())
        user_file_delete(files, thumbnail_path, true);
    deleted = true;
}

void c_ui_element_file_thumbnail::delete_save_folder(mm_file_system& files)
{
    // An empty path would make the joined name "saves/" itself, the parent of the save folders, so
    // nothing is deleted or marked. A path of "slot1" gives "saves/slot1".
    if (path.empty())
        return;
    user_file_delete(files, mm_string("saves/").concat(path), true);
    deleted = true;
}

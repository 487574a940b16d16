/*
 * Shows the PNG pictures of the user's thumbnails folder as a scrolling grid of tiles with a Back
 * button below. The outer view owns the refresh: it empties the grid, lists the folder, writes a
 * placeholder picture if nothing was found, and adds one tile per named file. The inner tab lays
 * out header, separator and grid, and on each update tells the grid which band is in view, so
 * previews follow the scrolling. Init must have made the tab and its grid before a refresh has any
 * effect.
 */
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"

#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/render/mm_resource_texture.h"
#include "engine/render/mm_texture_read_back.h"
#include "engine/templates/mm_file_directory_list.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cmath>
#include <string_view>

namespace
{

constexpr uint32_t top_left = 0;
constexpr uint32_t centred = 4;
constexpr uint32_t bottom_left = 6;
constexpr mm_color8 accent{0xc0, 0x78, 0x56, 0xff};
constexpr mm_color8 dark{0x2a, 0x29, 0x27, 0xff};
constexpr mm_color8 placeholder_ground{0x0f, 0x16, 0x20, 0xff};
constexpr float title_height = 0.075f;
constexpr uint32_t columns = 5;
constexpr float row_height = 0.65f;
constexpr uint32_t text_back = 555;

// The header names the folder this build reads, not a fixed place of another platform.
mm_string header_text()
{
    return mm_string("Custom Thumbnails - Images must be a 512 x 512 PNG and placed in ")
        .concat(file_get_user_data_path_text())
        .concat_c_string("thumbnails");
}

// Serves both listings of a refresh, so a placeholder just written is found by the same folder and
// extension filter as the player's own files.
void list_thumbnails(mm_file_system& files, mm_queue<c_file_directory_entry>& out)
{
    user_directory_list(files, out, mm_string("png"), false, false, u"thumbnails");
}

} // namespace

// The texture lives just for this call: it is created from the game's own files, read back over
// the opaque backdrop and its GL object released. The result is kept in a local first, so the
// release happens whether or not the read succeeded.
bool c_ui_custom_thumbnail_picker_view::placeholder_picture(mm_file_system& files, mm_image& image)
{
    mm_texture_description description;
    description.file = mm_file_path(mm_file_root_rom, "graphics/placeholder_file.txtr");
    mm_resource_texture texture(description);
    texture.create(files);
    const bool read = texture_read_back(texture, image, placeholder_ground);
    texture.release_gl();
    return read;
}

c_ui_custom_thumbnail_picker_view::tab::tab(float x_offset, float y_offset, float box_width, float box_height,
                                            mm_file_system* files, uint32_t choose)
    : file_root(files), choose_command(choose)
{
    x = x_offset;
    y = y_offset;
    width = box_width;
    height = box_height;
    anchor = top_left;
}

void c_ui_custom_thumbnail_picker_view::tab::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    set_shown(true, true);
    title = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, width, title_height, top_left, header_text(), top_left,
                                                 accent, 0.0005f, 0.8f, true));
    // Measured from the title once it has been added, not from the constant, so the parts below
    // follow its real height. Y falls downwards: a title 0.075 high puts the separator at -0.1 and
    // the scroll container at -0.15, which takes 0.15 off the container's height.
    const float separator_y = -(title->height + 0.025f);
    separator = add_child(ctx, new c_ui_element_rectangle(0.0f, separator_y, width, 0.0025f, top_left, dark));
    const float scroll_y = separator_y - 0.05f;
    scroll = add_child(ctx, new c_ui_element_scroll_container(0.0f, scroll_y, width, height - std::fabs(scroll_y),
                                                              top_left, 0.1f));
    // Five columns share the width less 0.02: in a tab 2.4 wide a column is 0.476.
    grid = scroll->add_item(ctx, new c_ui_element_file_grid(0.0f, 0.0f, file_root, (width - 0.02f) / float(columns),
                                                            row_height, 0, choose_command, nullptr, scroll, 0));
}

void c_ui_custom_thumbnail_picker_view::tab::update(mm_platform& platform, mm_ui_context& ctx)
{
    if (grid != nullptr && scroll != nullptr)
    {
        // The band of the grid the window shows, raised by a tile's height as the grid tests
        // a tile from its lower edge.
        const float window_top = -(grid->y + scroll->scroll);
        // A row height of 0.65 gives 0.55 here. With the window's top at 0 and a window 1.46 high,
        // the band passed on runs from -0.91 to 0.55; it keeps the window's height and is merely
        // shifted up.
        const float tile_height = grid->row_height - 0.1f;
        grid->update_visible_thumbnails(ctx, 0.0f, window_top - scroll->height + tile_height, scroll->width,
                                        window_top + tile_height);
    }
    c_ui_element_view_container::update(platform, ctx);
}

void c_ui_custom_thumbnail_picker_view::tab::on_child_click(mm_ui_context&, c_ui_element_composite_ext*, uint32_t)
{
}

void c_ui_custom_thumbnail_picker_view::tab::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // An unchanged value is not passed down again. Before init there is no title, and returning
    // without recording the value lets the same value through once the parts exist. The title
    // stands for all three parts, as init makes them together.
    if (value == applied_alpha || title == nullptr)
        return;
    title->set_alpha(ctx, value);
    separator->set_alpha(ctx, value);
    scroll->set_alpha(ctx, value);
    applied_alpha = value;
}

c_ui_custom_thumbnail_picker_view::c_ui_custom_thumbnail_picker_view(mm_file_system* files, uint32_t choose,
                                                                     uint32_t back)
    : file_root(files), choose_command(choose), back_command(back)
{
    width = panel_width;
    height = panel_height;
    anchor = centred;
}

void c_ui_custom_thumbnail_picker_view::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    set_shown(false, true);
    // The tab starts 0.14 below the panel's top and ends 0.05 above its bottom: 1.8 - 0.14 - 0.05
    // leaves it 1.61 high.
    list_tab = add_child(ctx, new tab(0.0f, -0.14f, width, height - 0.14f - 0.05f, file_root, choose_command));
    back_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, bottom_left, 0.0f, 0.0f, mm_string("arrow_left"),
                                                                  localisation_get_text(text_back), 1, back_command,
                                                                  0.42f, 0.14f));
}

bool c_ui_custom_thumbnail_picker_view::on_key(mm_platform&, mm_ui_context&, mm_ui_command_queue&, e_key_code,
                                               uint32_t)
{
    return true;
}

void c_ui_custom_thumbnail_picker_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The tab has a fade of its own, which is turned into a byte and combined with the view's
    // alpha; a fade of 0.5 becomes 127. Both children are tested because they are null until init.
    if (list_tab != nullptr)
        list_tab->set_alpha(ctx, ui_alpha_multiply(uint8_t(list_tab->fade * 255.0f), value));
    if (back_button != nullptr)
        back_button->set_alpha(ctx, value);
}

// Rebuilds the grid from the folder's present content. The tiles are dropped first, so pointers to
// earlier tiles, the grid's clicked one included, must not be kept across this call.
void c_ui_custom_thumbnail_picker_view::refresh_files(mm_ui_context& ctx)
{
    if (list_tab == nullptr || list_tab->grid == nullptr || file_root == nullptr)
        return;
    c_ui_element_file_grid& grid = *list_tab->grid;
    grid.clear(ctx);
    list_tab->scroll->layout(ctx);

    mm_queue<c_file_directory_entry> files;
    list_thumbnails(*file_root, files);
    // Runs just when the first listing found nothing. The placeholder is written into the listed
    // folder and then listed like any other file, so it needs no special tile. If it cannot be
    // read back, or the write leaves no file, the grid simply stays empty.
    if (files.empty())
    {
        mm_image placeholder;
        if (placeholder_picture(*file_root, placeholder))
        {
            user_file_write_png(*file_root, placeholder, mm_string(default_thumbnail_file));
            list_thumbnails(*file_root, files);
        }
    }
    // Sorted before the loop, since the tiles are added in queue order.
    files.sort(file_directory_entry_compare_time);

    for (const c_file_directory_entry& entry : files)
    {
        // A view into the entry's own path, valid as long as the queue is left unchanged; the loop
        // does not touch it.
        const std::u16string_view path(entry.path);
        const std::size_t slash = path.find_last_of(u'/');
        // Accepts a path with or without folders: "thumbnails/my.car.png" gives "my.car.png", and
        // a bare name is taken whole.
        const std::u16string_view file = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
        // The listing passes names without a point; they are no PNG files.
        const std::size_t point = file.find_last_of(u'.');
        if (point == std::u16string_view::npos)
            continue;
        mm_string name;
        // Cut at the last point, so "my.car.png" is shown as "my.car" and earlier points stay in
        // the name.
        name.assign_wstring(file.substr(0, point));
        const mm_string file_path = mm_string("thumbnails/").concat(name).concat_c_string(".png");
        grid.add_file(ctx, name, entry.time, file_path, file_path, false, mm_file_root_user_data);
    }
    // The grid settles its new tiles first, then the container is laid out around the result.
    grid.refresh(ctx);
    list_tab->scroll->layout(ctx);
}

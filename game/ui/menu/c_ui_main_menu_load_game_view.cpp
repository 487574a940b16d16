/*
 * Shows the entries of the "saves" folder as tiles in a scrolling grid, under a title, a tool
 * shelf and a separator. init makes the children and ends with refresh, which empties the grid and
 * fills it from the file system. Each update then moves the fade one step, follows the title id
 * and tells the grid which tiles lie in the window. Clicks go to the grid, and its clicked pointer
 * is what selected_save checks and selected_save_name turns into a name. init must run before
 * refresh, update and on_child_click.
 */
#include "game/ui/menu/c_ui_main_menu_load_game_view.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/templates/mm_file_directory_list.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/menu/c_ui_main_menu_default_view.h"

namespace
{

constexpr uint32_t top_centre = 1;
constexpr uint32_t bottom_left = 6;
constexpr uint32_t text_anchor_bottom_left = 6;
constexpr mm_color8 accent{0xc0, 0x78, 0x56, 0xff};
constexpr mm_color8 separator_grey{0x52, 0x51, 0x4f, 0xff};
// 1.8 - 0.28 - 0.1 - 0.05 = 1.37. The window starts 0.405 below the top edge, so it ends at 1.775,
// within the view's 1.8.
constexpr float scroll_window_height = c_ui_main_menu_load_game_view::view_height - 0.28f - 0.1f - 0.05f;
constexpr uint32_t columns = 5;
constexpr float column_width = (c_ui_main_menu_load_game_view::view_width - 0.02f) / float(columns);
constexpr float row_height = 0.65f;
constexpr uint32_t text_back = 555;

} // namespace

// The size stays 0 until init sets it. The file system is held as a plain pointer, so it has to
// outlive the view.
c_ui_main_menu_load_game_view::c_ui_main_menu_load_game_view(mm_file_system* files, uint32_t open, uint32_t remove,
                                                             uint32_t back)
    : c_ui_element_composite_ext(0.0f, 0.0f, 0.0f, 0.0f, 4, {}), file_system(files), open_command(open),
      delete_command(remove), back_command(back)
{
}

void c_ui_main_menu_load_game_view::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    width = view_width;
    height = view_height;
    title = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, view_width, 0.14f, top_centre,
                                                 localisation_get_text(title_text), text_anchor_bottom_left, accent,
                                                 0.0006f, 0.9f, false));
    shown_title_text = title_text;
    separator = add_child(ctx, new c_ui_element_rectangle(0.0f, -0.355f, view_width, 0.0025f, top_centre,
                                                          separator_grey));
    // The scroll window and the shelf come before the grid because the grid's constructor takes
    // pointers to both.
    scroll_window = add_child(ctx, new c_ui_element_scroll_container(0.0f, -0.405f, view_width, scroll_window_height,
                                                                     top_centre, 0.1f));
    shelf = add_child(ctx, new c_ui_element_tool_shelf(0.0f, -0.165f, 0.14f, top_centre));
    grid = scroll_window->add_item(ctx, new c_ui_element_file_grid(0.0f, 0.0f, file_system, column_width, row_height,
                                                                   delete_command, open_command, shelf,
                                                                   scroll_window, 0));
    back_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, bottom_left, 0.0f, 0.0f, mm_string("arrow_left"),
                                                                  localisation_get_text(text_back), 0, back_command,
                                                                  0.42f, 0.14f));
    back_button->navigable = 0;
    refresh(ctx);
    set_alpha(ctx, main_menu_fade_byte(alpha));
}

void c_ui_main_menu_load_game_view::refresh(mm_ui_context& ctx)
{
    grid->clear(ctx);
    scroll_window->layout(ctx);
    mm_queue<c_file_directory_entry> saves;
    // The grid is already empty here, so a null file system leaves no tiles rather than the old
    // ones.
    if (file_system != nullptr)
        user_directory_list(*file_system, saves, mm_string(), false, true, u"saves");
    saves.sort(file_directory_entry_compare_time);
    for (uint32_t i = 0; i < saves.size(); ++i)
    {
        const c_file_directory_entry& entry = saves.get(i);
        // Keeps what follows the last slash: "saves/camp" gives "camp". A path without a slash is
        // used whole.
        const std::size_t slash = entry.path.find_last_of(u'/');
        mm_string name;
        name.assign_wstring(slash == std::u16string::npos ? std::u16string_view(entry.path)
                                                          : std::u16string_view(entry.path).substr(slash + 1));
        grid->add_file(ctx, name, entry.time, name, mm_string(), true, mm_file_root_null);
    }
    grid->refresh(ctx);
    scroll_window->layout(ctx);
}

void c_ui_main_menu_load_game_view::update(mm_platform& platform, mm_ui_context& ctx)
{
    // shown is only the target. The fade goes on after it turns false, so the alpha is applied on
    // every update.
    alpha = main_menu_fade_step(alpha, shown);
    set_alpha(ctx, main_menu_fade_byte(alpha));
    show_title(ctx);
    // The band of the grid the window shows, from the grid's top edge down. A tile is
    // placed by its top edge while the grid tests a tile as reaching up from its y, so the
    // band is raised by a tile's height: every tile that shows at least in part stays active.
    const float window_top = -(grid->y + scroll_window->scroll);
    // With a row height of 0.65 a tile is 0.55 high. For a window 1.37 high, with grid->y and
    // scroll at 0, the band runs from -0.82 to 0.55. A tile at y -1.3 is tested as -1.3 to -0.75
    // and stays active; one at -1.95 reaches up to -1.4 and does not.
    const float tile_height = grid->row_height - 0.1f;
    grid->update_visible_thumbnails(ctx, 0.0f, window_top - scroll_window->height + tile_height,
                                    scroll_window->width, window_top + tile_height);
    c_ui_element_composite_ext::update(platform, ctx);
}

void c_ui_main_menu_load_game_view::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The separator stands for all the children used below, so a call before init does nothing.
    if (separator == nullptr)
        return;
    separator->set_alpha(ctx, value);
    title->set_alpha(ctx, value);
    shelf->set_alpha(ctx, value);
    back_button->set_alpha(ctx, value);
    scroll_window->set_alpha(ctx, value);
}

void c_ui_main_menu_load_game_view::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender,
                                                   uint32_t arg)
{
    grid->on_child_click(ctx, sender, arg);
}

mm_ui_element* c_ui_main_menu_load_game_view::hit_test(float x, float y)
{
    // Goes by shown and not by alpha: hits stop as soon as the view is told to hide, even in
    // mid-fade.
    return shown ? c_ui_element_composite_ext::hit_test(x, y) : nullptr;
}

c_ui_element_file_thumbnail* c_ui_main_menu_load_game_view::selected_save() const
{
    if (grid == nullptr || grid->clicked == nullptr)
        return nullptr;
    // The clicked pointer is only compared, and a tile is read once it is found among the current
    // entries. A pointer that matches none gives null, as does a tile marked deleted.
    for (c_ui_element_file_thumbnail* tile : grid->entries)
        if (tile == grid->clicked)
            return tile->deleted ? nullptr : tile;
    return nullptr;
}

mm_string c_ui_main_menu_load_game_view::selected_save_name() const
{
    const c_ui_element_file_thumbnail* tile = selected_save();
    return tile != nullptr ? tile->name : mm_string();
}

void c_ui_main_menu_load_game_view::show_title(mm_ui_context& ctx)
{
    // Compares ids, not texts, so the lookup and the text refresh run only after the owner has
    // changed title_text.
    if (shown_title_text == title_text)
        return;
    shown_title_text = title_text;
    title->text = localisation_get_text(title_text);
    title->refresh_text(ctx);
}

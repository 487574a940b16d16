/*
 * Lays out file tiles in rows, orders and filters them, and loads their previews one at a time.
 * The sort buttons and the filter box sit on a separate shelf, but their clicks and text act on
 * this grid. Both lead to sort, which decides which tiles show, reorders entries, drops deleted
 * tiles, assigns slots and has the scroll container restack. Each tile is both a child and a
 * member of entries, so the two are changed together. Preview loading is paced by load_countdown,
 * which update lowers and update_visible_thumbnails tests and resets.
 */
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"

#include "engine/ui/elements/mm_ui_element_editbox.h"
#include "engine/ui/mm_ui_services.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"

#include <cmath>
#include <cstring>
#include <string_view>

namespace
{

constexpr uint32_t text_group_none = 791;
constexpr uint32_t text_group_atoz = 793;
// Rows of tiles beyond the view that still load their previews.
constexpr float preload_above = 0.65f;
constexpr float preload_below = 1.95f;
const char* const filter_chars = "abcdefghijklmnopqrstuvwxyz0123456789 ";

bool contains(const mm_string& haystack, const mm_string& needle)
{
    // An empty needle is found in every text, so an empty filter matches all tiles.
    return std::string_view(haystack.c_str(), haystack.length).find(std::string_view(needle.c_str(), needle.length)) !=
           std::string_view::npos;
}

// By lowered text; a text goes before the longer texts that begin with it, so the order is
// total.
e_sort_compare_result compare_lowered(const mm_string& a, const mm_string& b)
{
    const mm_string left = a.to_lower();
    const mm_string right = b.to_lower();
    const uint32_t common = left.length < right.length ? left.length : right.length;
    for (uint32_t i = 0; i < common; ++i)
    {
        // Compared as signed bytes, so bytes above 127 are negative and go before the ASCII
        // letters and digits.
        const auto l = static_cast<signed char>(left.c_str()[i]);
        const auto r = static_cast<signed char>(right.c_str()[i]);
        if (l != r)
            return l < r ? sort_compare_before : sort_compare_after;
    }
    if (left.length != right.length)
        return left.length < right.length ? sort_compare_before : sort_compare_after;
    return sort_compare_equal;
}

} // namespace

c_ui_element_file_grid::c_ui_element_file_grid(float x_offset, float y_offset, mm_file_system* files, float cell,
                                               float row, uint32_t delete_command, uint32_t click_command,
                                               c_ui_element_tool_shelf* shelf, c_ui_element_scroll_container* scroller,
                                               uint32_t new_command)
    : c_ui_element_composite_ext(x_offset, y_offset, 0.0f, 0.0f, 0, mm_color8{}), cell_width(cell), row_height(row),
      delete_event_id(delete_command), click_event_id(click_command), new_event_id(new_command), file_system(files),
      tool_shelf(shelf), scroll_container(scroller)
{
}

c_ui_element_point_button* c_ui_element_file_grid::make_sort_button(mm_ui_context& ctx, const char* sprite,
                                                                    uint32_t text_id)
{
    auto* button = new c_ui_element_point_button(0.0f, 0.0f, 3, 0.14f, UINT32_MAX, mm_string(sprite));
    button->set_tooltip(ctx, ui_make_tooltip(ctx, 1, 0.07f, -0.119f, 0.42f, ui_services().get_text(text_id)));
    return button;
}

void c_ui_element_file_grid::init(mm_ui_context& ctx)
{
    height = row_height;
    width = float(columns) * cell_width;
    if (tool_shelf != nullptr)
    {
        sort_none_button =
            ui_row_append_element(*tool_shelf, 0.0f, ctx, make_sort_button(ctx, "group_none", text_group_none), 0.0f);
        sort_name_button =
            ui_row_append_element(*tool_shelf, 0.0f, ctx, make_sort_button(ctx, "group_atoz", text_group_atoz), 0.0f);
        // The shelf is only where the buttons sit: their clicks choose this grid's order.
        sort_none_button->set_handler(this);
        sort_name_button->set_handler(this);
        if (sort_name_button->icon != nullptr)
        {
            sort_name_button->icon->set_size(ctx, 1.5f * sort_name_button->width, 1.5f * sort_name_button->height);
            sort_name_button->icon->anchor = 4;
        }
        tool_shelf->add_separator(ctx, 0.05f);
        // The box takes the width left over, less 0.1. The shelf's width is read here, so the
        // buttons and the separator must already be in the row.
        filter_box = ui_row_append_element(
            *tool_shelf, 0.0f, ctx,
            new c_ui_element_editbox(0.0f, 0.0f, (width - 0.1f) - tool_shelf->width, 0.075f, 3, mm_string(), 0), 0.0f);
    }
    if (new_event_id != 0)
    {
        const float w = cell_width - 0.1f;
        const float h = row_height - 0.1f;
        new_button = add_child(ctx, new c_ui_element_rectangle_button(0.05f, -0.05f, w, h, 0, new_event_id,
                                                                      mm_color8{42, 41, 39, 255},
                                                                      mm_color8{64, 145, 180, 255},
                                                                      mm_color8{192, 120, 86, 255}, false));
        // The button's middle line lies h / 2 + 0.05 below the grid's top. Starting half of w
        // above that line centres an icon that is w high.
        new_icon = add_child(ctx, new c_ui_element_icon(0.05f, w * 0.5f - (h * 0.5f + 0.05f), w, 0, mm_string("new"),
                                                        mm_color8{230, 230, 230, 255}, mm_color8{0, 0, 0, 0}, 1));
    }
}

// Puts a tile into a slot counted row by row from the top left. With 4 columns, slot 5 is column 1
// of row 1, so at a cell width of 0.5 its x is 0.55. The 0.05 is the margin inside the cell,
// matching tiles made 0.1 smaller than it.
void c_ui_element_file_grid::place(c_ui_element_file_thumbnail* tile, uint32_t slot)
{
    const uint32_t column = slot % columns;
    const uint32_t row = slot / columns;
    tile->x = float(column) * cell_width + 0.05f;
    tile->y = -(float(row) * row_height + 0.05f);
    // The height follows the last tile placed, not the lowest one, so callers place tiles in
    // rising slot order.
    height = float(row + 1) * row_height;
}

c_ui_element_file_thumbnail* c_ui_element_file_grid::add_file(mm_ui_context& ctx, const mm_string& file_name,
                                                              uint64_t file_time, const mm_string& file_path,
                                                              const mm_string& preview_path, bool deletable,
                                                              uint32_t preview_root)
{
    auto* tile = new c_ui_element_file_thumbnail(0.0f, 0.0f, cell_width - 0.1f, row_height - 0.1f, 0, file_system,
                                                 file_name, file_time, file_path, preview_path,
                                                 deletable ? delete_event_id : 0, click_event_id, preview_root);
    add_child(ctx, tile);
    // Uses the number of entries before this tile is appended, so placing comes before push_back.
    // The tile stays at the end, whatever the chosen order, until the next sort.
    place(tile, entries.size() + first_tile_slot());
    entries.push_back(tile);
    return tile;
}

void c_ui_element_file_grid::refresh(mm_ui_context& ctx)
{
    sort(ctx);
    uint32_t k = 0;
    for (uint32_t i = 0; i < entries.size();)
    {
        if (entries.get(i)->deleted)
        {
            remove_child(ctx, entries.get(i));
            entries.erase(i);
            continue;
        }
        // Tiles hidden by the filter get slots here too. They sort behind the visible ones, so the
        // visible tiles keep the slots sort gave them.
        place(entries.get(i), k + first_tile_slot());
        ++k;
        ++i;
    }
}

void c_ui_element_file_grid::clear(mm_ui_context& ctx)
{
    for (uint32_t i = 0; i < entries.size(); ++i)
        remove_child(ctx, entries.get(i));
    entries.clear();
    // clicked may point at a tile just removed. Only the grid's lasting buttons are kept, and the
    // test compares pointers without reading through them.
    if (clicked != nullptr && clicked != new_button && clicked != sort_none_button && clicked != sort_name_button)
        clicked = nullptr;
    height = new_event_id != 0 ? row_height : 0.0f;
}

// Ignores case and returns the first match in the current order, or null. A tile marked deleted is
// still found until a sort or refresh drops it.
c_ui_element_file_thumbnail* c_ui_element_file_grid::find_by_path(const mm_string& file_path) const
{
    const mm_string wanted = file_path.to_lower();
    for (uint32_t i = 0; i < entries.size(); ++i)
        if (entries.get(i)->path.to_lower().equals(wanted))
            return entries.get(i);
    return nullptr;
}

bool c_ui_element_file_grid::contains_name(const mm_string& file_name) const
{
    const mm_string wanted = file_name.to_lower();
    for (uint32_t i = 0; i < entries.size(); ++i)
        if (entries.get(i)->name.to_lower().equals(wanted))
            return true;
    return false;
}

void c_ui_element_file_grid::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t)
{
    clicked = sender;
    // Without a shelf the sort buttons are null, so a null sender would equal them and change the
    // order if it were not ruled out first.
    if (sender != nullptr && sender == sort_none_button)
        choose_order(ctx, sort_newest);
    else if (sender != nullptr && sender == sort_name_button)
        choose_order(ctx, sort_by_name);
}

void c_ui_element_file_grid::choose_order(mm_ui_context& ctx, uint32_t mode)
{
    // Text left in the box would make the next update switch straight back to the filtered mode.
    // It is cleared even when the chosen order is already in force.
    if (filter_box != nullptr && filter_box->content != nullptr)
        filter_box->content->set_text(ctx, mm_string());
    if (sort_mode == mode)
        return;
    previous_sort_mode = sort_mode;
    sort_mode = mode;
    sort(ctx);
}

void c_ui_element_file_grid::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    const mm_string typed = filter_box != nullptr ? reduce_for_filter(filter_box->get_text()) : mm_string();
    // The second condition keeps this branch running after the text is emptied, which is where the
    // filtered mode is left again.
    if (!typed.empty() || sort_mode == sort_filtered)
    {
        if (sort_mode != sort_filtered)
        {
            previous_sort_mode = sort_mode;
            sort_mode = sort_filtered;
            // This sort still uses the filter kept from last time. If the typed text equals it,
            // the result is already right and the comparison below skips a second sort.
            sort(ctx);
        }
        if (typed.not_equals(filter))
        {
            filter = typed;
            if (!typed.empty())
            {
                // For example, typing "Ab!" while sorted by newest reduces to "ab": the mode
                // becomes sort_filtered, sort_newest is remembered and the matches are shown.
                sort(ctx);
            }
            else if (sort_mode != previous_sort_mode)
            {
                // The box was emptied, so the two modes swap: the remembered order returns and
                // sort shows all tiles again.
                const uint32_t mode = sort_mode;
                sort_mode = previous_sort_mode;
                previous_sort_mode = mode;
                sort(ctx);
            }
        }
    }
    if (load_countdown > 0)
        --load_countdown;
}

void c_ui_element_file_grid::sort(mm_ui_context& ctx)
{
    for (uint32_t i = 0; i < entries.size(); ++i)
    {
        c_ui_element_file_thumbnail* tile = entries.get(i);
        const bool shown = sort_mode != sort_filtered || matches_filter(*tile, filter);
        // Alphas are set before sorting because both comparisons put visible tiles first and the
        // placing below reads visible.
        tile->set_alpha(ctx, shown ? 255 : 0);
    }
    if (sort_mode == sort_by_name)
        entries.sort(compare_by_name);
    else
        entries.sort(compare_by_date);

    uint32_t k = 0;
    for (uint32_t i = 0; i < entries.size();)
    {
        c_ui_element_file_thumbnail* tile = entries.get(i);
        if (tile->deleted)
        {
            if (clicked == tile)
                clicked = nullptr;
            // The tile leaves the children before it leaves entries, and i stays put because the
            // next tile moves into its index.
            remove_child(ctx, tile);
            entries.erase(i);
            continue;
        }
        if (tile->visible)
        {
            // k counts only visible tiles, so the matches close up without gaps.
            place(tile, k + first_tile_slot());
            ++k;
        }
        ++i;
    }
    if (scroll_container != nullptr)
        scroll_container->layout(ctx);
}

mm_string c_ui_element_file_grid::reduce_for_filter(const mm_string& text)
{
    // Applied to both the typed text and the names, so case and punctuation don't matter:
    // "My_File-2" becomes "myfile2" and is found by "file 2" only without the space, as spaces are
    // kept.
    return text.to_lower().keep_chars(filter_chars);
}

bool c_ui_element_file_grid::matches_filter(const c_ui_element_file_thumbnail& tile, const mm_string& reduced_filter)
{
    if (contains(reduce_for_filter(tile.name), reduced_filter))
        return true;
    const int32_t slash = tile.path.rfind("/", 0);
    const int32_t backslash = tile.path.rfind("\\", 0);
    // The larger index is the last separator of either kind, and a path with neither is taken
    // whole.
    const int32_t last = slash > backslash ? slash : backslash;
    const mm_string file_name = last >= 0 ? tile.path.substr(uint32_t(last) + 1) : tile.path;
    // Cut at the first dot, so "maps/My.Level.dat" is matched by its path only as "my".
    const char* dot = std::strchr(file_name.c_str(), '.');
    const mm_string stem = dot != nullptr ? file_name.substr(0, int32_t(dot - file_name.c_str())) : file_name;
    return contains(reduce_for_filter(stem), reduced_filter);
}

e_sort_compare_result c_ui_element_file_grid::compare_by_date(const c_ui_element_file_thumbnail* a,
                                                              const c_ui_element_file_thumbnail* b)
{
    if (a->visible != b->visible)
        return a->visible ? sort_compare_before : sort_compare_after;
    if (a->time != b->time)
        return a->time > b->time ? sort_compare_before : sort_compare_after;
    // Files of one moment (the presets, written together) by name: the sort's pivots are
    // drawn at random, so without a total order they changed places from one opening of
    // the view to the next.
    return compare_by_name(a, b);
}

e_sort_compare_result c_ui_element_file_grid::compare_by_name(const c_ui_element_file_thumbnail* a,
                                                              const c_ui_element_file_thumbnail* b)
{
    if (a->visible != b->visible)
        return a->visible ? sort_compare_before : sort_compare_after;
    const e_sort_compare_result by_name = compare_lowered(a->name, b->name);
    // Equal names fall back to the path, so two tiles tie only when both texts match apart from
    // case.
    return by_name != sort_compare_equal ? by_name : compare_lowered(a->path, b->path);
}

// Unloads previews outside the widened view, marks the missing ones inside it as pending, and
// loads at most one per call. The bounds must be in the same coordinates as the tiles' x and y.
void c_ui_element_file_grid::update_visible_thumbnails(mm_ui_context& ctx, float left, float bottom, float right,
                                                       float top)
{
    if (!visible || entries.empty())
        return;
    top += preload_above;
    bottom -= preload_below;
    // The margins are uneven, so the centre moves down by 0.65: a view from 0 to -2 becomes 0.65
    // to -3.95 with its centre at -1.65. Tiles somewhat below the middle therefore load first.
    const float centre = (top + bottom) * 0.5f;
    c_ui_element_file_thumbnail* winner = nullptr;
    float winner_distance = 0.0f;
    for (uint32_t i = 0; i < entries.size(); ++i)
    {
        c_ui_element_file_thumbnail* tile = entries.get(i);
        const float x = tile->x;
        const float y = tile->y;
        const float w = tile->width;
        const float h = tile->height;
        if (right < x || left > x + w || top < y || bottom > y + h)
        {
            tile->set_image_loaded(ctx, false);
            tile->load_pending = false;
            if (tile->loading_icon != nullptr)
                tile->loading_icon->visible = 0;
            continue;
        }
        if (tile->image_loaded)
            continue;
        tile->load_pending = true;
        if (tile->loading_icon != nullptr)
            tile->loading_icon->visible = 1;
        // While the countdown runs, tiles are still marked as pending but none can be chosen.
        if (load_countdown != 0)
            continue;
        const float distance = std::fabs(centre - (y + h * 0.5f));
        // The strict comparison lets the earlier entry win when two are equally near.
        if (winner == nullptr || distance < winner_distance)
        {
            winner = tile;
            winner_distance = distance;
        }
    }
    if (winner == nullptr)
        return;
    // No further preview loads until update has counted this down to 0, which spreads the loading
    // over several steps.
    load_countdown = load_interval;
    winner->set_image_loaded(ctx, true);
    winner->load_pending = false;
    if (winner->loading_icon != nullptr)
        winner->loading_icon->visible = 0;
}

void c_ui_element_file_grid::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    for (uint32_t i = 0; i < entries.size(); ++i)
        if (entries.get(i)->visible)
            entries.get(i)->set_alpha(ctx, value);
    if (new_button != nullptr)
        new_button->set_alpha(ctx, value);
    if (new_icon != nullptr)
        new_icon->set_alpha(ctx, value);
    if (visible && value == 0)
    {
        // A hidden grid gives up its previews; update_visible_thumbnails returns early while it is
        // hidden, so nothing reloads them until it is shown.
        for (uint32_t i = 0; i < entries.size(); ++i)
        {
            c_ui_element_file_thumbnail* tile = entries.get(i);
            tile->set_image_loaded(ctx, false);
            tile->load_pending = false;
            if (tile->loading_icon != nullptr)
                tile->loading_icon->visible = 0;
        }
    }
    else if (!visible && value != 0)
    {
        // The first loop skips tiles that are not visible, so sort is what brings back those that
        // belong in the current order.
        sort(ctx);
    }
    c_ui_element_composite_ext* parts[] = {sort_none_button, sort_name_button, filter_box, tool_shelf};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
    // Set last, because both branches above compare the old state with the new value.
    visible = value != 0;
}

#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/e_sort_compare_result.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_editbox;
class c_ui_element_file_thumbnail;
class c_ui_element_icon;
class c_ui_element_point_button;
class c_ui_element_rectangle_button;
class c_ui_element_scroll_container;
class c_ui_element_tool_shelf;

// The grid form of the load and save views: file tiles, five to a row, inside a scroll
// container and under a tool shelf that the owner provides. On the shelf the grid puts two
// order buttons (newest first, by name) and a filter field that shows only the tiles whose
// name or file name contains its text. An optional "new" tile comes first. Previews are
// loaded one at a time, nearest to the middle of the view first, and released again when a
// tile leaves the view.
//
// Tiles report through the UI command queue; `clicked` tells the owner which child it was.
class c_ui_element_file_grid : public c_ui_element_composite_ext
{
public:
    enum e_sort_mode : uint32_t
    {
        sort_newest = 0,
        sort_filtered = 1,
        sort_by_name = 2,
    };
    // Update steps between two preview loads.
    static constexpr uint32_t load_interval = 3;

    // The tiles in display order; they are children.
    mm_queue<c_ui_element_file_thumbnail*> entries;
    // Children, only with a new command.
    c_ui_element_rectangle_button* new_button = nullptr;
    c_ui_element_icon* new_icon = nullptr;
    uint32_t columns = 5;
    float cell_width = 0.0f;
    float row_height = 0.0f;
    // The last child that reported a click.
    c_ui_element_composite_ext* clicked = nullptr;
    // Given to deletable tiles.
    uint32_t delete_event_id = 0;
    uint32_t click_event_id = 0;
    // 0: no "new" tile.
    uint32_t new_event_id = 0;
    mm_file_system* file_system = nullptr;
    uint32_t load_countdown = 0;
    // On the tool shelf.
    c_ui_element_editbox* filter_box = nullptr;
    // Not owned.
    c_ui_element_tool_shelf* tool_shelf = nullptr;
    c_ui_element_point_button* sort_none_button = nullptr;
    c_ui_element_point_button* sort_name_button = nullptr;
    uint32_t sort_mode = sort_newest;
    // Returned to when the filter is emptied.
    uint32_t previous_sort_mode = sort_newest;
    // The reduced filter text of the last filtering.
    mm_string filter;
    // Laid out again after every sort; not owned, may be null.
    c_ui_element_scroll_container* scroll_container = nullptr;

    c_ui_element_file_grid(float x_offset, float y_offset, mm_file_system* files, float cell, float row,
                           uint32_t delete_command, uint32_t click_command, c_ui_element_tool_shelf* shelf,
                           c_ui_element_scroll_container* scroller, uint32_t new_command);

    void init(mm_ui_context& ctx) override;
    // The children's update, then the filter field is followed.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Remembers the sender in `clicked`; the order buttons set their order. Not passed on.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;

    // A tile at the next slot; owners add every file, then call refresh.
    c_ui_element_file_thumbnail* add_file(mm_ui_context& ctx, const mm_string& file_name, uint64_t file_time,
                                          const mm_string& file_path, const mm_string& preview_path, bool deletable,
                                          uint32_t preview_root);
    // Sorts, drops deleted tiles and puts every tile at its slot.
    void refresh(mm_ui_context& ctx);
    // Removes every tile.
    void clear(mm_ui_context& ctx);
    // The first tile whose path equals `file_path` ignoring ASCII case, or null.
    c_ui_element_file_thumbnail* find_by_path(const mm_string& file_path) const;
    // Whether a tile's name equals `file_name` ignoring ASCII case.
    bool contains_name(const mm_string& file_name) const;
    // Loads and releases previews for the part of the grid the scroll container shows, in
    // the tiles' coordinates. Called by the owner once per update.
    void update_visible_thumbnails(mm_ui_context& ctx, float left, float bottom, float right, float top);
    // Shows the tiles of the current order mode, sorts them and lays the visible ones out.
    void sort(mm_ui_context& ctx);

    // Lower case reduced to letters, digits and spaces, as names are filtered.
    static mm_string reduce_for_filter(const mm_string& text);
    // Whether `reduced_filter` occurs in the tile's reduced name or in its reduced file name
    // (the path's last part up to its first dot).
    static bool matches_filter(const c_ui_element_file_thumbnail& tile, const mm_string& reduced_filter);
    // Visible tiles first, then newest first, tiles of one time as by name.
    static e_sort_compare_result compare_by_date(const c_ui_element_file_thumbnail* a,
                                                 const c_ui_element_file_thumbnail* b);
    // Visible tiles first, then by lowered name, then by lowered path; a name goes before
    // the longer names it begins.
    static e_sort_compare_result compare_by_name(const c_ui_element_file_thumbnail* a,
                                                 const c_ui_element_file_thumbnail* b);

private:
    uint32_t first_tile_slot() const { return new_event_id != 0 ? 1u : 0u; }
    // Puts the tile at the slot and makes the grid tall enough for it.
    void place(c_ui_element_file_thumbnail* tile, uint32_t slot);
    // Empties the filter field and switches to `mode`.
    void choose_order(mm_ui_context& ctx, uint32_t mode);
    c_ui_element_point_button* make_sort_button(mm_ui_context& ctx, const char* sprite, uint32_t text_id);
};

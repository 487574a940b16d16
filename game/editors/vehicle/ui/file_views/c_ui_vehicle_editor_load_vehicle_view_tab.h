#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/editors/vehicle/ui/file_views/workshop_install_record.h"

#include <cstdint>

class c_ui_element_file_grid;
class c_ui_element_loading_icon;
class c_ui_element_rectangle;
class c_ui_element_scroll_container;
class c_ui_element_text;
class c_ui_element_tool_shelf;

// One tab of the file panels: its description over a grid of file tiles, the grid's order
// buttons and filter field on a shelf, and a spinner while a Workshop query runs.
class c_ui_vehicle_editor_load_vehicle_view::tab : public c_ui_element_view_container
{
public:
    // Children, made by init.
    c_ui_element_text* description_text = nullptr;
    c_ui_element_rectangle* separator = nullptr;
    c_ui_element_scroll_container* scroll = nullptr;
    c_ui_element_file_grid* grid = nullptr;
    c_ui_element_loading_icon* loading_icon = nullptr;
    c_ui_element_tool_shelf* shelf = nullptr;
    mm_string description;
    mm_file_system* file_system = nullptr;
    // 0: the tiles get no delete button.
    uint32_t delete_command = 0;
    uint32_t select_command = 0;
    // 0: the grid has no "new" tile.
    uint32_t new_command = 0;
    // The alpha the parts got last.
    uint8_t applied_alpha = 255;
    // A Workshop query runs for this tab: the spinner shows.
    bool loading = false;

    tab(float x_offset, float y_offset, float box_width, float box_height, const mm_string& text,
        mm_file_system* files, uint32_t select, uint32_t remove, uint32_t add = 0);

    // The description, shelf, spinner, separator, scroll container and grid; starts hidden.
    void init(mm_ui_context& ctx) override;
    // The children, then the grid learns which of its tiles show.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The spinner gets the alpha only while loading; the other parts when it changed.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Lays the scroll container out and arranges the grid after a merge.
    void arrange(mm_ui_context& ctx);
    // Queues the installed items of a page of this tab's Workshop query; the spinner stops
    // with the last page.
    void take_workshop_page(const c_steam_ugc_query_handler& query, const mm_queue<workshop_item_details>& results,
                            mm_queue<workshop_install_record>& records);
    // Shows the queued items in the grid, arranging it when a tile was added or changed.
    void add_workshop_items(mm_ui_context& ctx, mm_file_system& files, mm_queue<workshop_install_record>& records);
};

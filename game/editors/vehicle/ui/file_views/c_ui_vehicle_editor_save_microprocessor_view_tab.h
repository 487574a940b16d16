#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view_tab.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/file_view_tab_parts.h"
#include "game/editors/vehicle/ui/file_views/workshop_published_record.h"

#include <cstdint>

class c_ui_element_file_list;
class c_ui_element_file_list_entry;
class c_ui_element_loading_icon;
class c_ui_element_rectangle;
class c_ui_element_scroll_container;
class c_ui_element_text;

// The saved tab: the load view's tab with a "new" tile first.
class c_ui_vehicle_editor_save_microprocessor_view::tab : public c_ui_vehicle_editor_load_vehicle_view::tab
{
public:
    tab(float x_offset, float y_offset, float box_width, float box_height, const mm_string& text,
        mm_file_system* files);
};

// The Workshop tab: the player's published items as rows under a "new" row, with the
// Workshop's record of each row for the editor to read. Other editors' file views use it with
// their own commands, and without the shelf band where they have no shelf.
class c_ui_vehicle_editor_save_microprocessor_view::list_tab : public c_ui_element_view_container
{
public:
    // A row and the published item it stands for.
    struct row_record
    {
        c_ui_element_file_list_entry* row = nullptr;
        workshop_published_record record;
    };

    // Children, made by init.
    c_ui_element_text* description_text = nullptr;
    c_ui_element_rectangle* separator = nullptr;
    c_ui_element_scroll_container* scroll = nullptr;
    c_ui_element_file_list* list = nullptr;
    c_ui_element_loading_icon* loading_icon = nullptr;
    mm_string description;
    mm_file_system* file_system = nullptr;
    uint32_t select_command = c_ui_vehicle_editor_save_microprocessor_view::update_item_command;
    // 0: rows not deletable.
    uint32_t delete_command = 0;
    // 0: no "new" row.
    uint32_t new_command = c_ui_vehicle_editor_save_microprocessor_view::upload_new_command;
    float shelf_band = file_view_tab_shelf_band;
    uint8_t applied_alpha = 255;
    // A Workshop query runs for this tab: the spinner shows.
    bool loading = false;
    mm_queue<row_record> records;

    list_tab(float x_offset, float y_offset, float box_width, float box_height, const mm_string& text,
             mm_file_system* files);
    list_tab(float x_offset, float y_offset, float box_width, float box_height, const mm_string& text,
             mm_file_system* files, uint32_t select, uint32_t remove, uint32_t add, float band);

    // The description, spinner, separator, scroll container and list; starts hidden.
    void init(mm_ui_context& ctx) override;
    // The spinner gets the alpha only while loading; the other parts when it changed.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Drops every row, leaving the "new" row.
    void clear_rows(mm_ui_context& ctx);
    // The published item of a row of the list; null for the "new" row or a row not listed.
    const workshop_published_record* record_of(const c_ui_element_file_list_entry* row) const;
    // Lays the scroll container out and arranges the rows newest first.
    void arrange(mm_ui_context& ctx);
    // Shows the queued published items, one row per item keyed by its id: a new item is
    // added, one listed under another update time takes the record's title and date, one
    // under the same time is left as it is. Empties `queued`; arranges the list when a row
    // was added or changed.
    void add_published_rows(mm_ui_context& ctx, mm_queue<workshop_published_record>& queued);
};

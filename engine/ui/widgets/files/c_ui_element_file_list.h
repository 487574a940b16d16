#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_file_list_entry;
class c_ui_element_icon_rectangle;
class c_ui_element_list_container;
class c_ui_element_rectangle_button;
class c_ui_element_text;

// The row form of the load and save views: one row per saved file, newest first, under an
// optional header row of buttons (a "new" button). Clicks reach the owner as UI commands;
// the list also remembers the last clicked row.
class c_ui_element_file_list : public c_ui_element_composite_ext
{
public:
    // A header button: an icon, or a label when it has one.
    class list_button : public c_ui_element_composite_ext
    {
    public:
        c_ui_element_rectangle_button* button = nullptr;
        c_ui_element_icon_rectangle* icon = nullptr;
        c_ui_element_text* label_text = nullptr;
        mm_string icon_name;
        mm_string label;
        uint32_t release_command = 0;

        list_button(float x_offset, float y_offset, float box_width, float box_height, const mm_string& icon_sprite,
                    const mm_string& label_value, uint32_t command);

        void init(mm_ui_context& ctx) override;
        void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    };

    // The rows in display order; they are children.
    mm_queue<c_ui_element_file_list_entry*> entries;
    float row_height = 0.165f;
    // The header's y and the spacing of its buttons.
    float header_spacing = 0.0125f;
    float row_gap = 0.025f;
    // Child.
    c_ui_element_list_container* header = nullptr;
    // The last row that reported a click.
    c_ui_element_file_list_entry* clicked_entry = nullptr;
    // 0: rows not deletable.
    uint32_t delete_event_id = 0;
    uint32_t click_event_id = 0;
    // 0: no "new" button.
    uint32_t new_event_id = 0;
    // Copied into every row.
    uint32_t entry_tag = 0;
    // The text of the last filter; empty: every row shows. Fades and refreshes keep it.
    mm_string filter_text;

    c_ui_element_file_list(float x_offset, float y_offset, float box_width, uint32_t tag, uint32_t delete_command,
                           uint32_t click_command, uint32_t new_command);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // From a row: remembers it. Not passed on.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;

    // A header button, then refresh.
    list_button* add_list_button(mm_ui_context& ctx, const mm_string& icon_sprite, const mm_string& label,
                                 uint32_t command);
    // A row below the others; owners add every file, then call refresh.
    c_ui_element_file_list_entry* add_entry(mm_ui_context& ctx, const mm_string& file_name, uint64_t file_time,
                                            const mm_string& file_path, const mm_string& icon_sprite, bool deletable,
                                            int32_t key, mm_color8 button_color);
    // The first row with exactly this path (case counts) and key, or null.
    c_ui_element_file_list_entry* find_entry(const mm_string& file_path, int32_t key) const;
    // Newest first; deleted rows are dropped and the rows that pass the filter placed one
    // below the other.
    void refresh(mm_ui_context& ctx);
    // Shows only the rows whose reduced name (lower-case letters, digits and spaces)
    // contains `text`, placed as refresh places rows.
    void filter(mm_ui_context& ctx, const mm_string& text);
    // True when the row's reduced name contains `filter_text`.
    bool passes_filter(const c_ui_element_file_list_entry& row) const;

private:
    float header_height() const;
    float row_y(uint32_t index) const;
    // Height with `rows` rows under the header.
    float height_for(uint32_t rows) const;
    void sort_by_time();
    // Places the rows that pass the filter and takes their height.
    void place_rows();
    // The list's alpha last set, for rows that pass the filter.
    uint8_t alpha = 255;
};

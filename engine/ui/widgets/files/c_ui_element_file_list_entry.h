#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_icon_rectangle;
class c_ui_element_point_button;
class c_ui_element_rectangle_button;
class c_ui_element_text;
class c_ui_element_text_icon;

// One row of a file list: a button over the whole row with an icon, the file name, its
// date and an optional delete button.
class c_ui_element_file_list_entry : public c_ui_element_composite_ext
{
public:
    // Children.
    c_ui_element_rectangle_button* button = nullptr;
    c_ui_element_point_button* delete_button = nullptr;
    c_ui_element_text* name_text = nullptr;
    c_ui_element_text_icon* date_text = nullptr;
    c_ui_element_icon_rectangle* icon = nullptr;
    // For the owner's use.
    uint32_t entry_tag = 0;
    // 0: not deletable.
    uint32_t delete_event_id = 0;
    uint32_t click_event_id = 0;
    // The button's normal colour.
    mm_color8 color{};
    int32_t key = 0;
    // Seconds since 1970.
    uint64_t time = 0;
    mm_string name;
    // `time` as local "%d-%m-%y %H:%M".
    mm_string date;
    mm_string path;
    mm_string icon_name;
    // The files were deleted; the list removes the row at its next refresh.
    bool deleted = false;

    c_ui_element_file_list_entry(float x_offset, float y_offset, float box_width, float box_height, uint32_t tag,
                                 uint32_t delete_command, uint32_t click_command, int32_t entry_key,
                                 mm_color8 button_color, const mm_string& file_name, uint64_t file_time,
                                 const mm_string& file_path, const mm_string& icon_sprite);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    void set_date(mm_ui_context& ctx, uint64_t value);
};

#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_rectangle;
class c_ui_element_text;

// What a tool button's bubble explains: a title in the accent colour, a thin divider and a
// wrapped description, whose "<1>" marks switch to red. The element takes the rows' height.
class c_ui_vehicle_editor_basic_tool_tooltip : public c_ui_element_composite_ext
{
public:
    // The description's style 1.
    static constexpr mm_color8 emphasis_color{220, 0, 0, 255};
    static constexpr float margin = 0.0425f;
    static constexpr float row_gap = 0.025f;

    c_ui_element_text* title_text = nullptr;
    c_ui_element_rectangle* divider = nullptr;
    c_ui_element_text* description_text = nullptr;
    mm_string title;
    mm_string description;
    // Where the next row goes; kept after init so that a subclass continues below.
    float layout_x = 0.0f;
    // Negative, from the top.
    float layout_y = 0.0f;
    float layout_width = 0.0f;

    c_ui_vehicle_editor_basic_tool_tooltip(const mm_string& title_value, const mm_string& description_value,
                                           float box_width);

    // The title, the divider and the description; the height follows them.
    void init(mm_ui_context& ctx) override;
    // To each part made here.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

protected:
    // After the basic init: the bottom margin becomes the gap above a subclass's rows.
    void continue_rows() { layout_y += margin - row_gap; }
};

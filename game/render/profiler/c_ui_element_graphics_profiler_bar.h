#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/ui/mm_ui_element_composite.h"

class mm_ui_element_graphic;
class mm_ui_element_text;

// One section of the GPU profiler: its name on the left, its time on the right, over a dark
// background that the fill covers in proportion to the section's share of the frame.
class c_ui_element_graphics_profiler_bar : public mm_ui_element_composite
{
public:
    mm_string name;
    mm_color8 bar_color{0xb4, 0xb4, 0xb4, 0xff};
    float full_width = 0.0f;
    mm_ui_element_graphic* background = nullptr;
    mm_ui_element_graphic* fill = nullptr;
    mm_ui_element_text* name_text = nullptr;
    mm_ui_element_text* value_text = nullptr;

    c_ui_element_graphics_profiler_bar(const mm_string& section_name, float x_offset, float y_offset, float box_width,
                                       float box_height);

    // The background, an empty fill, the name and the value "0.0ms".
    void init(mm_ui_context& ctx) override;

    // The value text, laid out again only when it changed.
    void set_value(mm_ui_context& ctx, const mm_string& value);
};

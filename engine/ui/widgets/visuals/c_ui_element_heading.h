#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_rectangle;
class c_ui_element_text;

// A section title of property panels and editor views: the title in upper case in the
// accent colour with a thin line under it. Its height follows the title's laid-out height.
// Users construct it with their width and height 0, then set the title, the glyph scale
// and the bottom margin before adding it.
class c_ui_element_heading : public c_ui_element_composite_ext
{
public:
    // Owned children, made by init.
    c_ui_element_text* text_element = nullptr;
    c_ui_element_rectangle* underline = nullptr;
    // As the owner set it; only the shown text is upper-cased.
    mm_string title;
    float glyph_scale = 0.0005f;
    // Extra height below the line, of which half is added.
    float bottom_margin = 0.0f;

    c_ui_element_heading(float box_width, const mm_string& heading_title, float scale, float margin);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};

// ASCII a to z raised to A to Z; every other byte as it is.
mm_string ui_ascii_upper(const mm_string& text);

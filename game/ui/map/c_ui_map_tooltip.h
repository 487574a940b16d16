#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"

class c_ui_element_rectangle;
class c_ui_element_text;

// The bubble that names what the map cursor rests on: an upper-case title and, when there
// is one, a detail line under a separator.
class c_ui_map_tooltip : public c_ui_element_capsule_tooltip
{
public:
    class c_ui_map_tooltip_content;

    // Owned through the bubble, made by init.
    c_ui_map_tooltip_content* content_element = nullptr;

    using c_ui_element_capsule_tooltip::c_ui_element_capsule_tooltip;

    // The bubble, then the content; left hidden.
    void init(mm_ui_context& ctx) override;

    // New texts, a new layout, and the current alpha applied to the new parts.
    void set_text(mm_ui_context& ctx, const mm_string& title, const mm_string& detail);
};

class c_ui_map_tooltip::c_ui_map_tooltip_content : public c_ui_element_composite_ext
{
public:
    // Owned children, made by init.
    c_ui_element_text* title = nullptr;
    c_ui_element_rectangle* separator = nullptr;
    c_ui_element_text* detail = nullptr;
    uint8_t has_detail = 0;

    c_ui_map_tooltip_content(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // The separator and the detail stay at alpha 0 without a detail.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Both texts in upper case; the height follows.
    void set_text(mm_ui_context& ctx, const mm_string& title_text, const mm_string& detail_text);
};

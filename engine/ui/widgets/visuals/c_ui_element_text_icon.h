#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_capsule;
class c_ui_element_icon;
class c_ui_element_text;

// A pill with a round icon at its left end and a label to its right: the status chips and
// labelled icons of the HUD and the editors. With backdrop style 0 the sprite shows in the
// pill's colour on a disc of the accent colour; otherwise the sprite takes the accent colour.
class c_ui_element_text_icon : public c_ui_element_composite_ext
{
public:
    // The parts, owned children; the icon sits in the holder, a square at the left end.
    c_ui_element_capsule* capsule = nullptr;
    c_ui_element_composite_ext* icon_holder = nullptr;
    c_ui_element_icon* icon = nullptr;
    c_ui_element_text* label = nullptr;
    mm_string sprite_name;
    mm_string text;
    // The icon's backdrop style: disc, ring or none.
    uint32_t style = 0;
    mm_color8 color{};
    mm_color8 accent_color{};
    float glyph_scale = 1.0f;
    float line_spacing = 1.0f;
    uint32_t text_anchor = 0;
    // The icon's size against its holder, applied by set_size.
    float icon_scale = 1.0f;

    c_ui_element_text_icon(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                           const mm_string& sprite, const mm_string& value, uint32_t icon_style, mm_color8 pill_color,
                           mm_color8 accent, float scale, float spacing, uint32_t text_anchor_kind);

    // Makes the pill, the icon in its holder and the label.
    void init(mm_ui_context& ctx) override;
    // Alpha 0 hides the widget and leaves the parts as they are; any other alpha shows it
    // and goes to the pill, the icon and the label.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Lays the parts out for a new size.
    void set_size(mm_ui_context& ctx, float new_width, float new_height) override;

    // Shows another text; the label's current text lays nothing out again.
    void set_text(mm_ui_context& ctx, const mm_string& value);
};

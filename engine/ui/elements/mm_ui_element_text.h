#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_font_text.h"
#include "engine/ui/mm_ui_element.h"

// One text laid out with the context's font inside the element's box, aligned by its text
// anchor (the same grid as element anchors). The text may carry style markup; style 0 is
// the element's colour.
class mm_ui_element_text : public mm_ui_element
{
public:
    mm_font_text layout;
    mm_string text;
    // UI units per font pixel.
    float glyph_scale = 1.0f;
    // A factor on the font's line height.
    float line_spacing = 1.0f;
    uint32_t text_anchor = 0;
    mm_color8 color{};

    mm_ui_element_text(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                       mm_color8 text_color, const mm_string& value, uint32_t text_anchor_kind, float scale,
                       float spacing);

    // Lays the text out and hands its mesh to the context's resource manager.
    void init(mm_ui_context& ctx) override;
    // Gives the mesh back.
    void release(mm_ui_context& ctx) override;
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;

    // Recolours every glyph of the mesh; the same colour changes nothing.
    void set_color(mm_ui_context& ctx, mm_color8 text_color);
};

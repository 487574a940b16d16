#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_font_text.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

// The game's text label: a string laid out with the context's main font, wrapped at the
// box's width and aligned in the box by the text anchor (the element anchors' 3 x 3 grid).
// With `fit_height` the box takes the height of the laid-out lines. Screens assign `text`
// and call refresh_text. Its alpha fades it without hiding it; children are not drawn.
class c_ui_element_text : public c_ui_element_composite_ext
{
public:
    mm_string text;
    mm_color8 color{};
    uint8_t alpha = 255;
    // UI units per font pixel.
    float glyph_scale = 1.0f;
    // A factor on the font's line height.
    float line_spacing = 1.0f;
    uint32_t text_anchor = 0;
    uint8_t fit_height = 0;
    mm_font_text layout;

    c_ui_element_text(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                      const mm_string& value, uint32_t text_anchor_kind, mm_color8 text_color, float scale,
                      float spacing, bool fit);

    // Lays the text out.
    void init(mm_ui_context& ctx) override;
    // Gives the glyph mesh back, then releases the children.
    void release(mm_ui_context& ctx) override;
    // Draws the glyphs around the box's centre.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // Stores the alpha; the label stays visible.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // A new box, in which the text is laid out again.
    void set_size(mm_ui_context& ctx, float new_width, float new_height) override;

    // Lays the current text out again, after `text` or another field changed.
    void refresh_text(mm_ui_context& ctx);
    // Takes a different text and lays it out; the same text is left alone.
    void change_text(mm_ui_context& ctx, const mm_string& value);
    // Writes `color` into every glyph after it changed, without a new layout.
    void update_color(mm_ui_context& ctx);

private:
    void lay_out(mm_ui_context& ctx);
};

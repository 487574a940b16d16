/*
 * Stacks an upper-cased title and a thin line and derives its own height from them. init reads the
 * width, title, scale and margin once, so later changes to these members do not reach the
 * children.
 */
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"

#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <cmath>
#include <string>

mm_string ui_ascii_upper(const mm_string& text)
{
    // Bytes of multi-byte UTF-8 characters lie outside a to z, so accented letters pass through
    // unchanged.
    std::string bytes(text.c_str());
    for (char& c : bytes)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    mm_string result;
    result.assign_c_string(bytes.c_str());
    return result;
}

c_ui_element_heading::c_ui_element_heading(float box_width, const mm_string& heading_title, float scale, float margin)
    : c_ui_element_composite_ext(0.0f, 0.0f, box_width, 0.0f, 0, mm_color8{}), title(heading_title),
      glyph_scale(scale), bottom_margin(margin)
{
}

void c_ui_element_heading::init(mm_ui_context& ctx)
{
    text_element = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, width, 0.075f, 0, ui_ascii_upper(title), 3,
                                                        mm_color8{192, 120, 86, 255}, glyph_scale, 0.8f, true));
    // The text must be added first because its height places the line. With a text height of 0.075
    // and a margin of 0.05 the line is at -0.1 and the heading becomes 0.125 high.
    const float y_line = -(text_element->height + 0.025f);
    underline = add_child(ctx, new c_ui_element_rectangle(0.0f, y_line, width, 0.0025f, 0,
                                                          mm_color8{255, 255, 255, 50}));
    height = std::fabs(y_line - 0.5f * bottom_margin);
}

void c_ui_element_heading::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // init makes both children together, so this one check covers the underline too.
    if (text_element == nullptr)
        return;
    text_element->set_alpha(ctx, value);
    underline->set_alpha(ctx, value);
}

/*
 * Builds one row of the profiler overlay out of four leaf children and later swaps its time text.
 * init makes the children and keeps pointers to them; set_value then works through value_text, so
 * it has an effect only after init.
 */
#include "game/render/profiler/c_ui_element_graphics_profiler_bar.h"

#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/ui_text_layout.h"

namespace
{

constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t text_middle_left = 3;
constexpr uint32_t text_middle_right = 5;
constexpr mm_color8 text_color{0xf0, 0xf0, 0xf0, 0xff};

} // namespace

// full_width keeps the constructed width as the measure of a full bar, because the fill's own
// width starts at zero.
c_ui_element_graphics_profiler_bar::c_ui_element_graphics_profiler_bar(const mm_string& section_name,
                                                                       float x_offset, float y_offset,
                                                                       float box_width, float box_height)
    : mm_ui_element_composite(x_offset, y_offset, box_width, box_height, anchor_top_left, mm_color8{}),
      name(section_name), full_width(box_width)
{
}

void c_ui_element_graphics_profiler_bar::init(mm_ui_context& ctx)
{
    // Both texts take their scale from the row's height, so a taller row gets larger text.
    const float scale = ui_text_scale_for_height(ctx, height);
    background = static_cast<mm_ui_element_graphic*>(add_leaf_child(
        ctx, new mm_ui_element_graphic(0.0f, 0.0f, full_width, height, anchor_top_left, mm_color8{0, 0, 0, 0xb4})));
    fill = static_cast<mm_ui_element_graphic*>(
        add_leaf_child(ctx, new mm_ui_element_graphic(0.0f, 0.0f, 0.0f, height, anchor_top_left, bar_color)));
    name_text = static_cast<mm_ui_element_text*>(add_leaf_child(
        ctx, new mm_ui_element_text(0.0f, 0.0f, full_width, height, anchor_top_left, text_color, name,
                                    text_middle_left, scale, 1.0f)));
    value_text = static_cast<mm_ui_element_text*>(add_leaf_child(
        ctx, new mm_ui_element_text(0.0f, 0.0f, full_width, height, anchor_top_left, text_color, mm_string("0.0ms"),
                                    text_middle_right, scale, 1.0f)));
}

void c_ui_element_graphics_profiler_bar::set_value(mm_ui_context& ctx, const mm_string& value)
{
    // Before init there is no text element, and the value is dropped, not remembered: init still
    // starts at "0.0ms".
    if (value_text == nullptr || value_text->text.equals(value))
        return;
    // The new text has to be in place before init below, which lays out whatever the element
    // holds.
    value_text->text.assign(value);
    // The text element's init is its layout: it hands the old mesh back first.
    value_text->init(ctx);
}

/*
 * Builds a row from three stacked elements and afterwards changes only what differs: set resizes
 * the bar and fades the label, set_label replaces the words. The caption is held in label until
 * init lays it out, so set_label also works before init, while set does nothing until then.
 */
#include "engine/ui/profilers/c_ui_audio_environment_sound_bar.h"

#include "engine/foundation/math/mm_scalar.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/ui_text_layout.h"

namespace
{

constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t text_middle_left = 3;

} // namespace

c_ui_audio_environment_sound_bar::c_ui_audio_environment_sound_bar(float x_offset, float y_offset, float box_width,
                                                                   float box_height, uint32_t anchor_kind,
                                                                   mm_color8 bar_fill, const mm_string& caption)
    : mm_ui_element_composite(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      bar_color(bar_fill), label(caption)
{
}

void c_ui_audio_environment_sound_bar::init(mm_ui_context& ctx)
{
    // Added in the order they lie over one another: black background, bar, label.
    background_graphic = static_cast<mm_ui_element_graphic*>(add_leaf_child(
        ctx, new mm_ui_element_graphic(0.0f, 0.0f, width, height, anchor_top_left, mm_color8{0, 0, 0, 0xff})));
    bar = static_cast<mm_ui_element_graphic*>(
        add_leaf_child(ctx, new mm_ui_element_graphic(0.0f, 0.0f, width, height, anchor_top_left, bar_color)));
    label_text = static_cast<mm_ui_element_text*>(add_leaf_child(
        ctx, new mm_ui_element_text(0.0f, 0.0f, width, height, anchor_top_left, mm_color8{0xff, 0xff, 0xff, 0xff},
                                    label, text_middle_left, ui_text_scale_for_height(ctx, height), 1.0f)));
}

void c_ui_audio_environment_sound_bar::set(mm_ui_context& ctx, float fill, uint8_t label_alpha)
{
    if (bar == nullptr)
        return;
    // The bar hangs from the top-left corner, so it shrinks from the right: a row 0.4 wide at a
    // fill of 0.25 shows 0.1 of bar.
    bar->width = width * math_clamp_or_low(fill, 0.0f, 1.0f);
    label_text->set_color(ctx, mm_color8{0xff, 0xff, 0xff, label_alpha});
}

void c_ui_audio_environment_sound_bar::set_label(mm_ui_context& ctx, const mm_string& text)
{
    // An unchanged label costs only this comparison, so callers can pass it on every refresh.
    if (label.equals(text))
        return;
    label.assign(text);
    if (label_text == nullptr)
        return;
    label_text->text.assign(label);
    // The text element's init is its layout: it hands the old mesh back first.
    label_text->init(ctx);
}

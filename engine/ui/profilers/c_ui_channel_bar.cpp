/*
 * Shows one channel as a text with three vertical meters at its right end. init creates the
 * elements with flat meters, and set, which does nothing before init, then adjusts text, colour
 * and meter heights in place. The text is laid out again only on a change, because set is meant to
 * be called on every refresh.
 */
#include "engine/ui/profilers/c_ui_channel_bar.h"

#include "engine/foundation/math/mm_scalar.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/ui_text_layout.h"

namespace
{

// Anchors: meters stand on the row's bottom-right corner, the rest hangs from its top-left.
constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t anchor_bottom_right = 8;
constexpr uint32_t text_middle_left = 3;

} // namespace

c_ui_channel_bar::c_ui_channel_bar(float x_offset, float y_offset, float box_width, float box_height,
                                   uint32_t anchor_kind)
    : mm_ui_element_composite(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

void c_ui_channel_bar::init(mm_ui_context& ctx)
{
    // The background and meter colours are read here once, so changing those fields after init has
    // no effect. The two label colours are read again on every set.
    background_graphic = static_cast<mm_ui_element_graphic*>(add_leaf_child(
        ctx, new mm_ui_element_graphic(0.0f, 0.0f, width, height, anchor_top_left, background_color)));
    // From the right edge inward stand audibility, pitch and gain, at offsets 0, -0.05 and -0.10.
    // Anchored at the bottom with no height, they grow upward.
    gain_meter = static_cast<mm_ui_element_graphic*>(add_leaf_child(
        ctx, new mm_ui_element_graphic(-2.0f * meter_width, 0.0f, meter_width, 0.0f, anchor_bottom_right, gain_color)));
    pitch_meter = static_cast<mm_ui_element_graphic*>(add_leaf_child(
        ctx, new mm_ui_element_graphic(-meter_width, 0.0f, meter_width, 0.0f, anchor_bottom_right, pitch_color)));
    audibility_meter = static_cast<mm_ui_element_graphic*>(add_leaf_child(
        ctx, new mm_ui_element_graphic(0.0f, 0.0f, meter_width, 0.0f, anchor_bottom_right, audibility_color)));
    // Three meters of 0.05 fill meter_room, so a row 0.8 wide leaves 0.65 for the label.
    label = static_cast<mm_ui_element_text*>(add_leaf_child(
        ctx, new mm_ui_element_text(0.0f, 0.0f, width - meter_room, height, anchor_top_left, empty_color,
                                    mm_string("empty"), text_middle_left, ui_text_scale_for_height(ctx, height),
                                    1.0f)));
}

void c_ui_channel_bar::set(mm_ui_context& ctx, const mm_string& text, bool occupied, float gain, float pitch,
                           float audibility)
{
    // The label is the last element init makes, so once it exists the meters do too.
    if (label == nullptr)
        return;
    if (!label->text.equals(text))
    {
        label->text.assign(text);
        // The text element's init is its layout: it hands the old mesh back first.
        label->init(ctx);
    }
    label->set_color(ctx, occupied ? occupied_color : empty_color);
    // In a row 0.04 tall a gain of 0.5 gives 0.02, and a pitch of 1.5 stops at 0.04.
    gain_meter->height = height * math_clamp_or_low(gain, 0.0f, 1.0f);
    pitch_meter->height = height * math_clamp_or_low(pitch, 0.0f, 1.0f);
    audibility_meter->height = height * math_clamp_or_low(audibility, 0.0f, 1.0f);
}

/*
 * Runs an arrow selector: the arrows change a selected index, and a row of labels slides behind a
 * clipped strip until the selected one is in view. A click moves only the index; each update then
 * brings the scroll offset closer to the index's place, lays the labels out from it and refreshes
 * the arrows. The index, the option count and the scroll offset are the state the methods share.
 * Labels can be added only once init has made the strip.
 */
#include "engine/ui/widgets/inputs/c_ui_element_selector_base.h"

#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

namespace
{

// The labels' share of the alpha while disabled, out of 255.
constexpr uint8_t disabled_level = 80;
// The share of the remaining distance the strip slides per step.
constexpr float slide_rate = 0.2f;

} // namespace

c_ui_element_selector_base::c_ui_element_selector_base(float x_offset, float y_offset, float box_width,
                                                       float box_height, uint32_t anchor_kind, uint32_t arrow_command)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      arrow_event_id(arrow_command)
{
}

void c_ui_element_selector_base::init(mm_ui_context& ctx)
{
    // Each arrow takes a square of the box's height and the strip gets the rest: a box 0.5 wide
    // and 0.1 high leaves a strip 0.3 wide, starting at 0.1.
    const float h = height;
    left_arrow = add_child(ctx, new c_ui_element_point_button(0.0f, 0.0f, 0, h, arrow_event_id,
                                                              mm_string("arrow_left")));
    right_arrow = add_child(ctx, new c_ui_element_point_button(0.0f, 0.0f, 2, h, arrow_event_id,
                                                               mm_string("arrow_right")));
    strip = add_child(ctx, new c_ui_element_clip_container(h, 0.0f, width - 2.0f * h, h, 0, mm_color8{}));
}

float c_ui_element_selector_base::strip_width() const
{
    return strip != nullptr ? strip->width : 0.0f;
}

void c_ui_element_selector_base::place_labels()
{
    // Label i lies i strip widths along, shifted by the offset: with a width of 0.3 and an offset
    // of -0.6, label 2 lands at 0 and fills the strip.
    const float w = strip_width();
    for (uint32_t i = 0; i < labels.size(); ++i)
        labels.get(i)->x = float(i) * w + scroll_offset;
}

void c_ui_element_selector_base::update_arrows(mm_ui_context& ctx)
{
    if (left_arrow == nullptr)
        return;
    left_arrow->set_enabled(ctx, enabled && index > 0);
    // The count is unsigned, so without the test for 0 the subtraction would wrap and light the
    // right arrow on an empty selector.
    right_arrow->set_enabled(ctx, enabled && option_count > 0 && index < option_count - 1);
}

void c_ui_element_selector_base::update(mm_platform& platform, mm_ui_context& ctx)
{
    const float target = -float(index) * strip_width();
    // The step is a share of what remains, so the slide slows as it nears: towards -0.3 from 0 it
    // goes to -0.06, then -0.108. It counts calls, not time.
    scroll_offset += (target - scroll_offset) * slide_rate;
    place_labels();
    update_arrows(ctx);
    c_ui_element_composite_ext::update(platform, ctx);
}

void c_ui_element_selector_base::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    alpha = value;
    if (left_arrow != nullptr)
    {
        left_arrow->set_alpha(ctx, value);
        right_arrow->set_alpha(ctx, value);
    }
    const uint8_t label_alpha = ui_alpha_multiply(enabled ? 255 : disabled_level, value);
    for (c_ui_element_text* label : labels)
        label->set_alpha(ctx, label_alpha);
    set_visible(value != 0);
}

void c_ui_element_selector_base::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t)
{
    if (sender == nullptr)
        return;
    if (sender == left_arrow && index > 0)
    {
        --index;
        update_arrows(ctx);
    }
    else if (sender == right_arrow && index + 1 < option_count)
    {
        ++index;
        update_arrows(ctx);
    }
    // The arrows' states were refreshed above if the index moved, so this sees an arrow that the
    // click has just disabled.
    if (ctx.gamepad_mode && (left_arrow->enabled || right_arrow->enabled))
    {
        // A pad user who walks to an end goes on to the arrow that still works.
        if (ctx.hovered == left_arrow && !left_arrow->enabled)
            ctx.hover_request = right_arrow;
        else if (ctx.hovered == right_arrow && !right_arrow->enabled)
            ctx.hover_request = left_arrow;
        else
            ctx.hover_request = nullptr;
    }
    if (handler != nullptr)
        handler->on_child_click(ctx, this, 0);
}

void c_ui_element_selector_base::add_label(mm_ui_context& ctx, const mm_string& label)
{
    if (strip == nullptr)
        return;
    // The new label is placed without the scroll offset; the next place_labels adds it.
    const float w = strip_width();
    c_ui_element_text* text = strip->add_child(
        ctx, new c_ui_element_text(float(option_count) * w, 0.0f, w, height, 0, label, 4,
                                   mm_color8{0xe6, 0xe6, 0xe6, 0xff}, 0.0005f, 0.8f, false));
    labels.push_back(text);
    ++option_count;
}

void c_ui_element_selector_base::select(uint32_t new_index, bool immediate)
{
    // The index is not checked here: set_index and set_value pass only positions of existing
    // options.
    index = new_index;
    if (!immediate)
        return;
    scroll_offset = -float(index) * strip_width();
    place_labels();
}

void c_ui_element_selector_base::set_index(uint32_t new_index)
{
    if (new_index < option_count)
        select(new_index, true);
}

void c_ui_element_selector_base::set_enabled(mm_ui_context& ctx, bool value)
{
    enabled = value;
    // Applying the stored alpha again gives the labels their new dimming.
    set_alpha(ctx, alpha);
}

/*
 * Keeps hints in a vertical stack and slides each one to the summed height of those below it.
 * `entries` holds every hint added and `stack` holds indices into it, so a hint can leave the
 * stack and return without being made again. `set_popup_open` stacks and flags hints; `update`
 * moves them and is the place where finished ones are dropped.
 */
#include "engine/ui/widgets/popups/c_ui_help_popup_container.h"

#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/popups/c_ui_help_popup.h"

c_ui_help_popup_container::c_ui_help_popup_container(float x_offset, float y_offset, float box_width,
                                                     float box_height)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, 6, mm_color8{})
{
}

void c_ui_help_popup_container::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    // Both lists are emptied together, because an index left in `stack` would point at an entry
    // that is gone.
    entries.clear();
    stack.clear();
}

c_ui_help_popup* c_ui_help_popup_container::add_popup(mm_ui_context& ctx, const mm_string& text, bool slow)
{
    auto* popup = add_child(ctx, new c_ui_help_popup(0.0f, 0.0f, popup_anchor, text, this, slow));
    if (popup == nullptr)
        return nullptr;
    entry* added = entries.emplace_back();
    added->position = c_math_blend_value<float>(get_stack_height(), 20.0f, blend_mode_out, blend_curve_sine);
    added->popup = popup;
    return popup;
}

float c_ui_help_popup_container::get_stack_height() const
{
    float total = 0.0f;
    for (uint32_t index : stack)
    {
        const c_ui_help_popup* popup = entries.get(index).popup;
        // The same test and gap as in `update`, so a hint starting at this height is already where
        // the next `update` would send it.
        if (popup->open != 0 || popup->is_animating())
            total += popup->height + 0.01f;
    }
    return total;
}

void c_ui_help_popup_container::update(mm_platform& platform, mm_ui_context& ctx)
{
    // The hints advance first, so one that was just closed can start fading its text before the
    // loop below asks whether it still animates.
    c_ui_element_composite_ext::update(platform, ctx);
    float running = 0.0f;
    for (uint32_t i = 0; i < stack.size();)
    {
        entry& stacked = entries.get(stack.get(i));
        for (uint32_t step = ctx.elapsed_steps(); step > 0; --step)
            stacked.position.update();
        stacked.popup->y = stacked.position.get();
        // Retargeting only on a change leaves a slide under way alone. With hints 0.075 high the
        // targets are 0, 0.085 and 0.17; when the lowest is dropped, the next one's target becomes
        // 0 in the same pass.
        if (stacked.position.target != running)
            stacked.position.set_target(running);
        if (stacked.popup->open != 0 || stacked.popup->is_animating())
        {
            running += stacked.popup->height + 0.01f;
            ++i;
        }
        else
        {
            // `i` stays put, so the index that moves into this place is handled next.
            stack.erase(i);
        }
    }
}

void c_ui_help_popup_container::set_popup_open(mm_ui_context&, c_ui_help_popup* popup, bool open)
{
    if (popup == nullptr)
        return;
    const int32_t index = find_entry(popup);
    if (index < 0)
        return;
    if (!open)
    {
        // Only the flag changes here; the hint keeps its place in the stack while it rolls up.
        popup->open = 0;
        return;
    }
    if (popup->open != 0)
        return;
    // Closed and reopened before the stack dropped it: it is still stacked once.
    bool stacked = false;
    for (uint32_t i : stack)
        stacked = stacked || i == uint32_t(index);
    if (!popup->is_animating() && !stacked)
    {
        // A fresh blend makes the hint appear on top of the stack instead of sliding in from its
        // old place. The height is taken before the hint is stacked and opened, so its own height
        // does not count.
        entries.get(uint32_t(index)).position =
            c_math_blend_value<float>(get_stack_height(), 20.0f, blend_mode_out, blend_curve_sine);
        stack.push_back(uint32_t(index));
    }
    popup->open = 1;
}

int32_t c_ui_help_popup_container::find_entry(const c_ui_help_popup* popup) const
{
    for (uint32_t i = 0; i < entries.size(); ++i)
        if (entries.get(i).popup == popup)
            return int32_t(i);
    return -1;
}

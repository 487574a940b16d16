/*
 * Turns hover, capture, press and release events into a colour state, queued commands, sounds and
 * handler calls. State changes go through set_state, which has the derived class recolour its
 * parts. Between events, update advances the double-click count and shows or hides the tooltip.
 */
#include "engine/ui/widgets/buttons/c_ui_element_button_base.h"

#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/popups/c_ui_element_highlight_arrow.h"

c_ui_element_button_base::c_ui_element_button_base(float x_offset, float y_offset, float box_width,
                                                   float box_height, uint32_t anchor_kind,
                                                   uint32_t release_command_code)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      release_command(release_command_code)
{
}

void c_ui_element_button_base::set_state(mm_ui_context& ctx, uint32_t value)
{
    // Stored first, because the derived class reads the member when it picks the colours.
    state = value;
    update_state_colors(ctx);
}

void c_ui_element_button_base::update(mm_platform& platform, mm_ui_context& ctx)
{
    mm_ui_element_composite::update(platform, ctx);
    // The count stops at the limit, so it can't wrap round after a long idle time and pass for a
    // quick release. With a limit of 30, a release 29 steps after the last one still makes a
    // double click and one 30 steps after it does not.
    if (double_click_counter < double_click_steps)
        ++double_click_counter;
    if (tooltip == nullptr)
        return;
    // The two flags remember which call was made last, so show and hide run once per hover change
    // instead of at every step.
    if (is_hovered)
    {
        tooltip_hidden = 0;
        if (!tooltip_shown)
        {
            tooltip_shown = 1;
            tooltip->show();
        }
    }
    else
    {
        tooltip_shown = 0;
        if (!tooltip_hidden)
        {
            tooltip_hidden = 1;
            tooltip->hide(false);
        }
    }
}

void c_ui_element_button_base::on_hover_enter(mm_ui_context& ctx)
{
    // While the button is pressed, neither entering nor leaving changes the state, so dragging off
    // it and back keeps the pressed look and plays no hover sound.
    if (!enabled || is_pressed)
        return;
    if (handler != nullptr)
        handler->on_child_hover(ctx, this, this, 0);
    set_state(ctx, state_hovered);
    play_sound(hover_sound, ctx.audio_player);
}

void c_ui_element_button_base::on_hover_leave(mm_ui_context& ctx)
{
    if (enabled && !is_pressed)
        set_state(ctx, state_normal);
}

void c_ui_element_button_base::on_capture(mm_ui_context& ctx)
{
    // ui_give_keyboard also leads here, so a button given the keyboard looks hovered even with no
    // pointer over it.
    if (enabled)
        set_state(ctx, state_hovered);
}

void c_ui_element_button_base::on_capture_lost(mm_ui_context& ctx, mm_ui_command_queue&)
{
    set_state(ctx, state_normal);
}

void c_ui_element_button_base::on_press(mm_ui_context& ctx, float, float, mm_ui_command_queue& queue)
{
    if (!enabled)
        return;
    set_state(ctx, state_pressed);
    // With a press command the handler hears of a click here, and again in on_release if the
    // button is still hovered.
    if (press_command != 0 && is_hovered)
    {
        if (handler != nullptr)
            handler->on_child_click(ctx, this, 0);
        queue.push_back(press_command);
    }
    play_sound(press_sound, ctx.audio_player);
}

void c_ui_element_button_base::on_release(mm_ui_context& ctx, float, float, mm_ui_command_queue& queue)
{
    if (!enabled)
        return;
    // Counting to the limit again keeps a third quick release from counting as well.
    if (double_click_command != 0 && is_hovered && double_click_counter < double_click_steps)
    {
        // The code below still runs, so a double click queues this command first and then the
        // release command, if there is one.
        queue.push_back(double_click_command);
        double_click_counter = double_click_steps;
    }
    else
    {
        double_click_counter = 0;
    }
    // A release away from the button cancels the click.
    if (!is_hovered)
    {
        set_state(ctx, state_normal);
        return;
    }
    set_state(ctx, state_hovered);
    if (handler != nullptr)
        handler->on_child_click(ctx, this, 0);
    // The handler has heard of the click by now; with neither a command nor a callback, the
    // release sound is left out.
    if (release_command == 0 && click_callback == nullptr)
        return;
    if (release_command != 0)
        queue.push_back(release_command);
    play_sound(release_sound, ctx.audio_player);
    if (click_callback != nullptr)
        click_callback(ctx, user_data);
}

void c_ui_element_button_base::set_enabled(mm_ui_context& ctx, bool value)
{
    if (bool(enabled) == value)
        return;
    if (ctx.captured == this)
        set_state(ctx, state_normal);
    enabled = value ? 1 : 0;
    // The alpha value stays the same, but the dimming a derived class works out from it depends on
    // enabled and has to be applied again.
    set_alpha(ctx, alpha);
}

void c_ui_element_button_base::set_tooltip(mm_ui_context& ctx, c_ui_element_capsule_tooltip* new_tooltip)
{
    if (tooltip != nullptr)
        remove_child(ctx, tooltip);
    tooltip = add_child(ctx, new_tooltip);
    if (tooltip != nullptr)
        tooltip->set_visible(false);
}

void c_ui_element_button_base::show_highlight_arrow(mm_ui_context& ctx, uint32_t side)
{
    if (highlight_arrow == nullptr)
    {
        // First in the list, so the button's own parts draw over it.
        highlight_arrow = new c_ui_element_highlight_arrow(0.0f, 0.0f);
        *children.emplace_front() = highlight_arrow;
        // The arrow was put into the list directly, so its init, parent and handler are set here
        // by hand.
        highlight_arrow->init(ctx);
        highlight_arrow->parent = this;
        highlight_arrow->set_handler(this);
    }
    // The arrow lies on the button's side, pointing back at it.
    static constexpr uint32_t arrow_sides[4] = {1, 0, 3, 2};
    // Values above 3 count as the right side. For side 0 (above) the arrow is placed with side 1,
    // for side 2 (left) with side 3.
    const uint32_t button_side = side < 3 ? side : 3;
    const mm_vec2 point = highlight_arrow_point(button_side);
    highlight_arrow->place(point.x, point.y, arrow_sides[button_side]);
}

void c_ui_element_button_base::hide_highlight_arrow()
{
    if (highlight_arrow != nullptr)
        highlight_arrow->set_visible(false);
}

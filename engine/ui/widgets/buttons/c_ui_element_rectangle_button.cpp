/*
 * Draws a button as one flat background child and colours that child from the button's state and
 * alpha. The constructor only records size, colours and shape; init builds one of the two
 * backgrounds, and the other pointer stays null, which is why later code tests both. State and
 * alpha meet in update_state_colors, which set_alpha calls once the new alpha is stored.
 */
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"

#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"

c_ui_element_rectangle_button::c_ui_element_rectangle_button(float x_offset, float y_offset, float box_width,
                                                             float box_height, uint32_t anchor_kind,
                                                             uint32_t release_command_code, mm_color8 normal,
                                                             mm_color8 hovered, mm_color8 pressed, bool is_rounded)
    : c_ui_element_button_base(x_offset, y_offset, box_width, box_height, anchor_kind, release_command_code),
      colors{normal, hovered, pressed}, rounded(is_rounded ? 1 : 0)
{
}

void c_ui_element_rectangle_button::init(mm_ui_context& ctx)
{
    if (rounded)
        rounded_background = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, width, height, 0,
                                                                               colors[0], mm_string("main_ui_circle")));
    else
        background = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, width, height, 0, colors[0]));
}

// Here y runs from 0 to height across the box, whereas highlight_arrow_point runs from 0 to
// -height. A point exactly on an edge is a miss.
mm_ui_element* c_ui_element_rectangle_button::hit_test(float x_at, float y_at)
{
    return 0.0f < x_at && x_at < width && 0.0f < y_at && y_at < height ? this : nullptr;
}

bool c_ui_element_rectangle_button::is_navigation_box()
{
    return enabled && visible && navigable;
}

bool c_ui_element_rectangle_button::is_navigation_target()
{
    return enabled && visible && navigable;
}

void c_ui_element_rectangle_button::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Returning here leaves the stored alpha, the tooltip's alpha and the background's colour at
    // their last values.
    if (value == 0)
    {
        set_visible(false);
        return;
    }
    set_visible(true);
    alpha = value;
    if (tooltip != nullptr)
        tooltip->set_alpha(ctx, value);
    update_state_colors(ctx);
}

// Before init there is no background to resize; the stored size is then the one init builds it
// with.
void c_ui_element_rectangle_button::set_size(mm_ui_context& ctx, float new_width, float new_height)
{
    width = new_width;
    height = new_height;
    if (background != nullptr)
        background->set_size(ctx, new_width, new_height);
    if (rounded_background != nullptr)
        rounded_background->set_size(ctx, new_width, new_height);
}

void c_ui_element_rectangle_button::update_state_colors(mm_ui_context& ctx)
{
    // A state without a colour of its own falls back to the normal one: state 3 reads colors[0]
    // instead of running past the array.
    mm_color8 c = colors[state < 3 ? state : 0];
    c.a = ui_alpha_multiply(alpha, c.a);
    if (background != nullptr && math_color8_to_u32(background->color) != math_color8_to_u32(c))
        background->color = c;
    if (rounded_background != nullptr)
        rounded_background->set_color(ctx, c);
}

// Side 0 is the middle of the top edge, 1 of the bottom, 2 of the left; any other value gives the
// right.
mm_vec2 c_ui_element_rectangle_button::highlight_arrow_point(uint32_t side) const
{
    switch (side)
    {
    case 0:
        return {width * 0.5f, 0.0f};
    case 1:
        return {width * 0.5f, -height};
    case 2:
        return {0.0f, -height * 0.5f};
    default:
        return {width, -height * 0.5f};
    }
}

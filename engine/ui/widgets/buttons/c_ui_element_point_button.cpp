/*
 * Builds a round button from a disc, an icon and a ring and colours them for the state. A state
 * change runs through update_state_colors into set_alpha, which dims the parts and also decides
 * whether the button is visible. The parts are null until init has made them, so the methods that
 * touch them test for that.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"

#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"

namespace
{

// The share of the alpha a disabled button keeps, out of 255.
constexpr uint8_t disabled_level = 80;

} // namespace

c_ui_element_point_button::c_ui_element_point_button(float x_offset, float y_offset, uint32_t anchor_kind,
                                                     float diameter, uint32_t release_command_code,
                                                     const mm_string& sprite)
    : c_ui_element_button_base(x_offset, y_offset, diameter, diameter, anchor_kind, release_command_code),
      sprite_name(sprite)
{
}

void c_ui_element_point_button::init(mm_ui_context& ctx)
{
    const float w = width;
    // The colours given to the three parts here last until the first update_state_colors replaces
    // them.
    background = add_child(ctx, new c_ui_element_circle(0.0f, 0.0f, w, 0, mm_color8{64, 145, 180, 255},
                                                        c_ui_element_circle::style_disc,
                                                        c_ui_element_circle::portion_whole));
    icon = add_child(ctx, new c_ui_element_icon(0.0f, 0.0f, w, 0, sprite_name, mm_color8{230, 230, 230, 255},
                                                mm_color8{}, c_ui_element_circle::style_none));
    outline = add_child(ctx, new c_ui_element_circle(0.0f, 0.0f, w, 0, mm_color8{}, c_ui_element_circle::style_ring,
                                                     c_ui_element_circle::portion_whole));
}

mm_ui_element* c_ui_element_point_button::hit_test(float x_at, float y_at)
{
    // The point is measured from a corner of the box, so half the size is taken off to get the
    // distance from the centre. With a width of 0.14 and a hit_scale of 1 the radius is 0.07: an
    // offset of (0.05, 0.04) hits, as 0.0041 < 0.0049, while a point exactly on the rim misses.
    const float dx = x_at - width * 0.5f;
    const float dy = y_at - height * 0.5f;
    const float r = hit_scale * width * 0.5f;
    return dx * dx + dy * dy < r * r ? this : nullptr;
}

bool c_ui_element_point_button::is_navigation_box()
{
    return enabled && visible && navigable;
}

bool c_ui_element_point_button::is_navigation_target()
{
    return enabled && visible && navigable;
}

void c_ui_element_point_button::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    alpha = value;
    const uint8_t dimmed = ui_alpha_multiply(enabled ? 255 : disabled_level, value);
    if (background != nullptr)
        background->set_alpha(ctx, dimmed);
    if (icon != nullptr)
        icon->set_alpha(ctx, dimmed);
    if (outline != nullptr)
        outline->set_alpha(ctx, dimmed);
    // The tooltip gets the undimmed value, so it stays readable on a disabled button.
    if (tooltip != nullptr)
        tooltip->set_alpha(ctx, value);
    if (value != 0)
    {
        // Visibility follows the alpha: as state changes end up here too, they undo an earlier
        // set_visible(false) unless the alpha is 0.
        set_visible(true);
        return;
    }
    set_visible(false);
    // Left set, the flag would make update treat the invisible button as hovered and show its
    // tooltip.
    is_hovered = 0;
    if (tooltip != nullptr && tooltip->shown)
        tooltip->hide(true);
}

void c_ui_element_point_button::update_state_colors(mm_ui_context& ctx)
{
    // An unknown state takes the normal colours, which keeps the index within 0 to 2.
    const uint32_t s = state < 3 ? state : 0;
    if (background != nullptr)
        background->color = background_colors[s];
    if (outline != nullptr)
        outline->color = outline_colors[s];
    if (icon != nullptr)
        icon->set_colors(ctx, icon_colors[s], mm_color8{});
    // The colours written above take no account of the button's alpha or its dimming, so both are
    // applied again.
    set_alpha(ctx, alpha);
}

void c_ui_element_point_button::set_icon(mm_ui_context& ctx, const mm_string& sprite)
{
    if (icon != nullptr)
        icon->set_sprite(ctx, sprite);
}

mm_vec2 c_ui_element_point_button::highlight_arrow_point(uint32_t side) const
{
    // The four points lie 0.049 from (0.07, -0.07), the centre of a button 0.14 wide; they are
    // fixed and do not follow the width.
    switch (side)
    {
    case 0:
        return {0.07f, -0.021f};
    case 1:
        return {0.07f, -0.119f};
    case 2:
        return {0.021f, -0.07f};
    default:
        return {0.119f, -0.07f};
    }
}

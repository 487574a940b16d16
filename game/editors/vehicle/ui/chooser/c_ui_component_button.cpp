/*
 * Each cell of the chooser's grid is a clickable rectangle, a picture or icon and a highlight,
 * stacked in one square. Creation builds the layers and then fills them from the entry; each
 * update keeps picture, highlight and position current, and a fade reaches the layers together.
 * The container sets the target position and the search match, and the cell glides to that target
 * by itself.
 */
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"

#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_highlight.h"

using button_t = c_ui_component_chooser::chooser_panel::component_button_container::component_button;

namespace
{

constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t anchor_centre = 4;
constexpr float follow = 0.2f;
constexpr float tooltip_width = 0.42f;

} // namespace

// The entry is kept by pointer and read without a null check, so it must exist for as long as the
// button does.
button_t::component_button(float x_offset, float y_offset, float cell, entry* e)
    : c_ui_element_composite_ext(x_offset, y_offset, cell, cell, anchor_top_left, mm_color8{}), shown_entry(e)
{
}

void button_t::init(mm_ui_context& ctx)
{
    button = add_child(ctx, new c_ui_element_rectangle_button(
                                0.0f, 0.0f, width, height, anchor_top_left, command_choose_component, mm_color8{},
                                math_color8_from_u32(0xFFB49140u), math_color8_from_u32(0xFF5678C0u), false));
    button->press_command = command_set_drag_state_2;
    button->double_click_command = command_assign_to_hotbar;
    button->navigable = 0;
    image = add_child(ctx, new c_ui_element_image(0.0f, 0.0f, width, height, anchor_top_left,
                                                  math_color8_from_u32(0xFFFFFFFFu)));
    icon = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, width, anchor_centre, mm_string(),
                                                          math_color8_from_u32(0x64FFFFFFu)));
    highlight = add_child(ctx, new c_ui_component_highlight(width, height));
    // Comes last because it writes to the image, icon and button made above.
    rebuild_content(ctx);
}

void button_t::rebuild_content(mm_ui_context& ctx)
{
    component_chooser_entry_show_picture(ctx, *shown_entry, *image, *icon);
    tooltip = ui_make_tooltip(ctx, 0, width * 0.5f, 0.0f, tooltip_width, shown_entry->get_display_name());
    button->set_tooltip(ctx, tooltip);
}

void button_t::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    component_chooser_entry_follow_picture(ctx, *shown_entry, *image, *icon);
    // Covers a fifth of the remaining distance per update, whatever time has passed: from 1.0 away
    // it leaves 0.8, then 0.64.
    x += (target_x - x) * follow;
    y += (target_y - y) * follow;
    highlight->shown = shown_entry->selected;
    if (tooltip != nullptr)
        tooltip->set_color(ctx, math_color8_from_u32(0xFF5678C0u));
}

void button_t::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // An unmatched or unavailable cell gets zero whatever value is passed, so fading in the whole
    // grid does not reveal it.
    alpha = matched != 0 && shown_entry->is_available() ? value : 0;
    image->set_alpha(ctx, alpha);
    icon->set_alpha(ctx, alpha);
    highlight->set_alpha(ctx, alpha);
    button->set_alpha(ctx, alpha);
}

void button_t::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg)
{
    c_ui_element_composite_ext::on_child_click(ctx, sender, arg);
}

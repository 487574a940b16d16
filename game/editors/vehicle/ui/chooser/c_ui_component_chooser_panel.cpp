/*
 * Builds the grid side of the chooser: a title, a shelf with three grouping buttons and a search
 * field, and the scroll container that holds the button grid. Input reaches the grid in two ways:
 * update polls the search field and on_child_click handles the grouping buttons. Both store the
 * new setting in the container first and then call its refresh, which reads it from there.
 * Grouping buttons, sprites, icon scales and texts share one index, which is also the value of
 * e_grouping, so their order must stay the same everywhere.
 */
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t anchor_middle_left = 3;
constexpr uint32_t text_title = 790;
// First of three consecutive texts: adding the button's index gives 791, 792 and 793.
constexpr uint32_t text_group_none = 791;
constexpr float margin = 0.05f;
constexpr float title_height = 0.075f;
constexpr float separator_height = 0.0025f;
constexpr float shelf_height = 0.14f;
constexpr float group_button_side = 0.14f;
constexpr float search_height = 0.075f;
constexpr uint32_t accent = 0xFF5678C0u;
constexpr uint32_t separator_color = 0x32FFFFFFu;
constexpr uint32_t panel_color = 0xEB141616u;

// How much larger than its button each grouping's pictogram is drawn: the category and
// A-to-Z pictures fill less of their cell than the plain one.
constexpr float icon_scales[3] = {1.0f, 1.2f, 1.5f};
const char* const group_sprites[3] = {"group_none", "group_category", "group_atoz"};

} // namespace

c_ui_component_chooser::chooser_panel::chooser_panel()
    : c_ui_element_composite_ext(0.0f, 0.0f, panel_width, panel_height, anchor_top_left, mm_color8{})
{
}

void c_ui_component_chooser::chooser_panel::init(mm_ui_context& ctx)
{
    // With both margins taken off, 1.6995 leaves 1.5995 for the title, separators, shelf and
    // scroll container.
    const float inner = width - 2.0f * margin;
    background = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, width, height, anchor_top_left,
                                                                   math_color8_from_u32(panel_color),
                                                                   mm_string("main_ui_circle")));
    title = add_child(ctx, new c_ui_element_text(margin, -margin, inner, title_height, anchor_top_left,
                                                 localisation_get_text(text_title), anchor_middle_left,
                                                 math_color8_from_u32(accent), 0.0005f, 0.8f, false));
    // Everything below hangs on this value: with the title 0.075 high it is -0.1375, the shelf
    // starts at -0.15, the second separator at -0.3025 and the scroll container at -0.34.
    const float first_separator_y = -margin - title->height - 0.0125f;
    separators[0] = add_child(ctx, new c_ui_element_rectangle(margin, first_separator_y, inner, separator_height,
                                                              anchor_top_left, math_color8_from_u32(separator_color)));
    shelf = add_child(ctx, new c_ui_element_tool_shelf(margin, first_separator_y - 0.0125f, shelf_height,
                                                       anchor_top_left));
    for (uint32_t i = 0; i < 3; ++i)
    {
        c_ui_element_point_button* button = ui_make_icon_button_with_tooltip(
            ctx, anchor_middle_left, 0.0f, 0.0f, mm_string(group_sprites[i]),
            localisation_get_text(text_group_none + i), 1, 0, 0.42f, group_button_side);
        ui_row_append_element(*shelf, 0.0f, ctx, button, 0.0f);
        // The panel hears the group buttons itself, to tell them apart.
        button->set_handler(this);
        if (button->icon != nullptr && icon_scales[i] != 1.0f)
        {
            // The enlarged icon is moved left and up by half its growth, so it stays centred on
            // the button. For scale 1.5 the side is 0.21 and the shift 0.035; for 1.2 they are
            // 0.168 and 0.014.
            const float side = group_button_side * icon_scales[i];
            const float shift = (side - group_button_side) * 0.5f;
            button->icon->x = -shift;
            button->icon->y = shift;
            button->icon->width = side;
            button->icon->height = side;
        }
        group_buttons[i] = button;
    }
    shelf->add_separator(ctx, 0.05f);
    // The field takes the width the shelf has left, so the group buttons and the separator must be
    // appended before it.
    search = ui_row_append_element(*shelf, 0.0f, ctx,
                                   new c_ui_element_editbox(0.0f, 0.0f, inner - shelf->running_width, search_height,
                                                            anchor_middle_left, mm_string(), 0),
                                   0.0f);
    const float second_separator_y = shelf->y - shelf_height - 0.0125f;
    separators[1] = add_child(ctx, new c_ui_element_rectangle(margin, second_separator_y, inner, separator_height,
                                                              anchor_top_left, math_color8_from_u32(separator_color)));
    const float scroll_y = second_separator_y - 0.0375f;
    // The height runs from scroll_y to one margin above the lower edge: 1.4 - 0.34 - 0.05 = 1.01.
    scroll = add_child(ctx, new c_ui_element_scroll_container(margin, scroll_y, inner, height + scroll_y - margin,
                                                              anchor_top_left, 0.1f));
    // The container gets this panel as its owner and is one margin narrower than the scroll
    // container, 1.5495 against 1.5995.
    container = scroll->add_item(ctx, new component_button_container(width - 3.0f * margin, this));
    hand_on_content_height(ctx);
}

void c_ui_component_chooser::chooser_panel::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    // Compared in its reduced form, so typing a character that the search ignores does not lay the
    // grid out again.
    const mm_string typed = component_chooser_search_text(search->get_text());
    if (typed.not_equals(container->search_text))
    {
        container->search_text = typed;
        // No sort, because a search changes which buttons match and not their order; without the
        // jump they glide to their new cells.
        container->refresh(ctx, false, false);
    }
}

void c_ui_component_chooser::chooser_panel::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    background->set_alpha(ctx, value);
    title->set_alpha(ctx, value);
    for (c_ui_element_rectangle* separator : separators)
        separator->set_alpha(ctx, value);
    shelf->set_alpha(ctx, value);
    for (c_ui_element_point_button* button : group_buttons)
        button->set_alpha(ctx, value);
    search->set_alpha(ctx, value);
    scroll->set_alpha(ctx, value);
}

// A click on a grouping button ends here. Any other click goes on to the base class, which is how
// a click on a grid button can reach the chooser with this panel as sender.
void c_ui_component_chooser::chooser_panel::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender,
                                                           uint32_t arg)
{
    for (uint32_t i = 0; i < 3; ++i)
    {
        if (sender != group_buttons[i])
            continue;
        // Clicking the active grouping again skips the sort and the layout.
        if (container->grouping != e_grouping(i))
        {
            container->grouping = e_grouping(i);
            // Sorts this time, since each grouping has its own order.
            container->refresh(ctx, false, true);
        }
        return;
    }
    c_ui_element_composite_ext::on_child_click(ctx, sender, arg);
}

// Lays out only on a change, which an exact comparison is enough to detect because the last height
// is a plain copy. That copy starts at 0, so a grid that is still empty with height 0 causes no
// layout.
void c_ui_component_chooser::chooser_panel::hand_on_content_height(mm_ui_context& ctx)
{
    if (container->height == last_content_height)
        return;
    last_content_height = container->height;
    scroll->layout(ctx);
}

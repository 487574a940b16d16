/*
 * Builds a row of clipped tabs on an underline and keeps one of them selected. A click on a tab
 * reaches the group through on_child_click, while the gamepad's tab actions go through
 * click_neighbour, which marks the new tab itself and then plays a press and release on its
 * button. Both paths only write the selected flags; update turns those flags into heights, and the
 * changed clip box then shows or hides the bar at the tab's foot. The group must be initialised
 * before tabs are added.
 */
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"

#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

namespace
{

constexpr mm_color8 light{230, 230, 230, 255};
constexpr mm_color8 blue{64, 145, 180, 255};
constexpr mm_color8 accent{192, 120, 86, 255};
// The gap kept after each tab in the row.
constexpr float tab_gap = 0.025f;
// Fixed for every tab, whatever the length of its caption; the group's own width is not consulted.
constexpr float tab_width = 0.35f;

bool same_color(const mm_color8& a, const mm_color8& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

c_ui_element_tab_button_group::button::button(float box_width, float box_height, const mm_string& caption,
                                              uint32_t command)
    : c_ui_element_clip_container(0.0f, 0.0f, box_width, box_height, 6, mm_color8{}), label(caption),
      release_command(command)
{
}

// The parts are laid out once for the full tab height. The button reaches 0.14 below the box and
// the outline is twice as high as the box, so their lower rounded corners fall outside the clip.
void c_ui_element_tab_button_group::button::init(mm_ui_context& ctx)
{
    const float w = width;
    const float h = height;
    button_element = add_child(ctx, new c_ui_element_rectangle_button(0.0f, 0.0f, w, h + 0.14f, 0, release_command,
                                                                      blue, blue, accent, true));
    label_text = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, w, h, 0, label, 4, light, 0.0005f, 0.8f, false));
    outline = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, w, 2.0f * h, 0, accent,
                                                                mm_string("main_ui_circle_outline")));
    // The bar hangs from the top at a fixed depth, so the tab's height decides whether it shows.
    // With a full height of 0.1 its offset is -0.095; an unselected tab settles at a height of
    // 0.08, which ends above the bar and clips it away.
    indicator = add_child(ctx, new c_ui_element_capsule(0.0f, 0.005f - h, 0.95f * w, 0.01f, 1, accent,
                                                        mm_string("main_ui_circle")));
}

void c_ui_element_tab_button_group::button::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_clip_container::update(platform, ctx);
    if (label_text == nullptr)
        return;
    // Pressed wins over hovered, as a pressed button is usually hovered too. The pressed caption
    // turns blue because the background behind it takes the accent colour.
    const mm_color8 wanted = button_element->is_pressed ? blue : button_element->is_hovered ? accent : light;
    if (!same_color(label_text->color, wanted))
    {
        label_text->color = wanted;
        label_text->update_color(ctx);
    }
}

void c_ui_element_tab_button_group::button::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (button_element == nullptr)
        return;
    button_element->set_alpha(ctx, value);
    label_text->set_alpha(ctx, value);
    // Hover is read at the moment of this call, so a change of hover reaches the outline with the
    // next set_alpha, not through update.
    outline->set_alpha(ctx, button_element->is_hovered ? value : 0);
    indicator->set_alpha(ctx, value);
}

c_ui_element_tab_button_group::c_ui_element_tab_button_group(float x_offset, float y_offset, float box_width,
                                                             float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

void c_ui_element_tab_button_group::init(mm_ui_context& ctx)
{
    underline = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, width, 0.0025f, 6, mm_color8{255, 255, 255, 50}));
    underline->set_alpha(ctx, 255);
    // Bottom-left, so that the tabs stand on the underline and the selected one rises.
    shelf = add_child(ctx, new c_ui_element_tool_shelf(0.0f, 0.0f, height, 6));
}

// Returns null before init, as there is no shelf yet to hold the tab. The returned pointer is not
// the caller's to delete.
c_ui_element_tab_button_group::button* c_ui_element_tab_button_group::add_tab(mm_ui_context& ctx,
                                                                               const mm_string& label,
                                                                               uint32_t release_command)
{
    if (shelf == nullptr)
        return nullptr;
    button* tab = ui_row_append_element(*shelf, 0.0f, ctx, new button(tab_width, height, label, release_command),
                                        tab_gap);
    if (tab == nullptr)
        return nullptr;
    // The shelf would name itself as the sender; the group must learn which tab was clicked.
    tab->set_handler(this);
    // This has to be read before the push below, while the queue is still empty for the first tab.
    // The flag is set without a click, so no command is pushed for the initial selection.
    tab->selected = tabs.empty() ? 1 : 0;
    tabs.push_back(tab);
    return tab;
}

void c_ui_element_tab_button_group::update(mm_platform& platform, mm_ui_context& ctx)
{
    // Each step covers a fifth of the remaining distance, so the speed follows the update rate.
    // For a group 0.1 high, an unselected tab starts at 0.1 and goes to 0.096, then 0.0928,
    // towards 0.08. Only the height field is written, so the parts keep the size init gave them.
    for (button* tab : tabs)
    {
        const float target = tab->selected ? height : height - 0.02f;
        tab->height = tab->height + (target - tab->height) * 0.2f;
    }
    c_ui_element_composite_ext::update(platform, ctx);
}

bool c_ui_element_tab_button_group::is_tab_receiver()
{
    return visible != 0;
}

bool c_ui_element_tab_button_group::on_tab_left(mm_ui_context& ctx, mm_ui_command_queue& commands)
{
    return click_neighbour(ctx, commands, -1);
}

bool c_ui_element_tab_button_group::on_tab_right(mm_ui_context& ctx, mm_ui_command_queue& commands)
{
    return click_neighbour(ctx, commands, 1);
}

// Returns false, with nothing changed, when no tab is selected; that also covers an empty row and
// keeps the modulo below from dividing by zero. With a single tab, the neighbour is that same tab
// and it is clicked again.
bool c_ui_element_tab_button_group::click_neighbour(mm_ui_context& ctx, mm_ui_command_queue& commands, int32_t step)
{
    const int32_t n = int32_t(tabs.size());
    int32_t current = -1;
    for (int32_t i = 0; i < n && current < 0; ++i)
        if (tabs.get(uint32_t(i))->selected)
            current = i;
    if (current < 0)
        return false;
    // Adding n keeps the sum from going negative for a step of -1. With three tabs, stepping left
    // from 0 gives (0 - 1 + 3) % 3 = 2, and right from 2 gives (2 + 1 + 3) % 3 = 0.
    const int32_t next = (current + step + n) % n;
    for (int32_t i = 0; i < n; ++i)
        tabs.get(uint32_t(i))->selected = i == next ? 1 : 0;

    c_ui_element_rectangle_button* target = tabs.get(uint32_t(next))->button_element;
    // Hover is moved by hand before the click: the old element is told and its flag cleared, then
    // the context's pointer and the target's flag are set together so that they agree.
    if (ctx.hovered != nullptr)
    {
        ctx.hovered->on_hover_leave(ctx);
        ctx.hovered->is_hovered = 0;
    }
    ctx.hovered = target;
    target->on_hover_enter(ctx);
    target->is_hovered = 1;
    // The same press and release as a mouse click, so the tab's command is pushed as usual.
    target->on_press(ctx, 0.0f, 0.0f, commands);
    target->on_release(ctx, 0.0f, 0.0f, commands);
    return true;
}

void c_ui_element_tab_button_group::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (underline != nullptr)
        underline->set_alpha(ctx, value);
    for (button* tab : tabs)
        tab->set_alpha(ctx, value);
    // This flag also decides is_tab_receiver, so a group faded to 0 stops taking the tab actions.
    visible = value != 0;
}

// The sender is compared by address with the tabs, so one tab stays selected as long as the sender
// is one of them. Assigning both 1 and 0 in the same pass clears the previous selection.
void c_ui_element_tab_button_group::on_child_click(mm_ui_context&, c_ui_element_composite_ext* sender, uint32_t)
{
    for (button* tab : tabs)
        tab->selected = tab == sender ? 1 : 0;
}

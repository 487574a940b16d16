/*
 * Runs a two-sided research screen: a sorted grid of node buttons in a scroll container on the
 * left, the selected node and the running research on the right. init has to come first, since
 * populate does nothing without the grid. populate makes buttons for the nodes that are not hidden
 * and sorts them; a click comes back through the shared click record and sets selected_node.
 * update then combines that selection with active_research and research_points to set the begin
 * button, the remaining time, the progress bar and the colour of the cost line.
 */
#include "game/ui/map/c_ui_map_research_view.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_percent_bar.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/data/research_progress.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/map/c_ui_map_research_view_button.h"
#include "game/ui/map/c_ui_map_research_view_panels.h"
#include "game/ui/map/map_panel_style.h"
#include "game/vehicle/definitions/research/research_tree_node.h"
#include "game/world/environment/clock/format_duration_dhms.h"

#include <algorithm>

using namespace map_panel_style;

namespace
{

constexpr float left_width = 1.04f;
constexpr float right_left = 1.44f;
constexpr mm_color8 separator_color{42, 41, 39, 255};
constexpr mm_color8 cost_too_high{220, 0, 0, 255};

c_ui_element_text* make_title(float x, float title_width, const mm_string& text)
{
    return new c_ui_element_text(x, 0.0f, title_width, 0.14f, 0, text, 6, light_text, 0.0006f, 0.9f, false);
}

// The cost line's text and icon in one colour, each written only on a change.
void color_cost_line(mm_ui_context& ctx, c_ui_element_text_icon& line, mm_color8 color)
{
    if (line.label != nullptr && !same_color(line.label->color, color))
    {
        // The colour goes straight into the label's field, so update_color has to follow to pass
        // the change on.
        line.label->color = color;
        line.label->update_color(ctx);
    }
    if (line.icon != nullptr && !same_color(line.icon->color, color))
        line.icon->set_colors(ctx, color, line.icon->background_color);
    line.accent_color = color;
}

} // namespace

c_ui_map_research_view::c_ui_map_research_view(float x_offset, float y_offset, float box_width, float box_height,
                                               uint32_t anchor_kind)
{
    x = x_offset;
    y = y_offset;
    width = box_width;
    height = box_height;
    anchor = anchor_kind;
    // The record carries this view as click_user, because the callback has no other way to reach
    // it. It is filled in here so that it is ready when init hands it to the panels and populate
    // to the buttons.
    click.click_callback = &c_ui_map_research_view::on_research_button_click;
    click.click_user = this;
}

void c_ui_map_research_view::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = {0.0f, -0.14f};
    set_shown(false, true);
    // The 0.4 repeats the gap between left_width and right_left (1.44 - 1.04), so the three values
    // have to change together. A view 2.6 wide leaves 1.16 for the right side.
    const float right_width = width - left_width - 0.4f;
    active_panel = add_child(ctx, new active_research_panel(right_left, 0.11625f, right_width, 0.14f, 0, &click));
    research_title = add_child(ctx, make_title(0.0f, left_width, localisation_get_text(1178)));
    left_separator =
        add_child(ctx, new c_ui_element_rectangle(0.0f, -0.16375f, left_width, 0.0025f, 0, separator_color));
    node_title = add_child(ctx, make_title(right_left, right_width, mm_string()));
    right_separator =
        add_child(ctx, new c_ui_element_rectangle(right_left, -0.16375f, right_width, 0.0025f, 0, separator_color));
    tree_scroll = add_child(ctx, new c_ui_element_scroll_container(0.0f, -0.19f, left_width, height - 0.19f, 0, 0.05f));
    // The grid is an item of the scroll container and not a direct child, which is why apply_alpha
    // lists tree_scroll and not the grid.
    button_grid = tree_scroll->add_item(ctx, new research_button_container(0.0f, 0.0f, tree_scroll->width - 0.04f, 0));
    information = add_child(ctx, new research_information(right_left, -0.19f, right_width, height - 0.19f, 0, &click));
}

void c_ui_map_research_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    c_ui_element_composite_ext* parts[] = {left_separator, right_separator, research_title, tree_scroll,
                                           active_panel,   node_title,      information};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
}

// Adds to the buttons already in the grid, so a second call with the same nodes would give them
// second buttons. The nodes stay in the caller's queue while the buttons, and later selected_node,
// point at them, so they have to outlive their use here.
void c_ui_map_research_view::populate(mm_ui_context& ctx, mm_queue_owned<research_tree_node>& nodes)
{
    if (button_grid == nullptr)
        return;
    for (research_tree_node* node : nodes)
    {
        if (node == nullptr || node->hidden != 0)
            continue;
        auto* button = button_grid->add_child(ctx, new research_button(0.0f, 0.0f, 0, click));
        button->easing = true;
        button_grid->buttons.push_back(button);
        button->set_node(ctx, node);
    }
    // Has to precede the loop below, which copies each button's target place into its current one.
    sort_and_layout(ctx);
    // The first showing starts from the final places.
    for (research_button* button : button_grid->buttons)
    {
        button->x = button->target_x;
        button->y = button->target_y;
    }
}

void c_ui_map_research_view::sort_and_layout(mm_ui_context& ctx)
{
    if (button_grid == nullptr)
        return;
    // A bubble sort: equal nodes keep their order.
    mm_queue<research_button*>& buttons = button_grid->buttons;
    // Passes repeat until one swaps nothing. C, A, B becomes A, B, C in the first pass; the second
    // finds nothing to swap and ends the loop.
    for (bool swapped = true; swapped;)
    {
        swapped = false;
        // Adding 1 to i, and not taking 1 from the size, keeps an empty grid from wrapping round
        // to a huge unsigned limit.
        for (uint32_t i = 0; i + 1 < buttons.size(); ++i)
        {
            const research_tree_node* first = buttons.get(i)->node;
            const research_tree_node* second = buttons.get(i + 1)->node;
            // Only a result of 1 swaps, so ties cannot swap back and forth for ever. A button
            // without a node is never swapped, and no other button moves past it.
            if (first != nullptr && second != nullptr && research_tree_node_compare(*first, *second) == 1)
            {
                buttons.swap_elements(i, i + 1);
                swapped = true;
            }
        }
    }
    // The grid is laid out before the scroll container that holds it, so the container works from
    // the new arrangement.
    button_grid->layout(ctx);
    information->refresh(ctx);
    tree_scroll->layout(ctx);
}

void c_ui_map_research_view::on_research_button_click(mm_ui_context& ctx, const click_record& record)
{
    auto* view = static_cast<c_ui_map_research_view*>(record.click_user);
    // A click on the node already selected ends here, so its title and details are not refreshed
    // again.
    if (view == nullptr || record.click_node == nullptr || record.click_node == view->selected_node)
        return;
    view->selected_node = record.click_node;
    const mm_string& name = record.click_node->display_text;
    if (view->node_title->text.not_equals(name))
    {
        view->node_title->text = name;
        view->node_title->refresh_text(ctx);
    }
    // The panel keeps its own node pointer, which update compares with selected_node before it
    // touches the cost line.
    if (view->information->node != record.click_node)
    {
        view->information->node = record.click_node;
        view->information->refresh(ctx);
    }
}

void c_ui_map_research_view::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    if (active_panel == nullptr)
        return;
    c_ui_element_text& time_text = *active_panel->time_text;
    c_ui_element_percent_bar& bar = *active_panel->progress_bar;
    c_ui_element_point_button& begin = *active_panel->begin_button;
    if (active_research != nullptr && active_research->node != nullptr)
    {
        // While a research runs, the begin button is off whatever node is selected.
        begin.set_enabled(ctx, false);
        const uint32_t time = active_research->node->duration;
        // Ticks beyond the duration are cut off, or the unsigned subtraction below would wrap.
        // Duration 100 with 130 ticks gives 0 remaining and a full bar; duration 200 with 50 ticks
        // gives 150 remaining and a fraction of 0.25.
        const uint32_t done = std::min(active_research->ticks, time);
        const mm_string remaining = format_duration_dhms(int32_t(time - done));
        if (time_text.text.not_equals(remaining))
        {
            time_text.text = remaining;
            time_text.refresh_text(ctx);
        }
        // A research of no time has no share done.
        bar.fraction = time != 0 ? std::clamp(float(done) / float(time), 0.0f, 1.0f) : 0.0f;
    }
    else
    {
        // With nothing running the time is cleared; the test limits the refresh to the first
        // update that finds text there.
        if (!time_text.text.empty())
        {
            time_text.text = mm_string();
            time_text.refresh_text(ctx);
        }
        const research_tree_node* node = selected_node;
        // The null test comes first because the other conditions read the node. Points equal to
        // the cost are enough: a cost of 40 passes with 40 points and fails with 39.
        begin.set_enabled(ctx, node != nullptr && node->state == research_state_available &&
                                   node->kind == research_node_kind_technology &&
                                   uint32_t(node->cost) <= research_points);
        bar.fraction = 0.0f;
    }
    // Done at each update, so the colour follows research_points while the same node stays
    // selected. The line turns red under the same cost comparison that disables the begin button,
    // and is touched only when the panel shows the selected node and has its details.
    const research_tree_node* shown = information->node;
    if (selected_node != nullptr && selected_node->kind == research_node_kind_technology && shown == selected_node &&
        information->details != nullptr)
        color_cost_line(ctx, *information->details->cost_line,
                        uint32_t(selected_node->cost) > research_points ? cost_too_high : green);
}

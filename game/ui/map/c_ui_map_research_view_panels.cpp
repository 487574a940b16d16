/*
 * Builds the parts of the research page that show the running research and describe the selected
 * node. The description is not updated in place: refresh empties its scroll list and fills it
 * again from the current node, adding the technology's or block's own details, the group of
 * unlocks and the path through the tree. Both panels hold a pointer to the view's click record,
 * and each node button copies its callback and user from there when it is made. Composite items
 * are added to their parent first and given their node or text afterwards, because init makes the
 * children which show it.
 */
#include "game/ui/map/c_ui_map_research_view_panels.h"

#include "engine/render/c_resource_handle.h"
#include "engine/render/c_resource_object.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container_horizontal.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_percent_bar.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/map/c_ui_map_research_view_button.h"
#include "game/ui/map/map_panel_style.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/research/research_tree_node.h"
#include "game/world/environment/clock/format_duration_dhms.h"

#include <algorithm>
#include <vector>

using namespace map_panel_style;

namespace
{

// Six buttons of 0.14 with no spacing make a row 0.84 wide.
constexpr uint32_t buttons_per_unlock_row = 6;
constexpr mm_color8 time_color{22, 22, 20, 235};

c_ui_element_heading* make_section_heading(float section_width, uint32_t text_id)
{
    return new c_ui_element_heading(section_width, localisation_get_text(text_id), 0.0005f, 0.05f);
}

} // namespace

// Only the pointer is kept, so the source record must outlive the panel and be filled in before
// init, which copies it into the node button.
c_ui_map_research_view::active_research_panel::active_research_panel(float x_offset, float y_offset, float box_width,
                                                                     float box_height, uint32_t anchor_kind,
                                                                     const click_record* source)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      click_source(source)
{
}

void c_ui_map_research_view::active_research_panel::init(mm_ui_context& ctx)
{
    node_button = add_child(ctx, new research_button(0.0f, 0.0f, 3, *click_source));
    // Starts as an empty, disabled button until a node is set.
    node_button->set_node(ctx, nullptr);
    // The bar gives up 0.28, twice the side of a node button: a panel 1.0 wide has a bar of 0.72.
    // The time text below gets the same offset, anchor and height, so the two share one place.
    progress_bar = add_child(ctx, new c_ui_element_percent_bar(0.0f, 0.0f, width - 0.28f, 0.075f, 4, grey, accent));
    progress_bar->fraction = 0.0f;
    time_text = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, 0.56f, 0.075f, 4, mm_string(), 4, time_color, 0.0005f,
                                                     0.8f, false));
    // No callback is attached here; a press is told apart by begin_research_command.
    begin_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 5, 0.0f, 0.0f, mm_string("research"),
                                                                   localisation_get_text(1807), 0, begin_research_command,
                                                                   0.42f, 0.14f));
}

void c_ui_map_research_view::active_research_panel::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    c_ui_element_composite_ext* parts[] = {begin_button, node_button, progress_bar, time_text};
    // The parts are null until init, and an alpha may arrive before that.
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
}

// The source record is read again whenever refresh makes buttons, so it must stay alive as long as
// this panel.
c_ui_map_research_view::research_information::research_information(float x_offset, float y_offset, float box_width,
                                                                   float box_height, uint32_t anchor_kind,
                                                                   const click_record* source)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      click_source(source)
{
}

void c_ui_map_research_view::research_information::init(mm_ui_context& ctx)
{
    scroll = add_child(ctx, new c_ui_element_scroll_container(0.0f, 0.0f, width, height, 0, 0.025f));
}

void c_ui_map_research_view::research_information::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (scroll != nullptr)
        scroll->set_alpha(ctx, value);
}

// Call it after each change of `node`. Items of the earlier content, node buttons included, must
// not be used once it has run.
void c_ui_map_research_view::research_information::refresh(mm_ui_context& ctx)
{
    if (scroll == nullptr)
        return;
    scroll->clear(ctx);
    // The details were an item of the list just cleared, so the pointer has to go with them.
    details = nullptr;
    if (node == nullptr)
        return;
    const float available = scroll->width - 0.04f;
    if (node->kind == research_node_kind_technology)
    {
        details = scroll->add_item(ctx, new research_details(0.0f, 0.0f, available - 0.28f, 0.14f, 1));
        details->cost_line->set_text(ctx, mm_string::construct_from_u64(uint32_t(node->cost)));
        details->time_line->set_text(ctx, format_duration_dhms(int32_t(node->duration)));
    }
    else if (node->kind == research_node_kind_component && node->definition != nullptr)
    {
        auto* picture = new c_ui_element_image(0.0f, 0.0f, 0.28f, 0.28f, 1, mm_color8{255, 255, 255, 255});
        // Without a render target of the expected type the picture keeps its place in the list but
        // gets no texture.
        if (const auto* target = dynamic_cast<const c_resource_object_target*>(node->definition->icon_target.object))
            picture->render_texture = target->target;
        scroll->add_item(ctx, picture);
        scroll->add_item(ctx, new c_ui_element_text(0.0f, 0.0f, available, 0.14f, 0,
                                                    node->definition->get_short_description(), 0, light_text, 0.0005f,
                                                    0.8f, true));
    }
    if (!node->children.empty())
    {
        scroll->add_item(ctx, make_section_heading(available, 1805));
        auto* group = scroll->add_item(ctx, new unlock_group(0.0f, 0.0f, 1, click_source));
        // Runs after add_item, since the group can only fill its rows once init has made them.
        group->set_node(ctx, node);
    }
    scroll->add_item(ctx, make_section_heading(available, 1806));

    // From the child of the tree's root down to the node.
    std::vector<research_tree_node*> path{node};
    // The walk stops below the root, which has depth -1, or at a node without a parent. For root,
    // A, B and a selected C the path is A, B, C; it holds at least the node itself.
    for (research_tree_node* up = node->parent; up != nullptr && up->depth != -1; up = up->parent)
        path.insert(path.begin(), up);

    auto* list = scroll->add_item(ctx, new c_ui_element_list_container(0.0f, 0.0f, available, 0, 0.0f));
    auto* row = list->add_element(ctx, new c_ui_element_list_container_horizontal(0.0f, 0.0f, 0.0f, 1, 0.0f));
    for (size_t i = 0; i < path.size(); ++i)
    {
        // 0.28 is room for an arrow and a button. With 0.96 available a row grows to 0.14, 0.42
        // and 0.70; a fourth node would reach 0.98, so it opens a new row.
        if (row->width + 0.28f >= available)
            row = list->add_element(ctx, new c_ui_element_list_container_horizontal(0.0f, 0.0f, 0.0f, 1, 0.0f));
        // An arrow stands before each node but the first, also at the start of a wrapped row, and
        // is green when the node it leads to is researched.
        if (i > 0)
        {
            const bool researched = path[i]->state == research_state_researched;
            row->add_element(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, 0.14f, 0, mm_string("arrow_right"),
                                                                  researched ? green : grey));
        }
        auto* button = row->add_element(ctx, new research_button(0.0f, 0.0f, 0, *click_source));
        button->set_node(ctx, path[i]);
    }
    list->layout(ctx);
    // Comes last because the unlock group and the path list took their final sizes only after they
    // were added.
    scroll->layout(ctx);
}

c_ui_map_research_view::research_information::research_details::research_details(float x_offset, float y_offset,
                                                                                  float box_width, float box_height,
                                                                                  uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

void c_ui_map_research_view::research_information::research_details::init(mm_ui_context& ctx)
{
    // Both lines start without text; refresh fills them in once the details are in the list.
    auto make_line = [&](const char* sprite, uint32_t line_anchor) {
        return add_child(ctx, new c_ui_element_text_icon(0.0f, 0.0f, 0.5f * width, height, line_anchor,
                                                         mm_string(sprite), mm_string(),
                                                         c_ui_element_circle::style_none, dark, light_text, 0.0005f,
                                                         0.8f, 3));
    };
    cost_line = make_line("research", 0);
    time_line = make_line("timer", 2);
}

void c_ui_map_research_view::research_information::research_details::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (cost_line != nullptr)
        cost_line->set_alpha(ctx, value);
    if (time_line != nullptr)
        time_line->set_alpha(ctx, value);
}

// The group has no size of its own until set_node measures the rows.
c_ui_map_research_view::research_information::unlock_group::unlock_group(float x_offset, float y_offset,
                                                                         uint32_t anchor_kind,
                                                                         const click_record* source)
    : c_ui_element_composite_ext(x_offset, y_offset, 0.0f, 0.0f, anchor_kind, mm_color8{}),
      click_source(source)
{
}

void c_ui_map_research_view::research_information::unlock_group::init(mm_ui_context& ctx)
{
    rows = add_child(ctx, new c_ui_element_list_container(0.0f, 0.0f, 0.14f, 4, spacing));
}

void c_ui_map_research_view::research_information::unlock_group::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (rows != nullptr)
        rows->set_alpha(ctx, value);
}

void c_ui_map_research_view::research_information::unlock_group::set_node(mm_ui_context& ctx,
                                                                          research_tree_node* value)
{
    if (rows == nullptr)
        return;
    rows->clear(ctx);
    if (value != nullptr)
    {
        c_ui_element_list_container_horizontal* row = nullptr;
        uint32_t in_row = 0;
        for (research_tree_node* child : value->children)
        {
            // Hidden children are skipped before counting, so they leave no gap in a row.
            if (child->hidden != 0)
                continue;
            // A row is opened only when a visible child needs one, so none stays empty. Eight
            // visible children give rows of six and two.
            if (row == nullptr || in_row == buttons_per_unlock_row)
            {
                row = rows->add_element(ctx, new c_ui_element_list_container_horizontal(0.0f, 0.0f, 0.0f, 1,
                                                                                         spacing));
                in_row = 0;
            }
            ++in_row;
            auto* button = new research_button(0.0f, 0.0f, 0, *click_source);
            // Every unlock is drawn as available, whatever its state.
            button->state_forced = true;
            button->forced_state = research_state_available;
            row->add_element(ctx, button);
            // Has to follow the forced state: set_node calls refresh, which would otherwise draw
            // the child's real state.
            button->set_node(ctx, child);
        }
    }
    // The list is made as wide as its widest row before its layout, and the group copies the size
    // afterwards. Without visible children the width set is 0.
    float widest = 0.0f;
    for (c_ui_element_composite_ext* item : rows->items)
        widest = std::max(widest, item->width);
    rows->width = widest;
    rows->layout(ctx);
    width = rows->width;
    height = rows->height;
}

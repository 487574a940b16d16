/*
 * Draws research nodes as square buttons and arranges them in a grid, with a heading wherever the
 * state changes from one button to the next. A button needs init before set_node, which stores the
 * node, picks its picture or icon and calls refresh for the look of its state. The container's
 * layout refreshes its buttons in list order and gives each a target place, towards which update
 * moves it while easing is on. A click runs from the inner button through on_click to the callback
 * copied from the source record, together with the node.
 */
#include "game/ui/map/c_ui_map_research_view_button.h"

#include "engine/render/c_resource_handle.h"
#include "engine/render/c_resource_object.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "game/ui/map/map_panel_style.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/research/research_tree_node.h"

#include <cmath>

using namespace map_panel_style;

namespace
{

constexpr mm_color8 face{42, 41, 39, 255};
constexpr mm_color8 hovered{64, 145, 180, 255};
constexpr mm_color8 pressed{192, 120, 86, 255};
constexpr mm_color8 researched_face{60, 244, 130, 64};
constexpr mm_color8 white{255, 255, 255, 255};
constexpr mm_color8 clear{0, 0, 0, 0};
constexpr mm_color8 locked_padlock{255, 255, 255, 100};
constexpr mm_color8 locked_picture{255, 255, 255, 64};

// How a button looks for one state.
struct state_look
{
    mm_color8 normal;
    // False does not disable anything: refresh only ever switches the button on, and otherwise
    // leaves it as set_node put it.
    bool enable;
    mm_color8 padlock;
    const char* padlock_sprite;
    mm_color8 image;
    mm_color8 icon;
};

// Any state other than available or researched falls to the locked look, unknown values included.
state_look look_for(int32_t state)
{
    switch (state)
    {
    case research_state_available:
        return {face, true, clear, "padlock", white, light_text};
    case research_state_researched:
        return {researched_face, true, clear, "action_cross", white, light_text};
    default:
        return {face, false, locked_padlock, "padlock", locked_picture, locked_picture};
    }
}

void set_color(mm_color8& field, mm_color8 value)
{
    if (!same_color(field, value))
        field = value;
}

} // namespace

// Callback and user are copied, so a later change to the source does not reach this button. The
// node is left null until set_node fills it in.
c_ui_map_research_view::research_button::research_button(float x_offset, float y_offset, uint32_t anchor_kind,
                                                         const click_record& source)
    : c_ui_element_composite_ext(x_offset, y_offset, size, size, anchor_kind, mm_color8{}),
      click{source.click_callback, source.click_user, nullptr}
{
}

void c_ui_map_research_view::research_button::init(mm_ui_context& ctx)
{
    click_button = add_child(ctx, new c_ui_element_rectangle_button(0.0f, 0.0f, width, height, 4, 0, face, face, face,
                                                                    false));
    click_button->click_callback = &research_button::on_click;
    click_button->user_data = this;
    image = add_child(ctx, new c_ui_element_image(0.0f, 0.0f, width, height, 4, white));
    research_icon = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, 0.6f * width, 4, mm_string("research"),
                                                                   light_text));
    padlock = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, 0.9f * width, 4, mm_string("padlock"), grey));
}

void c_ui_map_research_view::research_button::on_click(mm_ui_context& ctx, void* user)
{
    const auto* button = static_cast<research_button*>(user);
    // A copy: selecting may rebuild the panel that holds this button.
    const click_record record = button->click;
    if (record.click_callback != nullptr)
        record.click_callback(ctx, record);
}

void c_ui_map_research_view::research_button::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    if (!easing)
        return;
    // Each update covers a fifth of the distance left, so the steps shrink: towards a target of
    // 0.5, x goes from 0 to 0.1, then to 0.18. With easing off the targets are not applied here,
    // and x and y have to be set by the code that places the button.
    x += (target_x - x) * 0.2f;
    y += (target_y - y) * 0.2f;
}

void c_ui_map_research_view::research_button::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // A null click button means init has not run, so the other children are null as well.
    if (click_button == nullptr)
        return;
    click_button->set_alpha(ctx, value);
    padlock->set_alpha(ctx, value);
    if (node == nullptr)
        return;
    image->set_alpha(ctx, node->kind == research_node_kind_component ? value : 0);
    research_icon->set_alpha(ctx, node->kind == research_node_kind_technology ? value : 0);
}

void c_ui_map_research_view::research_button::set_node(mm_ui_context& ctx, research_tree_node* value)
{
    node = value;
    click.click_node = value;
    // Before init the node is only stored. init does not draw a stored node, so set_node has to
    // come after it for the button to show anything.
    if (click_button == nullptr)
        return;
    if (value == nullptr)
    {
        // Without a node refresh leaves the colours alone, so the clear ones set here last until
        // the next node.
        image->render_texture = nullptr;
        image->texture = nullptr;
        research_icon->set_sprite(ctx, mm_string("research"));
        image->color = clear;
        research_icon->color = clear;
        padlock->color = clear;
    }
    else if (value->kind == research_node_kind_component && value->definition != nullptr)
    {
        // An icon target of another type, or none at all, gives null here and leaves the image
        // without a render texture.
        const auto* target = dynamic_cast<const c_resource_object_target*>(value->definition->icon_target.object);
        image->render_texture = target != nullptr ? target->target : nullptr;
        research_icon->set_sprite(ctx, mm_string("research"));
        research_icon->color = clear;
    }
    else if (value->kind == research_node_kind_technology && !value->icon_name.empty())
    {
        image->render_texture = nullptr;
        image->texture = nullptr;
        research_icon->set_sprite(ctx, value->icon_name);
        research_icon->color = light_text;
    }
    // Any node enables the button, a locked one too, so that it can still be selected; only null
    // disables it.
    click_button->set_enabled(ctx, value != nullptr);
    refresh(ctx);
}

void c_ui_map_research_view::research_button::refresh(mm_ui_context& ctx)
{
    if (click_button == nullptr)
        return;
    if (node != nullptr)
    {
        const int32_t state = state_forced ? forced_state : int32_t(node->state);
        const state_look look = look_for(state);
        set_color(click_button->colors[0], look.normal);
        set_color(click_button->colors[1], hovered);
        set_color(click_button->colors[2], pressed);
        if (look.enable)
            click_button->set_enabled(ctx, true);
        set_color(padlock->color, look.padlock);
        padlock->set_sprite(ctx, mm_string(look.padlock_sprite));
        set_color(image->color, look.image);
        set_color(research_icon->color, look.icon);
        click_button->update_state_colors(ctx);
    }
    // The old tooltip is taken off first, so a button that lost its node ends with none; with a
    // node, each refresh makes a new one.
    click_button->set_tooltip(ctx, nullptr);
    if (node == nullptr)
        return;
    c_ui_element_capsule_tooltip* tooltip = ui_make_tooltip(ctx, 0, 0.5f * width, 0.0f, 0.42f, node->display_text);
    click_button->set_tooltip(ctx, tooltip);
    tooltip->set_color(ctx, accent);
}

c_ui_map_research_view::research_button_container::research_button_container(float x_offset, float y_offset,
                                                                             float box_width, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, 0.0f, anchor_kind, mm_color8{})
{
    // A box 0.46 wide holds 3 columns of 0.14. The 0.04 left over is split into 2 gaps of 0.02, so
    // columns start at 0, 0.16 and 0.32 and the last ends at the box's edge. Fewer than two
    // columns have no gap to fill, and the test keeps the division away from zero.
    columns = uint32_t(std::floor(box_width / button_width));
    spacing = columns >= 2 ? std::fmod(box_width, button_width) / float(columns - 1) : 0.0f;
}

// Expects the buttons sorted by state: a heading is added at each change of state, so a state that
// comes up twice would get two. Places run downwards as negative y, and only the targets are set.
void c_ui_map_research_view::research_button_container::layout(mm_ui_context& ctx)
{
    for (c_ui_element_heading* heading : headings)
        remove_child(ctx, heading);
    headings.clear();
    float row_y = 0.0f;
    float column_x = 0.0f;
    uint32_t column = 0;
    int64_t last_state = -1;
    for (research_button* button : buttons)
    {
        button->refresh(ctx);
        if (button->node != nullptr && int64_t(button->node->state) != last_state)
        {
            last_state = int64_t(button->node->state);
            // Leaves a row that is only partly filled. A full row has already moved row_y down, so
            // a second step here would leave an empty row above the heading.
            if (column != 0)
                row_y -= button_height + spacing;
            column = 0;
            column_x = 0.0f;
            row_y -= 0.025f;
            auto* heading = new c_ui_element_heading(width, research_state_get_name(button->node->state), 0.0005f, 0.05f);
            heading->y = row_y;
            add_child(ctx, heading);
            row_y -= heading->height;
            headings.push_back(heading);
        }
        button->target_x = column_x;
        button->target_y = row_y;
        column_x += button_width + spacing;
        // With zero columns this holds after every button, which then gets a row of its own.
        if (++column >= columns)
        {
            column_x = 0.0f;
            column = 0;
            row_y -= button_height + spacing;
        }
    }
    // A last row that is partly filled has not been counted in row_y yet. Four buttons of one
    // state in 3 columns with gaps of 0.02 give 0.025, the heading's height and two rows of 0.16;
    // no buttons give 0.
    height = column != 0 ? std::fabs(row_y - (button_height + spacing)) : std::fabs(row_y);
}

void c_ui_map_research_view::research_button_container::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    for (research_button* button : buttons)
        button->set_alpha(ctx, value);
    for (c_ui_element_heading* heading : headings)
        heading->set_alpha(ctx, value);
}

void c_ui_map_research_view::research_button_container::on_child_click(mm_ui_context& ctx,
                                                                        c_ui_element_composite_ext* sender,
                                                                        uint32_t arg)
{
    // A sender that is not in the list leaves the earlier button remembered. The search comes
    // before the base call, so handlers reached through it find the new value.
    for (research_button* button : buttons)
        if (button == sender)
            clicked_button = button;
    c_ui_element_composite_ext::on_child_click(ctx, sender, arg);
}

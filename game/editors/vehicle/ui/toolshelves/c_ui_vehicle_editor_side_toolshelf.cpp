/*
 * Builds a column of icon buttons on a rounded panel and sizes the clip container around it. A
 * derived panel runs this init first, adds its buttons and separators, and ends with finish, which
 * gives the panel and background their final height. The background must exist before finish, and
 * the holder reads its height only after the panel has been added.
 */
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_side_toolshelf.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_basic_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/ui_vehicle_editor_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/vehicle_editor_ui_colors.h"

namespace
{

constexpr float holder_margin = 0.01f;
// The bubble's pointer on its left side, towards the column.
constexpr uint32_t bubble_side = 3;

// Hangs the tool bubble on a button already in the tree and hands the same pointer back. Being a
// template, it keeps the button's own type, so add_toggle and add_button can return its result
// directly.
template <typename t_button>
t_button* with_tool_tooltip(mm_ui_context& ctx, t_button* button,
                            const c_ui_vehicle_editor_side_toolshelf::tool_text& text)
{
    ui_vehicle_editor_set_tool_tooltip(ctx, *button, tool_tooltip_left_edge_x, tool_tooltip_y, bubble_side,
                                       new c_ui_vehicle_editor_basic_tool_tooltip(
                                           mm_string(text.title), mm_string(text.description), tool_tooltip_width));
    return button;
}

} // namespace

c_ui_vehicle_editor_side_toolshelf::c_ui_vehicle_editor_side_toolshelf()
{
    width = panel_width;
    anchor = 3;
}

void c_ui_vehicle_editor_side_toolshelf::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    // One panel width to the left, -0.14, set ahead of the immediate hide on the next line.
    hidden_offset = mm_vec2{-width, 0.0f};
    set_shown(false, true);
    // Twice the panel's width, 0.28, so the rounded shape extends beyond the column. The height
    // used here is provisional; finish replaces it.
    background = add_child(ctx, new c_ui_element_rounded_rectangle(0.01f, 0.0f, 2.0f * width, height, 5,
                                                                   vehicle_editor_ui_colors::panel, mm_string("main_ui_circle")));
}

c_ui_element_point_button_toggle* c_ui_vehicle_editor_side_toolshelf::add_toggle(mm_ui_context& ctx, float y,
                                                                                 const char* sprite,
                                                                                 uint32_t command,
                                                                                 c_ui_toggle_group* group,
                                                                                 const tool_text& text)
{
    auto* toggle = add_child(ctx, ui_make_icon_toggle_button(0, 0.0f, y, mm_string(sprite), command, 2, group));
    return with_tool_tooltip(ctx, toggle, text);
}

c_ui_element_point_button* c_ui_vehicle_editor_side_toolshelf::add_button(mm_ui_context& ctx, float y,
                                                                          const char* sprite, uint32_t command,
                                                                          const tool_text& text)
{
    return with_tool_tooltip(ctx, add_child(ctx, ui_make_icon_button(0.0f, y, mm_string(sprite), command)), text);
}

c_ui_element_rectangle* c_ui_vehicle_editor_side_toolshelf::add_separator(mm_ui_context& ctx, float y)
{
    return add_child(ctx, new c_ui_element_rectangle(0.0f, y, 0.7f * width, 0.0025f, 1, vehicle_editor_ui_colors::dark));
}

// Call it after init, since it resizes the background made there. A panel height of 0.84 gives a
// background 0.28 wide and 0.89 high.
void c_ui_vehicle_editor_side_toolshelf::finish(mm_ui_context& ctx, float panel_height)
{
    height = panel_height;
    background->set_size(ctx, 2.0f * width, height + 0.05f);
}

void side_toolshelf_hold(mm_ui_context& ctx, c_ui_element_clip_container& holder,
                         c_ui_vehicle_editor_side_toolshelf* panel)
{
    // Adding comes first because it runs the panel's init, and until then background is null. With
    // a panel 0.14 wide and a background 0.89 high, the holder becomes 0.15 by 0.89.
    holder.add_child(ctx, panel);
    holder.width = panel->width + holder_margin;
    holder.height = panel->background->height;
}

#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_toolbar.h"

#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"

namespace
{

// Wider than any window, so that the strip spans the screen however wide it is.
constexpr float strip_width = 1000.0f;
constexpr uint32_t strip_color = 0xEB141616u;
constexpr uint32_t anchor_top_left = 0;

} // namespace

c_ui_vehicle_editor_toolbar::c_ui_vehicle_editor_toolbar(uint32_t edge_anchor)
{
    anchor = edge_anchor;
    height = toolbar_height;
    follow_parent_width = 1;
}

void c_ui_vehicle_editor_toolbar::init(mm_ui_context& ctx)
{
    // Hidden, the top strip slides up out of view and the bottom one down.
    hidden_offset = mm_vec2{0.0f, anchor == anchor_top_left ? toolbar_height : -toolbar_height};
    c_ui_element_view_container::init(ctx);
    toolbar_background = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, strip_width, toolbar_height, 1,
                                                                   math_color8_from_u32(strip_color)));
    tool_shelf = add_child(ctx, new c_ui_element_tool_shelf(0.0f, 0.0f, toolbar_height, 4));
}

void c_ui_vehicle_editor_toolbar::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (toolbar_background != nullptr)
        toolbar_background->set_alpha(ctx, value);
    if (tool_shelf != nullptr)
        tool_shelf->set_alpha(ctx, value);
}

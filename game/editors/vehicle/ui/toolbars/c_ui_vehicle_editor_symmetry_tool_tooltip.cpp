/*
 * Puts one status line under the basic tooltip's rows: init places it at the running layout_y and
 * enlarges the height to take it in, and set_alpha fades it along with the rest.
 */
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_symmetry_tool_tooltip.h"

#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/toolbars/vehicle_editor_ui_colors.h"

#include <cmath>

c_ui_vehicle_editor_symmetry_tool_tooltip::c_ui_vehicle_editor_symmetry_tool_tooltip(
    const mm_string& title_value, const mm_string& description_value)
    : c_ui_vehicle_editor_basic_tool_tooltip(title_value, description_value, tooltip_width)
{
}

void c_ui_vehicle_editor_symmetry_tool_tooltip::init(mm_ui_context& ctx)
{
    c_ui_vehicle_editor_basic_tool_tooltip::init(ctx);
    continue_rows();
    status_text = add_child(ctx, new c_ui_element_text(layout_x, layout_y, layout_width, 0.075f, 0,
                                                       mm_string("DISABLED"), 1, vehicle_editor_ui_colors::grey,
                                                       0.0005f, 0.8f, true));
    // layout_y is negative below the top edge, so a cursor that ends at -0.3 gives a height of
    // 0.3.
    layout_y -= status_text->height + margin;
    height = std::fabs(layout_y);
}

void c_ui_vehicle_editor_symmetry_tool_tooltip::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    c_ui_vehicle_editor_basic_tool_tooltip::set_alpha(ctx, value);
    // Null before init, when there is no line to fade.
    if (status_text != nullptr)
        status_text->set_alpha(ctx, value);
}

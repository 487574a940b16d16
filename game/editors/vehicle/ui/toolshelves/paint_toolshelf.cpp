/*
 * Builds a row of four paint tool toggles that share one exclusive group and starts it with the
 * brush lit and the shelf hidden. The constructor makes the group exclusive before init gives its
 * address to the toggles.
 */
#include "game/editors/vehicle/ui/toolshelves/paint_toolshelf.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"

namespace
{

constexpr uint32_t paint_tool_brush = 51;
constexpr uint32_t paint_tool_replace = 52;
constexpr uint32_t paint_tool_fill = 53;
constexpr uint32_t paint_tool_add = 54;

} // namespace

paint_toolshelf::paint_toolshelf(float x_offset, float y_offset, float box_height, uint32_t anchor_kind,
                                 uint32_t direction)
    : c_ui_vehicle_editor_slideout_toolshelf(x_offset, y_offset, box_height, anchor_kind, direction)
{
    toggle_group.exclusive = 1;
}

void paint_toolshelf::init(mm_ui_context& ctx)
{
    c_ui_vehicle_editor_slideout_toolshelf::init(ctx);
    // Additive is appended second although its number, 54, is the last: the order of the row and
    // the numbers are independent.
    brush_button = append_toggle(ctx, "paint_mode", "Brush", paint_tool_brush, &toggle_group);
    additive_button = append_toggle(ctx, "paint_add", "Additive", paint_tool_add, &toggle_group);
    replace_button = append_toggle(ctx, "paint_replace", "Replace Color", paint_tool_replace, &toggle_group);
    fill_button = append_toggle(ctx, "paint_fill", "Plane Fill", paint_tool_fill, &toggle_group);
    toggle_group.set_toggled(ctx, brush_button, true);
    // Comes after the last append, so that the width takes in all four buttons.
    fit_width(ctx);
    set_shown(false, true);
}

#include "game/editors/vehicle/ui/toolshelves/paint_toolshelf.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/ui_widget_factories.h"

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
    auto tool = [&](const char* sprite, const char* tooltip, uint32_t command) {
        return ui_row_append_element(*shelf, 0.0f, ctx,
                                     ui_make_icon_toggle_button_with_tooltip(
                                         ctx, 0.0f, 0.0f, mm_string(sprite), mm_string(tooltip), 0, command, 1,
                                         &toggle_group, 0.42f, ui_icon_button_diameter),
                                     0.0f);
    };
    brush_button = tool("paint_mode", "Brush", paint_tool_brush);
    additive_button = tool("paint_add", "Additive", paint_tool_add);
    replace_button = tool("paint_replace", "Replace Color", paint_tool_replace);
    fill_button = tool("paint_fill", "Plane Fill", paint_tool_fill);
    toggle_group.set_toggled(ctx, brush_button, true);
    fit_width(ctx);
    set_shown(false, true);
}

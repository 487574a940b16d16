/*
 * Stacks a title, a divider and a description from the top down and takes its own height from the
 * result. layout_x, layout_y and layout_width act as a cursor: each row is placed at it, then
 * layout_y drops by the row's height and a gap. The height passed to the base is therefore 0 until
 * init has run, and a subclass can add rows from where the cursor stopped.
 */
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_basic_tool_tooltip.h"

#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/toolbars/vehicle_editor_ui_colors.h"

#include <cmath>

c_ui_vehicle_editor_basic_tool_tooltip::c_ui_vehicle_editor_basic_tool_tooltip(const mm_string& title_value,
                                                                               const mm_string& description_value,
                                                                               float box_width)
    : c_ui_element_composite_ext(0.0f, 0.0f, box_width, 0.0f, 0, mm_color8{}), title(title_value),
      description(description_value)
{
}

void c_ui_vehicle_editor_basic_tool_tooltip::init(mm_ui_context& ctx)
{
    using namespace vehicle_editor_ui_colors;
    layout_x = margin;
    layout_y = -margin;
    // A margin goes off both sides: a width of 1.0 leaves 0.915 for the rows.
    layout_width = width - 2.0f * margin;

    title_text = add_child(ctx, new c_ui_element_text(layout_x, layout_y, layout_width, 0.14f, 0, title, 3, accent,
                                                      0.0005f, 0.8f, true));
    // The height is read after the child is added, since its init lays out the text and a wrapped
    // title may need more room.
    layout_y -= title_text->height + row_gap;

    divider = add_child(ctx, new c_ui_element_rectangle(layout_x, layout_y, layout_width, 0.0025f, 0, grey));
    // Just the gap is taken off; the divider's thickness of 0.0025 is not counted.
    layout_y -= row_gap;

    // The style is set before the text is laid out in the child's init.
    description_text = new c_ui_element_text(layout_x, layout_y, layout_width, 0.075f, 0, description, 0, light_text,
                                             0.0005f, 0.8f, true);
    description_text->layout.set_style(1, emphasis_color, false);
    add_child(ctx, description_text);
    layout_y -= description_text->height + margin;
    // layout_y is negative, hence the absolute value. With rows of 0.14 and 0.075 it goes from
    // -0.0425 to -0.2075, -0.2325 and -0.35, so the height is 0.35.
    height = std::fabs(layout_y);
}

void c_ui_vehicle_editor_basic_tool_tooltip::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The parts are null until init has made them, so an alpha set earlier reaches none of them.
    // The casts give the three pointers the one type the list needs.
    for (c_ui_element_composite_ext* part : {static_cast<c_ui_element_composite_ext*>(title_text),
                                             static_cast<c_ui_element_composite_ext*>(divider),
                                             static_cast<c_ui_element_composite_ext*>(description_text)})
        if (part != nullptr)
            part->set_alpha(ctx, value);
}

/*
 * Builds a bar of two icon buttons split by a separator, each carrying its own command number and
 * a plain text tooltip. Init fills the shelf of the toolbar base class and stores both buttons,
 * and apply_alpha later fades them along with the base. This class hands out the commands but does
 * not act on them.
 */
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_selection_toolbar.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

constexpr uint32_t text_properties = 662;
constexpr uint32_t text_delete = 668;
constexpr float plain_tooltip_width = 0.42f;
constexpr uint32_t plain_tooltip_side = 0;

} // namespace

c_ui_vehicle_editor_microprocessor_selection_toolbar::c_ui_vehicle_editor_microprocessor_selection_toolbar()
    : c_ui_vehicle_editor_toolbar(7)
{
}

void c_ui_vehicle_editor_microprocessor_selection_toolbar::init(mm_ui_context& ctx)
{
    // Must run before the appends, which dereference tool_shelf; this class never sets that
    // pointer itself.
    c_ui_vehicle_editor_toolbar::init(ctx);
    properties_button = ui_row_append_element(
        *tool_shelf, 0.0f, ctx,
        ui_make_icon_button_with_tooltip(ctx, 0, 0.0f, 0.0f, mm_string("mechanics"),
                                         localisation_get_text(text_properties), plain_tooltip_side,
                                         command_properties, plain_tooltip_width, ui_icon_button_diameter),
        0.0f);
    tool_shelf->add_separator(ctx, separator_gap);
    // The key hint is joined on after the lookup, so it stays the same whatever text comes back.
    delete_button = ui_row_append_element(
        *tool_shelf, 0.0f, ctx,
        ui_make_icon_button_with_tooltip(ctx, 0, 0.0f, 0.0f, mm_string("trash"),
                                         localisation_get_text(text_delete).concat_c_string(" [del]"),
                                         plain_tooltip_side, command_delete, plain_tooltip_width,
                                         ui_icon_button_diameter),
        0.0f);
}

void c_ui_vehicle_editor_microprocessor_selection_toolbar::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    c_ui_vehicle_editor_toolbar::apply_alpha(ctx, value);
    // Both pointers are null before init, and the check lets an early fade pass them by.
    for (c_ui_element_point_button* button : {properties_button, delete_button})
        if (button != nullptr)
            button->set_alpha(ctx, value);
}

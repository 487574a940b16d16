/*
 * Fills the bar's shelf with the node hotbar, a separator and an inventory button that carries
 * command_toggle_inventory. The shelf belongs to the toolbar base class, and init keeps the hotbar
 * and the button as raw pointers for later use. Fading goes through apply_alpha, which passes the
 * value to the base and then to the button.
 */
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_component_toolbar.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_basic_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/ui_vehicle_editor_tool_tooltip.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

constexpr uint32_t text_logic_gates = 720;
constexpr uint32_t text_inventory_help = 823;
// Above the button, pointing down at it.
constexpr float inventory_tooltip_x = 0.07f;
constexpr float inventory_tooltip_y = -0.021f;
constexpr uint32_t inventory_tooltip_side = 0;

} // namespace

c_ui_vehicle_editor_microprocessor_component_toolbar::c_ui_vehicle_editor_microprocessor_component_toolbar()
    : c_ui_vehicle_editor_toolbar(7)
{
}

void c_ui_vehicle_editor_microprocessor_component_toolbar::init(mm_ui_context& ctx)
{
    // The base call has to come first: tool_shelf is dereferenced right after it, and nothing in
    // this class sets it.
    c_ui_vehicle_editor_toolbar::init(ctx);
    hotbar = ui_row_append_element(*tool_shelf, 0.0f, ctx, new c_ui_component_hotbar(0.0f, 0.0f), 0.0f);
    tool_shelf->add_separator(ctx, separator_gap);
    inventory_button = ui_row_append_element(
        *tool_shelf, 0.0f, ctx, ui_make_icon_button(0.0f, 0.0f, mm_string("component"), command_toggle_inventory),
        0.0f);
    ui_vehicle_editor_set_tool_tooltip(ctx, *inventory_button, inventory_tooltip_x, inventory_tooltip_y,
                                       inventory_tooltip_side,
                                       new c_ui_vehicle_editor_basic_tool_tooltip(
                                           localisation_get_text(text_logic_gates),
                                           localisation_get_text(text_inventory_help), tool_tooltip_width));
}

void c_ui_vehicle_editor_microprocessor_component_toolbar::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    c_ui_vehicle_editor_toolbar::apply_alpha(ctx, value);
    // The button is null until init has run, so a fade applied earlier reaches the base alone.
    if (inventory_button != nullptr)
        inventory_button->set_alpha(ctx, value);
}

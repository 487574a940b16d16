/*
 * Fills the toolbar's shelf with the hotbar, the inventory button and the money display, in that
 * order and with separators between them. Alpha changes pass through the base toolbar to the
 * button and the money display. Whether money counts is kept in money_counts, which
 * refresh_money_display sets from the game settings and apply_alpha reads, so a fade does not
 * bring back a display that the setting hides.
 */
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_bottom_toolbar.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_basic_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/ui_vehicle_editor_tool_tooltip.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

constexpr uint32_t text_inventory = 1373;
constexpr uint32_t text_inventory_help = 1374;
constexpr float money_width = 0.42f;
constexpr uint32_t money_style = 2;
// Above the button, pointing down at it.
constexpr float tooltip_x = 0.07f;
constexpr float tooltip_y = -0.021f;
constexpr uint32_t tooltip_side = 0;

} // namespace

c_ui_vehicle_editor_bottom_toolbar::c_ui_vehicle_editor_bottom_toolbar() : c_ui_vehicle_editor_toolbar(7) {}

void c_ui_vehicle_editor_bottom_toolbar::init(mm_ui_context& ctx)
{
    // This has to come first, as the rows below go into tool_shelf.
    c_ui_vehicle_editor_toolbar::init(ctx);

    hotbar = ui_row_append_element(*tool_shelf, 0.0f, ctx, new c_ui_component_hotbar(0.0f, 0.0f), 0.0f);
    tool_shelf->add_separator(ctx, separator_gap);
    inventory_button = ui_row_append_element(
        *tool_shelf, 0.0f, ctx, ui_make_icon_button(0.0f, 0.0f, mm_string("component"), command_toggle_chooser_build),
        0.0f);
    // The bubble is attached to the button, so the button must exist by now; its texts are looked
    // up once, here.
    ui_vehicle_editor_set_tool_tooltip(ctx, *inventory_button, tooltip_x, tooltip_y, tooltip_side,
                                       new c_ui_vehicle_editor_basic_tool_tooltip(
                                           localisation_get_text(text_inventory),
                                           localisation_get_text(text_inventory_help), tool_tooltip_width));
    tool_shelf->add_separator(ctx, separator_gap);
    money_display = ui_row_append_element(
        *tool_shelf, 0.0f, ctx,
        ui_make_text_icon(0, 0.0f, 0.0f, money_width, mm_string("money"), mm_string("$"), money_style), 0.0f);
    // Called last, when the display exists, so that it starts out matching the setting and not the
    // default of money_counts.
    refresh_money_display(ctx);
}

void c_ui_vehicle_editor_bottom_toolbar::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The base handles its own parts first. The checks below let an alpha arrive before init has
    // made the children.
    c_ui_vehicle_editor_toolbar::apply_alpha(ctx, value);
    if (inventory_button != nullptr)
        inventory_button->set_alpha(ctx, value);
    // A text icon shows itself at any alpha but 0, so the money setting goes in as alpha 0.
    if (money_display != nullptr)
        money_display->set_alpha(ctx, money_counts ? value : 0);
}

void c_ui_vehicle_editor_bottom_toolbar::refresh_money_display(mm_ui_context& ctx)
{
    // The setting is copied here and not watched, so a change to it shows only after another call.
    // At a toolbar alpha of 128 the display gets 128 while money counts and 0 when it is infinite.
    money_counts = !game_settings_get_game_mode_settings().infinite_money;
    if (money_display != nullptr)
        money_display->set_alpha(ctx, money_counts ? effective_alpha() : 0);
}

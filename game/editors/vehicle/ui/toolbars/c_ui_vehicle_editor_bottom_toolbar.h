#pragma once

#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_toolbar.h"

class c_ui_component_hotbar;
class c_ui_element_point_button;
class c_ui_element_text_icon;

// The strip along the bottom edge of the vehicle editor: the hotbar, the button that opens
// the component inventory and the money display, which the editor keeps up to date.
class c_ui_vehicle_editor_bottom_toolbar : public c_ui_vehicle_editor_toolbar
{
public:
    static constexpr uint32_t command_toggle_chooser_build = 96;

    // Children of the shelf.
    c_ui_element_point_button* inventory_button = nullptr;
    c_ui_element_text_icon* money_display = nullptr;
    c_ui_component_hotbar* hotbar = nullptr;
    // The game counts money ("infinite_money" off): the money display is shown.
    bool money_counts = true;

    // Along the bottom edge, as wide as its parent.
    c_ui_vehicle_editor_bottom_toolbar();

    // The strip and the shelf: hotbar, inventory button and money display.
    void init(mm_ui_context& ctx) override;
    // The strip, the shelf, the button and the money display; the hotbar's slots keep their
    // own fade and slide out with the toolbar.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Shows the money display exactly while the game counts money (its setting
    // "infinite_money" is off), at the toolbar's alpha.
    void refresh_money_display(mm_ui_context& ctx);
};

#pragma once

#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_toolbar.h"

class c_ui_component_hotbar;
class c_ui_element_point_button;

// The logic view's bottom bar while no node is focused: the node hotbar and the button that
// opens the node inventory.
class c_ui_vehicle_editor_microprocessor_component_toolbar : public c_ui_vehicle_editor_toolbar
{
public:
    static constexpr uint32_t command_toggle_inventory = 96;

    c_ui_component_hotbar* hotbar = nullptr;
    c_ui_element_point_button* inventory_button = nullptr;

    c_ui_vehicle_editor_microprocessor_component_toolbar();

    void init(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
};

#pragma once

#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_toolbar.h"

class c_ui_element_point_button;

// The logic view's bottom bar while a node is focused: its properties and its deletion.
class c_ui_vehicle_editor_microprocessor_selection_toolbar : public c_ui_vehicle_editor_toolbar
{
public:
    static constexpr uint32_t command_properties = 129;
    static constexpr uint32_t command_delete = 130;

    c_ui_element_point_button* properties_button = nullptr;
    c_ui_element_point_button* delete_button = nullptr;

    c_ui_vehicle_editor_microprocessor_selection_toolbar();

    void init(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
};

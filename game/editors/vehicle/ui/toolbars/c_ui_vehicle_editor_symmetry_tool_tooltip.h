#pragma once

#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_basic_tool_tooltip.h"

// The symmetry and section plane buttons' tooltip: the basic rows, then a centred status
// line whose text and colour the editor writes ("DISABLED" or the active plane).
class c_ui_vehicle_editor_symmetry_tool_tooltip : public c_ui_vehicle_editor_basic_tool_tooltip
{
public:
    static constexpr float tooltip_width = 0.7f;

    c_ui_element_text* status_text = nullptr;

    // Always 0.7 wide.
    c_ui_vehicle_editor_symmetry_tool_tooltip(const mm_string& title_value, const mm_string& description_value);

    // The basic rows, then the status line.
    void init(mm_ui_context& ctx) override;
    // The basic parts and the status line.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};

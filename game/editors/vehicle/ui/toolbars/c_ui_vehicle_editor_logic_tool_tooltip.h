#pragma once

#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_basic_tool_tooltip.h"

#include <cstdint>

class c_ui_element_circle;

// The logic mode's tooltip: the basic rows, then a legend that shows the colour of an
// output and of an input of one link kind at a time, moving to the next kind every 121
// update steps. Power and fluid links are not drawn in logic mode, so the legend skips
// them.
class c_ui_vehicle_editor_logic_tool_tooltip : public c_ui_vehicle_editor_basic_tool_tooltip
{
public:
    // Steps a kind stays before the next one.
    static constexpr uint32_t steps_per_kind = 121;

    c_ui_element_circle* output_dot = nullptr;
    c_ui_element_circle* input_dot = nullptr;
    c_ui_element_text* output_label = nullptr;
    c_ui_element_text* input_label = nullptr;
    c_ui_element_text* caption_text = nullptr;
    uint32_t step_counter = 0;
    // An e_logic_node_type value.
    uint32_t logic_kind = 0;

    using c_ui_vehicle_editor_basic_tool_tooltip::c_ui_vehicle_editor_basic_tool_tooltip;

    // The basic rows, the two dots with their labels and the caption.
    void init(mm_ui_context& ctx) override;
    // Advances the legend by one step.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The basic parts, the dots, the labels and the caption.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};

#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_circle;
class c_ui_element_text;

// The seat's four trim values as two crosshair pads with a moving dot each (values 1 and
// 2 on the first, 3 and 4 on the second) and four readouts. A changed value lights its dot
// and readout for 10 steps. It only shows what the seat sends; nothing is clamped.
class c_ui_trim : public c_ui_element_composite_ext
{
public:
    enum e_value : uint32_t
    {
        value_x1 = 0,
        value_y1 = 1,
        value_x2 = 2,
        value_y2 = 3,
        value_count = 4,
    };
    static constexpr uint32_t highlight_steps = 10;
    // The dot's offset from the pad centre for a value of 1.
    static constexpr float dot_travel = 0.04f;

    c_ui_element_circle* dots[2] = {};
    c_ui_element_text* readouts[value_count] = {};
    float pad_x[2] = {-0.25f, 0.15f};
    float pad_y[2] = {-0.02f, -0.02f};
    float values[value_count] = {};
    uint32_t highlight[value_count] = {};

    c_ui_trim(float x_offset, float y_offset, uint32_t anchor_kind);

    // The panel, both pads and the readouts at "x: 0.00" and "y: 0.00".
    void init(mm_ui_context& ctx) override;
    // Dots and readouts for the values, lit while their counters run, then one count down.
    void update(mm_platform& platform, mm_ui_context& ctx) override;

    // The seat's report: each value that differs from the shown one lights for 10 steps.
    void set_values(const float (&reported)[value_count]);
};

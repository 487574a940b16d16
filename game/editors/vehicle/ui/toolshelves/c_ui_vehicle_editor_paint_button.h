#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_circle;
class c_ui_element_point_button;

// A paint colour swatch: a coloured disc under a round button whose ring lights up on
// hover and whose click pushes `command`. While `flashing` (the custom colours' add mode)
// the disc pulses toward white once a second.
class c_ui_vehicle_editor_paint_button : public c_ui_element_composite_ext
{
public:
    // Children made by init.
    c_ui_element_point_button* swatch_button = nullptr;
    c_ui_element_circle* swatch_circle = nullptr;
    mm_color8 color{};
    uint32_t command = 0;
    // The slot number among its owner's swatches.
    uint32_t index = 0;
    bool flashing = false;

    // At (0, 0), anchor 0, `size` square.
    c_ui_vehicle_editor_paint_button(float size, mm_color8 swatch_color, uint32_t click_command, uint32_t slot);

    void init(mm_ui_context& ctx) override;
    // The children's update, then the disc shows the colour or its pulse.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The colour, shown on the disc at once.
    void set_color(mm_ui_context& ctx, mm_color8 value);
};

// The flashing swatch's colour at clock time `t_ms`: each byte moved toward 255 by
// sin(t / 500 * pi) * 0.5 + 0.5, so white a quarter second into each second and the plain
// colour three quarters in.
mm_color8 paint_button_flash_color(mm_color8 color, uint32_t t_ms);

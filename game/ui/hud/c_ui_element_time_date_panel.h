#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_map_sun_moon;
class c_ui_element_text_icon;
struct world_date_time;

// The HUD's clock: the sun and moon dial with the date beside it as "dd/mm/yyyy".
class c_ui_element_time_date_panel : public c_ui_element_composite_ext
{
public:
    c_ui_element_map_sun_moon* dial = nullptr;
    c_ui_element_text_icon* calendar = nullptr;

    c_ui_element_time_date_panel(float x_offset, float y_offset, float box_width, float box_height,
                                 uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // To the dial and the date; alpha 0 hides the panel.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // What the logic's time report sets: the dial's turn and the date.
    void set_time_and_date(mm_ui_context& ctx, const world_date_time& date, float day_fraction);
};

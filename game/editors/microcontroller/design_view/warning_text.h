#pragma once

#include "game/editors/microcontroller/design_view/designer.h"

class c_ui_element_icon_rectangle;
class c_ui_element_text;

// The schematic's warning line: a warning sign and one sentence, shown while a node needs it.
class c_ui_vehicle_editor_microprocessor_design_view::designer::warning_text : public c_ui_element_view_container
{
public:
    static constexpr mm_color8 warning_color{0xf4, 0xe2, 0x3c, 0xff};

    c_ui_element_icon_rectangle* icon = nullptr;
    c_ui_element_text* text = nullptr;

    warning_text(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // A new sentence, laid out only when it differs from the one shown.
    void set_text(mm_ui_context& ctx, const mm_string& sentence);
};

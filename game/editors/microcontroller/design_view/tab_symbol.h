#pragma once

#include "game/editors/microcontroller/design_view/c_ui_vehicle_editor_microprocessor_design_view.h"

class c_ui_element_text;

// The Symbol page: a hint line over the 16 x 16 pixel editor of the block's symbol.
class c_ui_vehicle_editor_microprocessor_design_view::tab_symbol : public c_ui_element_view_container
{
public:
    class symbol_editor;

    static constexpr float editor_size = 1.12f;

    // Children, owned by the tree.
    c_ui_element_text* hint_text = nullptr;
    symbol_editor* editor = nullptr;

    tab_symbol(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
};

#pragma once

#include "game/editors/microcontroller/design_view/c_ui_vehicle_editor_microprocessor_design_view.h"

class c_ui_element_named_editbox;
class c_ui_element_named_slider;

// The Properties page: the design's name and description, and its width and length in
// block cells (1 to 6) on two sliders side by side. The view reads and fills the widgets.
class c_ui_vehicle_editor_microprocessor_design_view::tab_properties : public c_ui_element_view_container
{
public:
    static constexpr float row_height = 0.14f;
    static constexpr float row_pitch = 0.165f;
    static constexpr float min_side = 1.0f;
    static constexpr float max_side = 6.0f;

    // Children, owned by the tree.
    c_ui_element_named_editbox* name_box = nullptr;
    c_ui_element_named_editbox* description_box = nullptr;
    c_ui_element_named_slider* width_slider = nullptr;
    c_ui_element_named_slider* length_slider = nullptr;

    tab_properties(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // A new design's texts and a 2 x 2 footprint.
    void reset(mm_ui_context& ctx);
    // The texts and the footprint shown.
    void show_values(mm_ui_context& ctx, const mm_string& name, const mm_string& description, float side_width,
                     float side_length);
};

// A slider's value as whole cells: its snapped, clamped value rounded.
uint32_t microprocessor_design_slider_cells(const c_ui_element_named_slider& slider);

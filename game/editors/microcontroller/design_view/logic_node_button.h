#pragma once

#include "game/editors/microcontroller/design_view/designer.h"

class c_ui_element_capsule_tooltip;
class c_ui_element_icon_rectangle;
class c_ui_vehicle_editor_logic_tooltip_content;

// An input or output on the schematic: a disc in the node's data type colour that glides to
// the node's cell, with a tooltip while hovered and a warning sign that blinks while the
// node shares a cell or stands outside the footprint. A drag moves the node in the design
// at once; a release without moving marks the button clicked for the view.
class c_ui_vehicle_editor_microprocessor_design_view::designer::logic_node_button : public c_ui_element_composite_ext
{
public:
    static constexpr float glide = 0.3f;
    // Less motion than this on both axes makes a release a click.
    static constexpr float click_slop = 0.02f;
    static constexpr int32_t lowest_cell = -1;
    static constexpr int32_t highest_cell = 6;

    c_ui_vehicle_editor_logic_tooltip_content* tooltip_content = nullptr;
    c_ui_element_capsule_tooltip* tooltip = nullptr;
    c_ui_element_icon_rectangle* warning_icon = nullptr;
    c_ui_element_icon_rectangle* circle_icon = nullptr;
    mm_color8 kind_color{255, 255, 255, 255};
    bool has_warning = false;
    float drag_x = 0.0f;
    float drag_y = 0.0f;
    float drag_total_x = 0.0f;
    float drag_total_y = 0.0f;
    // Not owned.
    microprocessor_io_node* node = nullptr;
    microprocessor_definition* definition = nullptr;
    // Released without dragging; the view clears it.
    bool clicked = false;

    logic_node_button(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The button itself anywhere on its box.
    mm_ui_element* hit_test(float x, float y) override;
    void on_hover_enter(mm_ui_context& ctx) override;
    void on_press(mm_ui_context& ctx, float x, float y, mm_ui_command_queue& queue) override;
    void on_release(mm_ui_context& ctx, float x, float y, mm_ui_command_queue& queue) override;
    void on_mouse_move(mm_ui_context& ctx, float x, float y, float dx, float dy, int32_t wheel) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // The warning sign's alpha at a time: gone without a warning, pulsing with one.
    static uint8_t warning_alpha(bool warned, uint32_t time_ms);
    // The cell a dragged position stands over, kept within one cell around the footprint.
    static int32_t cell_of(float position);
};

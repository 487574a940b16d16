#pragma once

#include "engine/templates/mm_queue.h"
#include "game/editors/microcontroller/design_view/designer.h"

class c_ui_element_rounded_rectangle;

// The block's footprint on the schematic: a body that eases towards the design's size,
// carrying the node buttons as its children.
class c_ui_vehicle_editor_microprocessor_design_view::designer::microprocessor : public c_ui_element_composite_ext
{
public:
    static constexpr float easing = 0.3f;

    c_ui_element_rounded_rectangle* body = nullptr;
    // In the order of the design's nodes; the footprint owns them as children.
    mm_queue<logic_node_button*> node_buttons;
    float target_width = 0.0f;
    float target_height = 0.0f;

    microprocessor(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // 30 % of the way to the target size every step.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // A new button for the node, at the end of the list.
    logic_node_button* add_button(mm_ui_context& ctx, microprocessor_io_node* node, microprocessor_definition* design);
    // The first button of the node with this id, removed; false when none.
    bool remove_button(mm_ui_context& ctx, uint32_t id);
    void clear_buttons(mm_ui_context& ctx);
};

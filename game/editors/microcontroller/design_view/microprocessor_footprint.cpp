/*
 * Draws the block's body at an eased size and manages the buttons on it. Each button is held
 * twice, as a child and in node_buttons, so adding and removing must change both. The buttons read
 * their nodes at every update, so a node has to outlive its button.
 */
#include "game/editors/microcontroller/design_view/microprocessor_footprint.h"

#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "game/editors/microcontroller/design_view/logic_node_button.h"
#include "game/logic/microprocessor_definition.h"

using footprint_type = c_ui_vehicle_editor_microprocessor_design_view::designer::microprocessor;
using button_type = c_ui_vehicle_editor_microprocessor_design_view::designer::logic_node_button;

footprint_type::microprocessor(float x_offset, float y_offset, float box_width, float box_height,
                               uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

void footprint_type::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    body = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, designer::cell_size, designer::cell_size, 0,
                                                             mm_color8{0xff, 0xff, 0xff, 0xff},
                                                             mm_string("microprocessor")));
    body->radius = designer::cell_size * 0.5f;
    body->build_geometry(ctx);
    // Starting at the current size keeps the body from shrinking towards the targets' default of
    // zero before a size is set.
    target_width = width;
    target_height = height;
}

void footprint_type::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    // From 0.14 towards 0.42 the width runs 0.224, then 0.283. The body is resized afterwards so
    // that it matches this step's size.
    width += (target_width - width) * easing;
    height += (target_height - height) * easing;
    if (body != nullptr)
        body->set_size(ctx, width, height);
}

void footprint_type::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (body != nullptr)
        body->set_alpha(ctx, value);
    for (button_type* button : node_buttons)
        button->set_alpha(ctx, value);
}

button_type* footprint_type::add_button(mm_ui_context& ctx, microprocessor_io_node* node,
                                        microprocessor_definition* design)
{
    // Every button starts at the origin and glides to its node's cell in its own updates.
    auto* button = add_child(ctx, new button_type(0.0f, 0.0f, designer::cell_size, designer::cell_size, 6));
    node_buttons.push_back(button);
    button->node = node;
    button->definition = design;
    return button;
}

bool footprint_type::remove_button(mm_ui_context& ctx, uint32_t id)
{
    for (uint32_t i = 0; i < node_buttons.size(); ++i)
    {
        button_type* button = node_buttons.get(i);
        if (button->node == nullptr || button->node->id != id)
            continue;
        // The pointer was copied first, because after the erase index i no longer names this
        // button. Returning at once also avoids looping on over shifted entries.
        node_buttons.erase(i);
        remove_child(ctx, button);
        return true;
    }
    return false;
}

void footprint_type::clear_buttons(mm_ui_context& ctx)
{
    for (button_type* button : node_buttons)
        remove_child(ctx, button);
    // The list holds pointers to removed children until this line, so nothing may use them in
    // between.
    node_buttons.clear();
}

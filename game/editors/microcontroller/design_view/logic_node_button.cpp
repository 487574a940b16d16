/*
 * Handles one input or output on the schematic in a loop through the design's node. Pointer motion
 * is turned into a cell and written to the node, and each update reads the node back, glides the
 * box towards that cell and repaints the icons. The box therefore follows a position changed
 * elsewhere in the same way as a drag. The warning flag is only read here, and the handler is told
 * of hovers and releases.
 */
#include "game/editors/microcontroller/design_view/logic_node_button.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/ui_root_of.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_logic_tooltip_content.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/definitions/logic/logic_kind.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr mm_color8 pressed_color{0xc0, 0x78, 0x56, 0xff};
constexpr mm_color8 hovered_color{0xf0, 0xf0, 0xf0, 0xff};
constexpr mm_color8 warning_color{0xf4, 0xe2, 0x3c, 0xff};
// The disc of a node that needs a warning is dimmed to this alpha.
constexpr uint8_t warned_disc_alpha = 64;

bool same_color(mm_color8 a, mm_color8 b)
{
    return math_color8_to_u32(a) == math_color8_to_u32(b);
}

// Does nothing for an icon that init has not created yet, and assigns only a colour that differs.
void paint(c_ui_element_icon_rectangle* icon, mm_color8 color)
{
    if (icon != nullptr && !same_color(icon->color, color))
        icon->color = color;
}

} // namespace

using button_type = c_ui_vehicle_editor_microprocessor_design_view::designer::logic_node_button;

button_type::logic_node_button(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

void button_type::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    // The icon sizes are fractions of the width at this moment: a cell of 0.14 gives a disc of
    // 0.098 and a sign of 0.07.
    const float s = width;
    circle_icon = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, 0.7f * s, 4, mm_string("main_ui_circle"),
                                                                 pressed_color));
    warning_icon = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, 0.5f * s, 2, mm_string("warning"),
                                                                  warning_color));
    tooltip = add_child(ctx, new c_ui_element_capsule_tooltip(0.5f * s, 0.0f, 0.42f, 0.14f,
                                                              mm_color8{0x2a, 0x29, 0x27, 0xff}, 0));
    tooltip_content = new c_ui_vehicle_editor_logic_tooltip_content;
    tooltip->set_content(ctx, tooltip_content);
    tooltip->hide(true);
}

uint8_t button_type::warning_alpha(bool warned, uint32_t time_ms)
{
    // The sine is mapped to 0..1, so the result stays within a byte. At time 0 t is 0.5 and the
    // alpha 255 - 127 = 128; one blink lasts about 1257 ms. Without a warning t is 1 and the alpha
    // 0.
    const double t = warned ? std::sin(double(time_ms) * 0.005) * 0.5 + 0.5 : 1.0;
    return uint8_t(255 - int32_t(std::floor(255.0 * t)));
}

int32_t button_type::cell_of(float position)
{
    // Rounds to the nearest cell: 0.30 / 0.14 + 0.5 is 2.64, cell 2. Floor matters below zero,
    // where -0.10 gives -0.21 and must become -1, not 0.
    const float cell = std::floor(position / designer::cell_size + 0.5f);
    // Far drags (and a NaN) stop one cell beyond the largest footprint.
    if (!(cell >= float(lowest_cell)))
        return lowest_cell;
    return std::min(int32_t(cell), highest_cell);
}

void button_type::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    if (node != nullptr && definition != nullptr)
    {
        // Covers 30 % of the remaining way each step: from 0 to cell 2 at 0.28, x becomes 0.084,
        // then 0.143. The schematic's y shows the node's z.
        x += (float(node->node.position.x) * designer::cell_size - x) * glide;
        y += (float(node->node.position.z) * designer::cell_size - y) * glide;
        kind_color = math_color8_from_u32(logic_kind_get_color(node->node.type));
        if (circle_icon != nullptr)
            circle_icon->set_sprite(ctx, mm_string(node->node.mode != logic_node_mode_output ? "logic_input"
                                                                                          : "logic_output"));
        if (tooltip != nullptr && tooltip->shown && tooltip_content != nullptr)
        {
            // Filled again every step while shown, so edits to the node appear in an open tooltip;
            // the layout has to follow the new content.
            tooltip_content->set_component_node(ctx, node->node, definition->name, nullptr, 0);
            tooltip->layout(ctx);
        }
    }

    const mm_ui* root = ui_root_of(*this);
    // The root's time keeps all buttons under one root blinking in phase; the clock serves a
    // button without a root.
    const uint32_t now = root != nullptr ? root->last_update_ms : get_time_ms();
    paint(warning_icon, mm_color8{warning_color.r, warning_color.g, warning_color.b, warning_alpha(has_warning, now)});
    mm_color8 disc = kind_color;
    if (has_warning)
        disc.a = warned_disc_alpha;
    paint(circle_icon, disc);

    // These colours must come after the disc's own, which they overwrite along with its dimming.
    // Pressed wins over hovered. A press hides the tooltip, and it stays hidden until
    // on_hover_enter runs again.
    if (is_pressed)
    {
        paint(circle_icon, pressed_color);
        if (tooltip != nullptr)
            tooltip->hide(false);
    }
    else if (is_hovered)
        paint(circle_icon, hovered_color);
    else if (tooltip != nullptr)
        tooltip->hide(false);
}

mm_ui_element* button_type::hit_test(float x_local, float y_local)
{
    return x_local >= 0.0f && y_local >= 0.0f && x_local <= width && y_local <= height ? this : nullptr;
}

void button_type::on_hover_enter(mm_ui_context& ctx)
{
    if (handler != nullptr)
        handler->on_child_hover(ctx, this, this, 0);
    if (tooltip != nullptr)
        tooltip->show();
}

void button_type::on_press(mm_ui_context&, float, float, mm_ui_command_queue&)
{
    // The drag starts from the button's own position, not the pointer's, so grabbing it off centre
    // does not make it jump.
    drag_x = x;
    drag_y = y;
    drag_total_x = 0.0f;
    drag_total_y = 0.0f;
}

void button_type::on_mouse_move(mm_ui_context&, float, float, float dx, float dy, int32_t)
{
    if (!is_pressed || node == nullptr)
        return;
    // The sums stay unrounded, so small motions add up: from 0.28, one motion of 0.03 stays in
    // cell 2 and three reach 0.37, cell 3. Adding to x instead would mix in the glide.
    drag_x += dx;
    drag_y += dy;
    drag_total_x += dx;
    drag_total_y += dy;
    node->node.position.x = cell_of(drag_x);
    node->node.position.z = cell_of(drag_y);
}

void button_type::on_release(mm_ui_context& ctx, float, float, mm_ui_command_queue&)
{
    // The handler runs before clicked is set, so it still sees the flag's earlier value. The
    // totals are signed, so motion out and back cancels.
    if (handler != nullptr)
        handler->on_child_click(ctx, this, 0);
    if (std::fabs(drag_total_x) < click_slop && std::fabs(drag_total_y) < click_slop)
        clicked = true;
}

void button_type::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (tooltip != nullptr)
        tooltip->set_alpha(ctx, value);
    if (circle_icon != nullptr)
        circle_icon->set_alpha(ctx, value);
    if (warning_icon != nullptr)
        warning_icon->set_alpha(ctx, value);
}

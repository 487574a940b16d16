#pragma once

#include <cstdint>

class c_ui_element_button_base;
class c_ui_element_capsule_tooltip;
class c_ui_element_composite_ext;
class mm_ui_context;

// Where the editor's tool bubbles point from their button: the toolshelves on the left
// edge of the screen (pointer side 3) and the settings box on the right edge (side 2).
constexpr float tool_tooltip_left_edge_x = 0.119f;
constexpr float tool_tooltip_right_edge_x = 0.021f;
constexpr float tool_tooltip_y = -0.07f;
// The width of a basic tool tooltip in the editor's bubbles.
constexpr float tool_tooltip_width = 0.56f;

// Gives the button a dark tool bubble at (x, y) from its top-left corner with its pointer
// on side `side`, in place of any tooltip it had, hidden until the button is hovered, with
// `content` (a tool tooltip) inside; the bubble is laid out around it.
c_ui_element_capsule_tooltip* ui_vehicle_editor_set_tool_tooltip(mm_ui_context& ctx, c_ui_element_button_base& button,
                                                                 float x, float y, uint32_t side,
                                                                 c_ui_element_composite_ext* content);

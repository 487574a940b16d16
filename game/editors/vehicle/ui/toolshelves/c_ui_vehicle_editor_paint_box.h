#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"

#include <cstdint>

class c_ui_element_group;
class c_ui_element_point_button_toggle;
class c_ui_element_rounded_rectangle;
class c_ui_vehicle_editor_paint_button;
class paint_slider_toolshelf;
class paint_toolshelf;

// The colour panel at the middle of the left screen edge: the paint tool button, the grid of
// built-in colours and the current colour, top to bottom, with two toolshelves sliding out
// to their right (the paint tools; the custom colours with their sliders). Collapsed, the
// grid and its buttons slide out past the box's clipped left edge. The editor sets
// `expanded` each frame; the buttons only push commands.
class c_ui_vehicle_editor_paint_box : public c_ui_element_clip_container
{
public:
    class paint_box;

    // Children made by init.
    c_ui_element_rounded_rectangle* background = nullptr;
    paint_box* swatch_grid = nullptr;
    c_ui_vehicle_editor_paint_button* current_color_button = nullptr;
    // Shows the paint tool; opens the paint tool toolshelf.
    c_ui_element_point_button_toggle* paint_tool_button = nullptr;
    ::paint_toolshelf* paint_toolshelf = nullptr;
    paint_slider_toolshelf* custom_colors_toolshelf = nullptr;
    // Slid in while set.
    bool expanded = false;
    // Of the built-in colour grid.
    uint32_t columns = 2;
    // The grid's current horizontal slide.
    float slide_x = 0.0f;

    // 0.14 wide, height from the layout, anchor 3.
    c_ui_vehicle_editor_paint_box(float x_offset, float y_offset, uint32_t anchor_kind, uint32_t grid_columns);

    void init(mm_ui_context& ctx) override;
    // The children's update, then one step of the slide.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Stacks the tool button, the grid and the current colour and sizes the box to hold the
    // grid and the wider toolshelf; again after colours were added to the grid.
    void layout(mm_ui_context& ctx);
};

// The grid of built-in colours: each click on a swatch remembers its colour as
// `picked_color` and pushes the swatch's command.
class c_ui_vehicle_editor_paint_box::paint_box : public c_ui_element_composite_ext
{
public:
    uint32_t columns = 2;
    // Owned by `swatch_group` as children.
    mm_queue<c_ui_vehicle_editor_paint_button*> swatches;
    mm_color8 picked_color{255, 255, 255, 255};
    float swatch_size = 0.075f;
    float swatch_gap = 0.0f;
    c_ui_element_group* swatch_group = nullptr;

    paint_box(float x_offset, float y_offset, float box_width, uint32_t anchor_kind, uint32_t grid_columns);

    void init(mm_ui_context& ctx) override;
    // A swatch's click: its colour becomes `picked_color`, then the handler hears of it.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;
    // Appends a swatch of the colour and lays the grid out.
    void add_swatch(mm_ui_context& ctx, mm_color8 color);
    // Places the swatches row by row and sizes the grid.
    virtual void layout();
};

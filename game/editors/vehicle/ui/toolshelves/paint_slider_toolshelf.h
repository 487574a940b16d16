#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/templates/mm_queue.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_slideout_toolshelf.h"

#include <cstdint>

class c_ui_element_grid_container;
class c_ui_element_heading;
class c_ui_element_point_button;
class c_ui_element_slider;
class c_ui_vehicle_editor_paint_button;

// The custom colours beside the paint box: 35 swatches the player can overwrite and red,
// green and blue sliders. In add mode ("new") every swatch flashes and the next one clicked
// is overwritten by the editor; hiding the toolshelf ends add mode.
class paint_slider_toolshelf : public c_ui_vehicle_editor_slideout_toolshelf
{
public:
    static constexpr uint32_t custom_swatch_count = 35;

    // Holds everything below, centred in the toolshelf.
    c_ui_element_composite_ext* content = nullptr;
    c_ui_element_heading* heading = nullptr;
    // 0 to 255 in steps of 1.
    c_ui_element_slider* red_slider = nullptr;
    c_ui_element_slider* green_slider = nullptr;
    c_ui_element_slider* blue_slider = nullptr;
    // The add button, then the swatches.
    c_ui_element_grid_container* custom_grid = nullptr;
    c_ui_element_point_button* add_button = nullptr;
    // In slot order; owned by the grid.
    mm_queue<c_ui_vehicle_editor_paint_button*> custom_swatches;
    // The last clicked swatch.
    mm_color8 selected_color{255, 255, 255, 255};
    uint32_t selected_index = 0;
    // The next clicked slot is overwritten.
    bool edit_mode = false;

    paint_slider_toolshelf(float x_offset, float y_offset, float box_height, uint32_t anchor_kind,
                           uint32_t direction);

    void init(mm_ui_context& ctx) override;
    // The slide, then the add button shows whether add mode is on.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // A swatch's click is remembered as the selection before the handler hears of it.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;
    void apply_offset() override;
    // As the base; hiding also ends add mode.
    void set_shown(bool value, bool immediate) override;
    // Stacks heading, grid and sliders and sizes the toolshelf around them.
    void fit_width(mm_ui_context& ctx) override;

    // Add mode on or off, every swatch flashing with it.
    void set_edit_mode(bool flag);
    // The swatch of that slot takes the colour; a slot without swatch is ignored.
    void set_swatch_color(mm_ui_context& ctx, uint32_t slot, mm_color8 color);
};

/*
 * Carries the custom colour sliders over into the paint colour while they are shown in paint or
 * build mode, and keeps the current colour swatch in step. It compares state on each call, with
 * paint_slider_flag remembering whether a slider was held on the previous one.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/ui/widgets/buttons/c_ui_element_drag_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "game/editors/vehicle/paint/paint_zones.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_box.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_button.h"
#include "game/editors/vehicle/ui/toolshelves/paint_slider_toolshelf.h"

void c_game_state_vehicle_editor::vehicle_editor_update_paint_sliders()
{
    if ((mode != mode_paint && mode != mode_build) || ui_root == nullptr || ui_root->paint_box == nullptr)
        return;
    c_ui_vehicle_editor_paint_box& box = *ui_root->paint_box;
    paint_slider_toolshelf* sliders = box.custom_colors_toolshelf;
    if (sliders == nullptr || !sliders->shown)
        return;
    c_ui_element_slider* channels[] = {sliders->red_slider, sliders->green_slider, sliders->blue_slider};
    // Starts from the present colour, so a channel whose slider is missing keeps its value.
    uint8_t bytes[3] = {paint_color.r, paint_color.g, paint_color.b};
    bool held = false;
    for (uint32_t i = 0; i < 3; ++i)
    {
        if (channels[i] == nullptr)
            continue;
        // get_value snaps to the step and keeps the range.
        bytes[i] = uint8_t(channels[i]->get_value());
        held = held || (channels[i]->handle != nullptr && channels[i]->handle->is_pressed != 0);
    }
    const mm_color8 color{bytes[0], bytes[1], bytes[2], 255};
    // The second condition fires once on release: the flag is still 1 from the last call but no
    // handle is pressed, so the colour is committed even if unchanged.
    if (!paint_colors_equal(color, paint_color) || (paint_slider_flag != 0 && !held))
    {
        paint_color = color;
        paint_color_previous = color;
        // The render pass's cached images would be marked stale here once no slider is held;
        // the editor render does not keep any yet.
        if (c_ui_vehicle_editor_paint_button* swatch = box.current_color_button)
            swatch->set_color(ui.ctx, color);
    }
    // Set last, because the test above needs the previous call's value.
    paint_slider_flag = held ? 1 : 0;
}

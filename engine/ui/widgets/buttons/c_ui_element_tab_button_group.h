#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"

class c_ui_element_capsule;
class c_ui_element_rectangle;
class c_ui_element_rectangle_button;
class c_ui_element_rounded_rectangle;
class c_ui_element_text;
class c_ui_element_tool_shelf;

// The row of tabs over a tabbed view. Exactly one tab is selected and drawn taller; each
// tab's button pushes its own command when clicked, and the gamepad's tab actions step
// through the tabs, wrapping, by clicking the next one.
class c_ui_element_tab_button_group : public c_ui_element_composite_ext
{
public:
    // One tab. It clips to its box, so its taller button and outline show rounded top
    // corners only, and the bar at its bottom only on the selected (taller) tab.
    class button : public c_ui_element_clip_container
    {
    public:
        c_ui_element_rounded_rectangle* outline = nullptr;
        c_ui_element_rectangle_button* button_element = nullptr;
        c_ui_element_text* label_text = nullptr;
        c_ui_element_capsule* indicator = nullptr;
        uint8_t selected = 0;
        mm_string label;
        uint32_t release_command = 0;

        button(float box_width, float box_height, const mm_string& caption, uint32_t command);

        void init(mm_ui_context& ctx) override;
        // Colours the caption after the button's state.
        void update(mm_platform& platform, mm_ui_context& ctx) override;
        // The outline shows only while the button is hovered.
        void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    };

    // Tabs in order; the shelf owns them.
    mm_queue<button*> tabs;
    c_ui_element_rectangle* underline = nullptr;
    c_ui_element_tool_shelf* shelf = nullptr;

    c_ui_element_tab_button_group(float x_offset, float y_offset, float box_width, float box_height,
                                  uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // Moves each tab's height a fifth of the way to its target.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The root sends the tab actions here while the group is visible.
    bool is_tab_receiver() override;
    bool on_tab_left(mm_ui_context& ctx, mm_ui_command_queue& commands) override;
    bool on_tab_right(mm_ui_context& ctx, mm_ui_command_queue& commands) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // A clicked tab becomes the selected one; the notification ends here.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;

    // Appends a tab at the end of the row; the first one added is selected.
    button* add_tab(mm_ui_context& ctx, const mm_string& label, uint32_t release_command);

private:
    // Selects the tab `step` places from the selected one and clicks it.
    bool click_neighbour(mm_ui_context& ctx, mm_ui_command_queue& commands, int32_t step);
};

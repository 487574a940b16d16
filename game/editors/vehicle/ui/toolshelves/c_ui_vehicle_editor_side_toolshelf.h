#pragma once

#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_point_button;
class c_ui_element_point_button_toggle;
class c_ui_element_rectangle;
class c_ui_element_rounded_rectangle;
class c_ui_toggle_group;

// The common part of the vertical toolshelves at the middle of the left screen edge (the
// selection grid's and the logic mode's): a column of buttons 0.14 across on a rounded panel
// that reaches past the screen edge, sliding in from the left while it fades in. It starts
// hidden; the editor shows it for its mode.
class c_ui_vehicle_editor_side_toolshelf : public c_ui_element_view_container
{
public:
    static constexpr float panel_width = 0.14f;

    // What a button's tool bubble says.
    struct tool_text
    {
        const char* title;
        const char* description;
    };

    c_ui_element_rounded_rectangle* background = nullptr;

    // 0.14 wide, anchor 3.
    c_ui_vehicle_editor_side_toolshelf();

    // The container's init, hidden at once, and the background; kinds then add their
    // buttons and end with finish.
    void init(mm_ui_context& ctx) override;

protected:
    // A toggle at `y` with its indicator on the left and its tool bubble to the right.
    c_ui_element_point_button_toggle* add_toggle(mm_ui_context& ctx, float y, const char* sprite, uint32_t command,
                                                 c_ui_toggle_group* group, const tool_text& text);
    // A push button at `y` with its tool bubble to the right.
    c_ui_element_point_button* add_button(mm_ui_context& ctx, float y, const char* sprite, uint32_t command,
                                          const tool_text& text);
    // A thin dark line across the middle of the column.
    c_ui_element_rectangle* add_separator(mm_ui_context& ctx, float y);
    // The panel's height; the background reaches a little below it.
    void finish(mm_ui_context& ctx, float panel_height);
};

// The clip containers the editor's root holds the side toolshelves in: they take the panel's
// width plus a margin and its background's height.
void side_toolshelf_hold(mm_ui_context& ctx, c_ui_element_clip_container& holder,
                         c_ui_vehicle_editor_side_toolshelf* panel);

#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"

#include <cstdint>

class c_ui_element_point_button;
class c_ui_element_point_button_toggle;
class c_ui_element_rounded_rectangle;
class c_ui_element_tool_shelf;
class c_ui_toggle_group;

// A strip of tool buttons on a rounded panel that slides out of one of its sides and back:
// the content is clipped to the strip's own box, so sliding it a whole width or height away
// hides it. Kinds of toolshelf append their buttons to `shelf` in their init, then call
// fit_width and set_shown(false, true): every toolshelf starts hidden.
class c_ui_vehicle_editor_slideout_toolshelf : public c_ui_element_clip_container
{
public:
    // The side the content hides toward.
    enum e_slide_direction : uint32_t
    {
        slide_up = 0,
        slide_down = 1,
        slide_left = 2,
        slide_right = 3,
    };
    // Share of the remaining distance the content moves per update step.
    static constexpr float slide_rate = 0.2f;

    // Children made by init: the panel under everything and the centred row of buttons.
    c_ui_element_rounded_rectangle* background = nullptr;
    c_ui_element_tool_shelf* shelf = nullptr;
    uint32_t slide_direction = slide_up;
    // The current slide of the content.
    float offset_x = 0.0f;
    float offset_y = 0.0f;
    // Wanted visible; the content reaches its place over the next steps.
    bool shown = false;

    c_ui_vehicle_editor_slideout_toolshelf(float x_offset, float y_offset, float box_height, uint32_t anchor_kind,
                                           uint32_t direction);

    void init(mm_ui_context& ctx) override;
    // The children's update, then one step of the slide.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Moves the content to the current offset.
    virtual void apply_offset();
    // Wanted shown or hidden; with `immediate` the content is at once where it goes.
    virtual void set_shown(bool value, bool immediate);
    // As wide as the row plus a margin; the panel follows.
    virtual void fit_width(mm_ui_context& ctx);
    // Where the content goes: its place while shown, a whole side away while hidden.
    mm_vec2 get_slide_target() const;

protected:
    // Buttons 0.14 across appended to the row, each with its text bubble above it.
    c_ui_element_point_button* append_button(mm_ui_context& ctx, const char* sprite, const char* tooltip,
                                             uint32_t command);
    // A toggle with its bar along the bottom, in `group` when there is one.
    c_ui_element_point_button_toggle* append_toggle(mm_ui_context& ctx, const char* sprite, const char* tooltip,
                                                    uint32_t command, c_ui_toggle_group* group);
};

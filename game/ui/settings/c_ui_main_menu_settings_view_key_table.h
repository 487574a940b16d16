#pragma once

#include "engine/platform/mm_platform_input.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/buttons/c_ui_element_button_base.h"
#include "engine/ui/widgets/inputs/c_ui_element_selector.h"
#include "game/ui/settings/c_ui_main_menu_settings_view.h"

#include <cstdint>

class c_input_action;
class c_input_bindings;
class c_ui_element_capsule;
class c_ui_element_heading;
class c_ui_element_point_button;
class c_ui_element_rectangle_button;
class c_ui_element_rounded_rectangle;
class c_ui_element_text;

// Every action of an edited binding table, grouped by category under a heading with the
// keyboard and gamepad column titles: a key row per button action, an axis row per axis
// action. Rows point into the table they were built from and are refreshed, never rebuilt.
class c_ui_main_menu_settings_view::key_table : public c_ui_element_composite_ext
{
public:
    class action;
    class key_action;
    class key_action_axis;

    // The row whose button was clicked last: the settings screen's callbacks act on it.
    action* selected = nullptr;
    mm_queue<c_ui_element_heading*> headings;
    mm_queue<action*> rows;

    key_table(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    // Headings and rows of categories 0 to 8; the table's height becomes the list's.
    void build(mm_ui_context& ctx, const mm_platform_pad* pads, c_input_bindings& bindings);
    void refresh_rows(mm_ui_context& ctx);
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // A click inside a row selects that row before the clicked button's own callback runs.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;
};

// What key and axis rows share: the label and the pulsing outline over the column being
// captured.
class c_ui_main_menu_settings_view::key_table::action : public c_ui_element_composite_ext
{
public:
    // A pad and one of its axes; (-1, -1) for none.
    struct pad_axis_data
    {
        int32_t pad_index = -1;
        int32_t axis = -1;
        bool operator==(const pad_axis_data&) const = default;
    };

    // The action of the edited table (not owned).
    c_input_action* bound_action = nullptr;
    c_ui_element_text* label = nullptr;
    uint32_t is_axis = 0;
    // Set while the capture overlay works on this row.
    uint8_t capturing = 0;
    c_ui_element_rounded_rectangle* outline = nullptr;
    uint32_t pulse_step = 0;
    float pulse = 0.0f;
    uint8_t alpha = 255;

    action(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
           c_input_action* input);

    // Axis rows: the first handler goes on both arrows of the selector, the second on the
    // invert button.
    virtual void set_callbacks(c_ui_element_button_base::click_callback_function, 
                               c_ui_element_button_base::click_callback_function, void*)
    {
    }
    virtual pad_axis_data get_pad_axis() const { return {}; }
    virtual void update_meter(mm_ui_context&, const mm_platform_pad*) {}
    virtual void refresh(mm_ui_context& ctx) = 0;
    // The x of a column's box, where the outline goes while that column is captured; key rows
    // only.
    virtual float column_x(uint32_t) const { return 0.0f; }

    // The outline pulses while capturing.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

protected:
    // Every part but the outline at the row's alpha.
    virtual void set_parts_alpha(mm_ui_context& ctx, uint8_t value);
};

// A button action: a keyboard/mouse box and, unless the action has no gamepad column, a
// gamepad box, each with a clear button.
class c_ui_main_menu_settings_view::key_table::key_action : public action
{
public:
    c_ui_element_text* keyboard_text = nullptr;
    c_ui_element_rectangle_button* keyboard_box = nullptr;
    c_ui_element_point_button* keyboard_clear = nullptr;
    c_ui_element_text* gamepad_text = nullptr;
    c_ui_element_rectangle_button* gamepad_box = nullptr;
    c_ui_element_point_button* gamepad_clear = nullptr;

    using action::action;

    void init(mm_ui_context& ctx) override;
    void refresh(mm_ui_context& ctx) override;
    float column_x(uint32_t column) const override;

protected:
    void set_parts_alpha(mm_ui_context& ctx, uint8_t value) override;
};

// An axis action: a selector of (pad, axis) pairs, a meter of the chosen axis and an
// invert button.
class c_ui_main_menu_settings_view::key_table::key_action_axis : public action
{
public:
    c_ui_element_selector<pad_axis_data>* selector = nullptr;
    c_ui_element_capsule* meter_track = nullptr;
    c_ui_element_capsule* meter_fill = nullptr;
    c_ui_element_point_button* invert_button = nullptr;
    // The platform's pads (not owned).
    const mm_platform_pad* pads = nullptr;

    key_action_axis(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                    c_input_action* input, const mm_platform_pad* pad_states);

    void init(mm_ui_context& ctx) override;
    void set_callbacks(c_ui_element_button_base::click_callback_function axis_handler,
                       c_ui_element_button_base::click_callback_function invert_handler, void* user_data) override;
    pad_axis_data get_pad_axis() const override;
    void update_meter(mm_ui_context& ctx, const mm_platform_pad* pad_states) override;
    void refresh(mm_ui_context& ctx) override;
    // The meter's middle, as the fill's right-edge x.
    float meter_base_x() const;

protected:
    void set_parts_alpha(mm_ui_context& ctx, uint8_t value) override;
};

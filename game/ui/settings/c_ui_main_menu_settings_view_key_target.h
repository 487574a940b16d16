#pragma once

#include "game/ui/settings/c_ui_main_menu_settings_view_key_table.h"

#include <cstdint>

class c_ui_element_rectangle;

// The full-screen overlay of a rebinding: while it captures it is the context's captured
// element (keys and mouse buttons reach it) and its modal element (pad buttons reach it and
// gamepad navigation stops), and it swallows every click. A key or button is taken on
// release; a key another action of the same category uses is refused once, in red, and
// taken from that action when pressed again.
class c_ui_main_menu_settings_view::key_target : public c_ui_element_composite_ext
{
public:
    using completion_function = void (*)(mm_ui_context& ctx, void* user_data);

    completion_function completion = nullptr;
    void* completion_data = nullptr;
    c_ui_element_rectangle* dim_panel = nullptr;
    c_ui_element_text* line1 = nullptr;
    c_ui_element_text* line2 = nullptr;
    c_ui_element_text* line3 = nullptr;
    // 0 idle, 1 keyboard and mouse capture, 2 gamepad capture.
    uint32_t mode = 0;
    key_table::action* row = nullptr;
    uint32_t last_refused_key = 106;
    uint32_t last_refused_mouse_button = 9;
    uint32_t last_refused_gamepad_button = 49;
    float fade = 0.0f;
    mm_ui_context* context = nullptr;
    // The table conflicts are looked up in: the controls tab's working copy (not owned).
    c_input_bindings* bindings = nullptr;

    key_target(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    mm_ui_element* hit_test(float x, float y) override;
    bool on_key(mm_platform& platform, mm_ui_context& ctx, mm_ui_command_queue& queue, e_key_code key,
                uint32_t action) override;
    bool on_mouse_button(mm_ui_context& ctx, mm_ui_command_queue& queue, uint32_t button, uint32_t action) override;
    bool on_gamepad_button(mm_ui_context& ctx, mm_ui_command_queue& queue, uint32_t device, uint32_t button,
                           uint32_t action) override;
    // The swallowed click goes no further.
    void on_release(mm_ui_context&, float, float, mm_ui_command_queue&) override {}
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Column 0 captures a key or mouse button, column 1 a pad button. Axis rows, and column 1
    // of an action without a gamepad column, are ignored.
    void begin_capture(key_table::action* target_row, uint32_t column);

private:
    void end_capture();
    void finish(mm_ui_context& ctx);
    void show_line(c_ui_element_text* line, const mm_string& text, mm_color8 color);
    // The conflict lines for `other`'s binding text.
    void show_conflict(const c_input_action& other, const mm_string& other_text);
};

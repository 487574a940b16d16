#pragma once

#include "engine/audio/c_audio_sound.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_capsule_tooltip;
class c_ui_element_highlight_arrow;

// What the point and rectangle buttons share: the three colour states (normal, hovered,
// pressed), UI commands pushed on press, release and double click, the hover, press and
// release sounds, a callback after a completed click, a tooltip shown while hovered and the
// tutorial highlight arrow beside the button. A disabled button ignores input. The kinds
// of button make their parts and colour them for the state.
class c_ui_element_button_base : public c_ui_element_composite_ext
{
public:
    enum e_state : uint32_t
    {
        state_normal = 0,
        state_hovered = 1,
        state_pressed = 2,
    };
    // A release within this many update steps (480 ms) of the previous one is a double click.
    static constexpr uint32_t double_click_steps = 30;

    using click_callback_function = void (*)(mm_ui_context& ctx, void* user_data);

    uint8_t alpha = 255;
    // Optional owned child.
    c_ui_element_capsule_tooltip* tooltip = nullptr;
    // Pushed onto the UI command queue; 0 pushes nothing.
    uint32_t release_command = 0;
    uint32_t press_command = 0;
    uint32_t double_click_command = 0;
    // Update steps since the last release, counted up to double_click_steps. It starts
    // there: before the first release there is nothing to double-click with.
    uint32_t double_click_counter = double_click_steps;
    uint8_t enabled = 1;
    // Takes part in gamepad navigation.
    uint8_t navigable = 1;
    // The tooltip was shown for the current hover.
    uint8_t tooltip_shown = 0;
    // The tooltip was hidden since the hover ended.
    uint8_t tooltip_hidden = 1;
    uint32_t state = state_normal;
    // Owned child, made on the first show_highlight_arrow.
    c_ui_element_highlight_arrow* highlight_arrow = nullptr;
    // Called after a completed click, with user_data.
    click_callback_function click_callback = nullptr;
    void* user_data = nullptr;
    // Played through the context's audio player.
    c_audio_sound hover_sound;
    c_audio_sound press_sound;
    c_audio_sound release_sound;

    c_ui_element_button_base(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                             uint32_t release_command_code);

    // The children's update, then the double-click count and the tooltip's show and hide.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void on_hover_enter(mm_ui_context& ctx) override;
    void on_hover_leave(mm_ui_context& ctx) override;
    void on_capture(mm_ui_context& ctx) override;
    void on_capture_lost(mm_ui_context& ctx, mm_ui_command_queue& queue) override;
    void on_press(mm_ui_context& ctx, float x, float y, mm_ui_command_queue& queue) override;
    // The click: double-click command, state, handler, release command, sound, callback.
    void on_release(mm_ui_context& ctx, float x, float y, mm_ui_command_queue& queue) override;
    // Points the arrow at side 0 (above), 1 (below), 2 (left) or 3 (right) of the button.
    void show_highlight_arrow(mm_ui_context& ctx, uint32_t side) override;
    void hide_highlight_arrow() override;

    // A disabled button loses its pressed look when it holds the capture.
    virtual void set_enabled(mm_ui_context& ctx, bool value);
    // Colours the parts for the current state.
    virtual void update_state_colors(mm_ui_context& ctx) = 0;

    // Replaces the tooltip (the old one is released and deleted); the new one is attached,
    // kept invisible and shown while the button is hovered.
    void set_tooltip(mm_ui_context& ctx, c_ui_element_capsule_tooltip* new_tooltip);

protected:
    // state = value, then the colours.
    void set_state(mm_ui_context& ctx, uint32_t value);
    // Where the arrow points for a side, from the button's top-left corner (y up).
    virtual mm_vec2 highlight_arrow_point(uint32_t side) const = 0;
};

#pragma once

#include "engine/audio/c_audio_sound.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_font_text.h"
#include "engine/ui/mm_ui_element_composite.h"

#include <cstdint>

class c_audio_manager;
class mm_resource_texture;

// The engine's sprite button: its look is one of three sprites (normal, hovered, pressed)
// with a label, state colours and optional sounds, and it pushes one command when pressed
// and another when released over itself. The normal sprite sets the scale: it is sized to
// the button's width, and the other two are drawn at the same scale. Owners that want a
// label set `label_text` before init; the height may be set after init.
class mm_ui_element_button_push : public mm_ui_element_composite
{
public:
    enum e_state : uint32_t
    {
        state_normal = 0,
        state_hovered = 1,
        state_pressed = 2,
    };
    enum e_hit_shape : uint32_t
    {
        hit_box = 0,
        hit_circle = 1,
    };

    // Sprite sizes in UI units, set by init.
    float normal_size[2] = {};
    float hover_size[2] = {};
    float pressed_size[2] = {};
    // u_left, u_right, v_bottom, v_top.
    float normal_uv[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float hover_uv[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float pressed_uv[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    mm_resource_texture* normal_texture = nullptr;
    mm_resource_texture* hover_texture = nullptr;
    mm_resource_texture* pressed_texture = nullptr;
    mm_string normal_sprite;
    mm_string hover_sprite;
    mm_string pressed_sprite;
    // UI units per atlas pixel, set by init.
    float pixel_scale = 1.0f;
    // Label alpha.
    uint8_t alpha = 255;
    // A factor on the hit area.
    float hit_scale = 1.0f;
    // Sprite tint and label colour per state.
    mm_color8 normal_color{255, 255, 255, 255};
    mm_color8 active_color{255, 255, 255, 255};
    mm_color8 disabled_color{255, 255, 255, 255};
    mm_font_text label;
    mm_string label_text;
    float label_scale = 0.002f;
    float label_spacing = 2.0f;
    // Pushed when not 0.
    uint32_t press_command = 0;
    uint32_t release_command = 0;
    uint8_t enabled = 1;
    uint32_t state = state_normal;
    uint32_t hit_shape = hit_box;
    // Played through the context's audio player.
    c_audio_sound hover_sound;
    c_audio_sound press_sound;
    c_audio_sound release_sound;

    // Height 1 until init sizes it from the normal sprite; anchor 4.
    mm_ui_element_button_push(float x_offset, float y_offset, float box_width, const mm_string& normal,
                              const mm_string& hovered, const mm_string& pressed, uint32_t press_code,
                              uint32_t release_code);

    // Lays the label out and takes the sprites. A normal sprite that is not registered
    // leaves the button at its constructed size, without sprites.
    void init(mm_ui_context& ctx) override;
    void release(mm_ui_context& ctx) override;
    // The children are not updated.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The state's sprite and the label, centred on the box, then the children.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    mm_ui_element* hit_test(float x, float y) override;
    bool is_navigation_box() override { return enabled && visible; }
    bool is_navigation_target() override { return enabled && visible; }
    void on_hover_enter(mm_ui_context& ctx) override;
    void on_hover_leave(mm_ui_context& ctx) override;
    void on_capture(mm_ui_context& ctx) override;
    void on_capture_lost(mm_ui_context& ctx, mm_ui_command_queue& queue) override;
    void on_press(mm_ui_context& ctx, float x, float y, mm_ui_command_queue& queue) override;
    // Pushes the release command only while the cursor is still over the button.
    void on_release(mm_ui_context& ctx, float x, float y, mm_ui_command_queue& queue) override;

    virtual void set_enabled(mm_ui_context& ctx, bool value);
    // The label's alpha, written into its glyphs.
    virtual void set_alpha(mm_ui_context& ctx, uint8_t value);
    virtual void set_normal_color(mm_ui_context& ctx, mm_color8 color);
    virtual void set_disabled_color(mm_ui_context& ctx, mm_color8 color);
    virtual void set_active_color(mm_ui_context& ctx, mm_color8 color);
    // Writes the colour into every glyph of the label.
    virtual void apply_label_color(mm_ui_context& ctx, mm_color8 color);

    // Plays the sound at the button's opacity; nothing without a sound or a player.
    void play_sound(const c_audio_sound& sound, c_audio_manager* player) const;

private:
    mm_color8 label_color{255, 255, 255, 255};
};

#pragma once

#include "game/ui/settings/c_ui_main_menu_settings_view.h"
#include "game/ui/settings/settings_tab_fade.h"

class c_application_data;
class c_ui_element_heading;
class c_ui_element_named_slider;

// The five volumes of the player's settings as percentage sliders. The saved values are
// what the volumes were when last loaded or stored.
class c_ui_main_menu_settings_view::audio_tab : public c_ui_element_composite_ext
{
public:
    settings_tab_fade fade;
    c_ui_element_heading* title = nullptr;
    c_ui_element_heading* volume_heading = nullptr;
    c_ui_element_named_slider* master = nullptr;
    c_ui_element_named_slider* sounds = nullptr;
    c_ui_element_named_slider* environment = nullptr;
    c_ui_element_named_slider* music = nullptr;
    c_ui_element_named_slider* voice = nullptr;
    float saved_master = 0.0f;
    float saved_environment = 0.0f;
    float saved_sounds = 0.0f;
    float saved_music = 0.0f;
    float saved_voice = 0.0f;

    audio_tab(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // The settings tabs' fade; the controls tab runs the same step.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    void load_from_settings(mm_ui_context& ctx, c_application_data& data);
    void store_to_settings(c_application_data& data);
    bool has_changes() const;

    float get_master_volume() const { return volume_of(*master); }
    float get_sounds_volume() const { return volume_of(*sounds); }
    float get_environment_volume() const { return volume_of(*environment); }
    float get_music_volume() const { return volume_of(*music); }
    float get_voice_volume() const { return volume_of(*voice); }

    // A slider's value as a volume 0 to 1.
    static float volume_of(const c_ui_element_named_slider& slider);
};

// Puts a value on a named slider as the settings tabs load them: snapped to the step and
// kept in range, with the value label rewritten.
void settings_slider_show(mm_ui_context& ctx, c_ui_element_named_slider& slider, float value);

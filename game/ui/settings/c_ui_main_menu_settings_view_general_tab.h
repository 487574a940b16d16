#pragma once

#include "engine/ui/widgets/inputs/c_ui_element_named_selector.h"
#include "game/services/settings/color_palettes.h"
#include "game/ui/settings/c_ui_main_menu_settings_view.h"
#include "game/ui/settings/settings_tab_fade.h"

#include <cstdint>

class c_application_data;
class c_ui_element_heading;
class mm_platform;

// The HUD flags, the accessibility choices (colour palette, blood, particles), the physics
// detail and two gameplay settings. Eight live in "save.xml", palette, blood and particles in
// "graphics_config.xml". The saved values are what the settings held when last loaded.
class c_ui_main_menu_settings_view::general_tab : public c_ui_element_composite_ext
{
public:
    // The values the tab edits, in the selectors' order.
    struct values
    {
        bool clock = false;
        bool player_names = false;
        bool hide_chat = false;
        bool keybind_hints = false;
        uint32_t tooltip_detail = 1;
        e_accessibility_palette_preset palette = accessibility_palette_classic;
        int32_t blood = 0;
        int32_t particles = 0;
        float physics_detail = 0.0f;
        bool wildlife = true;
        uint32_t fish_spawn_rate = 2;
        bool operator==(const values&) const = default;
    };

    settings_tab_fade fade;
    c_ui_element_heading* title = nullptr;
    c_ui_element_heading* hud_heading = nullptr;
    c_ui_element_heading* accessibility_heading = nullptr;
    c_ui_element_heading* physics_heading = nullptr;
    c_ui_element_heading* gameplay_heading = nullptr;
    c_ui_element_named_selector<bool>* clock = nullptr;
    c_ui_element_named_selector<bool>* player_names = nullptr;
    c_ui_element_named_selector<bool>* new_chat_messages = nullptr;
    c_ui_element_named_selector<bool>* keybind_hints = nullptr;
    c_ui_element_named_selector<unsigned int>* tooltip_detail = nullptr;
    c_ui_element_named_selector<e_accessibility_palette_preset>* color_palette = nullptr;
    c_ui_element_named_selector<int>* blood_effects = nullptr;
    c_ui_element_named_selector<int>* particle_effects = nullptr;
    c_ui_element_named_selector<float>* physics_detail = nullptr;
    c_ui_element_named_selector<bool>* wildlife = nullptr;
    c_ui_element_named_selector<unsigned int>* fish_spawn_rate = nullptr;
    values saved_values;

    general_tab(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // The settings tabs' fade.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Fills the option lists, then loads the settings.
    void populate(mm_ui_context& ctx, c_application_data& data);
    // Each selector to its setting's option (one matching none keeps its choice); the
    // settings' values become the saved ones.
    void load_from_settings(c_application_data& data);
    // The selectors into the settings, the chosen palette made current, both files saved;
    // false when one could not be written.
    bool apply(mm_platform& platform, c_application_data& data);
    bool has_changes() const;

    // What the selectors show now.
    values current() const;
    // The settings' values.
    static values of_settings(const c_application_data& data);
    // The values into the live settings (the pause menu copies them every frame, so HUD
    // changes show at once); the palette table is left alone.
    static void store(const values& v, c_application_data& data);
};

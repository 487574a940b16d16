#pragma once

#include "engine/platform/mm_platform_input.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_dropdown_list.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_selector.h"
#include "game/services/input/c_input_bindings.h"
#include "game/ui/settings/c_ui_main_menu_settings_view.h"
#include "game/ui/settings/settings_tab_fade.h"

class c_application_data;
class c_ui_element_heading;
class c_ui_element_named_slider;
class mm_platform;

// The mouse settings, the vehicle camera mode and the key binder. The key table edits a
// working copy of the whole binding table, which reaches the live bindings only on apply
// (or the screen's reset); the copy is taken from the live table only by populate, so
// unapplied bindings survive leaving and reopening the screen.
class c_ui_main_menu_settings_view::controls_tab : public c_ui_element_composite_ext
{
public:
    settings_tab_fade fade;
    c_ui_element_heading* title = nullptr;
    c_ui_element_heading* mouse_heading = nullptr;
    c_ui_element_named_selector<unsigned int>* invert_x = nullptr;
    c_ui_element_named_selector<unsigned int>* invert_y = nullptr;
    c_ui_element_named_slider* sensitivity = nullptr;
    c_ui_element_named_slider* aspect = nullptr;
    c_ui_element_named_selector<bool>* smoothing = nullptr;
    // Values as the settings store them: 0 fixed yaw, 1 fixed, 2 free.
    c_ui_element_named_dropdown_list<int>* camera_mode = nullptr;
    keybinder* binder = nullptr;
    float saved_sensitivity = 0.0f;
    float saved_aspect = 0.0f;
    c_input_bindings working_bindings;

    controls_tab(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // The settings tabs' fade, as the audio tab runs it.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Copies the live bindings, fills the option lists and sets every widget, then builds
    // the key table. Once, when the screen loads.
    void populate(mm_ui_context& ctx, c_application_data& data, const mm_platform_pad* pads);
    // The widgets from the settings and the rows from the working copy, which is kept.
    void load_from_settings(c_application_data& data, mm_ui_context& ctx);
    // The widgets into the settings and the working bindings over the live ones, then
    // "save.xml" is written; false when it could not be.
    bool apply(mm_platform& platform, c_application_data& data);
    bool has_changes(const c_application_data& data) const;

private:
    // Steps 2 to 5 of populate without the option lists.
    void show_values(mm_ui_context& ctx, const c_application_data& data);
};

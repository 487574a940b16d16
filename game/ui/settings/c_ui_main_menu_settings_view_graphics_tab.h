#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_dropdown_list.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_selector.h"
#include "game/services/settings/c_persistent_data_graphics.h"
#include "game/ui/settings/c_ui_main_menu_settings_view.h"
#include "game/ui/settings/settings_tab_fade.h"

#include <cstdint>

class c_application_data;
class c_ui_element_heading;
class c_ui_element_named_slider;
class mm_platform;

// One size of the resolution list.
struct window_resolution
{
    uint32_t width = 0;
    uint32_t height = 0;
    bool operator==(const window_resolution&) const = default;
};

// The graphics settings and the window's mode, size and vsync. The pickers write a working
// copy of the graphics record as soon as they change; apply stores it, saves both settings
// files and changes the running window.
class c_ui_main_menu_settings_view::graphics_tab : public c_ui_element_composite_ext
{
public:
    // The pickers whose change writes the working copy at once.
    enum e_choice : uint32_t
    {
        choice_window_mode,
        choice_resolution,
        choice_antialiasing,
        choice_vsync,
        choice_motion_blur,
        choice_ocean_foam,
        choice_ocean_reflections,
        choice_bloom,
        choice_shadow_quality,
        choice_shadow_resolution,
        choice_ssao_quality,
        choice_light_volume_quality,
        choice_tree_quality,
        choice_monitor_quality,
        choice_count,
    };

    settings_tab_fade fade;
    c_ui_element_heading* title = nullptr;
    c_ui_element_heading* quality_heading = nullptr;
    c_ui_element_heading* fov_heading = nullptr;
    c_ui_element_named_selector<e_window_mode>* window_mode = nullptr;
    c_ui_element_named_dropdown_list<window_resolution>* resolution = nullptr;
    c_ui_element_named_dropdown_list<unsigned int>* antialiasing = nullptr;
    c_ui_element_named_selector<unsigned int>* vsync = nullptr;
    c_ui_element_named_dropdown_list<unsigned int>* shadow_quality = nullptr;
    c_ui_element_named_dropdown_list<unsigned int>* shadow_resolution = nullptr;
    c_ui_element_named_dropdown_list<unsigned int>* ssao_quality = nullptr;
    c_ui_element_named_dropdown_list<unsigned int>* light_volume_quality = nullptr;
    c_ui_element_named_selector<unsigned int>* motion_blur = nullptr;
    c_ui_element_named_selector<unsigned int>* vehicle_foam = nullptr;
    c_ui_element_named_selector<unsigned int>* ocean_foam = nullptr;
    c_ui_element_named_selector<unsigned int>* ocean_reflections = nullptr;
    c_ui_element_named_selector<unsigned int>* bloom = nullptr;
    c_ui_element_named_dropdown_list<unsigned int>* tree_quality = nullptr;
    c_ui_element_named_dropdown_list<unsigned int>* monitor_quality = nullptr;
    c_ui_element_named_slider* fov_first_person = nullptr;
    c_ui_element_named_slider* fov_first_person_vehicle = nullptr;
    c_ui_element_named_slider* fov_third_person = nullptr;
    c_ui_element_named_slider* view_distance = nullptr;
    c_ui_element_named_slider* camera_shake = nullptr;
    // The working copy; only its 16 settings words are used.
    c_persistent_data_graphics working;
    uint32_t saved_view_distance = 0;
    uint32_t saved_camera_shake = 0;
    uint32_t saved_fov_first_person = 0;
    uint32_t saved_fov_first_person_vehicle = 0;
    uint32_t saved_fov_third_person = 0;

    graphics_tab(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // The tab fade, and Shadow Resolution usable only while shadows are on.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // An arrow of one of the selectors stepped.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;

    // Fills the option lists and sets every widget from the working copy (which the caller
    // filled) and the persistent fields of view. `selected` is a position in `resolutions`
    // counted from 0; outside the list nothing is selected.
    void populate(mm_ui_context& ctx, const mm_queue<window_resolution>& resolutions, uint32_t selected,
                  c_application_data& data);
    void load_from_settings(c_application_data& data, mm_ui_context& ctx);
    // Stores the working copy and the persistent values, saves both files and changes the
    // running window where its mode, size or vsync changed; false when a file could not be
    // written.
    bool apply(mm_platform& platform, c_application_data& data);
    // The stored record back to its defaults, saved, and the window changed to match; the
    // fields of view to 70. The swap interval and the vehicle foam stay. False when the
    // graphics file could not be written.
    bool reset_to_defaults(mm_platform& platform, c_application_data& data);
    bool has_changes(const c_application_data& data) const;

    // One picker's value into the working copy.
    void take_choice(e_choice choice);

private:
    // A dropdown's change callback and what it needs to know.
    struct choice_link
    {
        graphics_tab* tab = nullptr;
        e_choice choice = choice_count;
    };
    choice_link links[choice_count];

    // Shadow Resolution usable only while Shadow Quality is not Disabled.
    void follow_shadow_quality(mm_ui_context& ctx);
};

// The 16 settings words of one graphics record copied over another's (not the version and
// the write marker).
void graphics_copy_settings(c_persistent_data_graphics& to, const c_persistent_data_graphics& from);

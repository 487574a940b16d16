#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_application_data;
struct character_appearance;
struct mm_platform_cursor;
// For the pause menu's settings view.
class mm_platform;
struct mm_platform_pad;
class c_ui_element_composite_ext;
class c_ui_element_file_thumbnail;
class mm_ui_context;
class mm_ui_element;
class mm_ui_element_composite;
struct render_colour_grading;

// The in-game menus' service to a game state. The menus sit above the session and
// implement it; a game state without one builds no menu and skips every call to it.
class c_game_state_menus
{
public:
    virtual ~c_game_state_menus() = default;

    // The pause menu's borrowed load and settings screens: each made as a child of the menu
    // with its codes (null when the menus cannot make it), shown and hidden, its selected save
    // for the delete dialog, the settings re-read, and the audio tab's five sliders (0..100).
    virtual c_ui_element_composite_ext* make_pause_menu_load_view(mm_ui_context&, c_ui_element_composite_ext&,
                                                                  int32_t, int32_t, int32_t)
    {
        return nullptr;
    }
    virtual c_ui_element_composite_ext* make_pause_menu_settings_view(mm_ui_context&, c_ui_element_composite_ext&,
                                                                      int32_t, int32_t, int32_t, int32_t, int32_t)
    {
        return nullptr;
    }
    virtual void set_pause_menu_view_shown(mm_ui_context&, c_ui_element_composite_ext&, bool) {}
    virtual c_ui_element_file_thumbnail* get_pause_menu_selected_save(c_ui_element_composite_ext&) { return nullptr; }
    virtual void reload_pause_menu_settings(mm_ui_context&, c_ui_element_composite_ext&, c_application_data*) {}
    virtual void set_pause_menu_settings_volumes(mm_ui_context&, c_ui_element_composite_ext&, const float (&)[5]) {}
    // The pause menu's load screen: its saves listed again.
    virtual void refresh_pause_menu_load_view(mm_ui_context&, c_ui_element_composite_ext&) {}

    // The pause menu's settings view: its tabs filled once the menu is built; what codes
    // 17 to 20 ask for (apply, reset, the reset question, the reset dialog closed); every
    // frame while it shows, the general values and fields of view copied into the live
    // settings and its buttons updated.
    virtual void load_pause_menu_settings(mm_platform&, mm_ui_context&, c_ui_element_composite_ext&,
                                          c_application_data&, const mm_platform_pad*)
    {
    }
    virtual void apply_pause_menu_settings(mm_platform&, mm_ui_context&, c_ui_element_composite_ext&,
                                           c_application_data&)
    {
    }
    virtual void reset_pause_menu_settings(mm_platform&, mm_ui_context&, c_ui_element_composite_ext&,
                                           c_application_data&)
    {
    }
    virtual void ask_reset_pause_menu_settings(mm_ui_context&, c_ui_element_composite_ext&) {}
    virtual void close_pause_menu_settings_dialog(mm_ui_context&, c_ui_element_composite_ext&) {}
    virtual void update_pause_menu_settings(mm_ui_context&, c_ui_element_composite_ext&, c_application_data&) {}
    // One of the settings view's dialogs is open (its reset question, a binding to clear),
    // which keeps the pause menu from closing under it.
    virtual bool pause_menu_settings_dialog_open(c_ui_element_composite_ext&) { return false; }
    // While the settings view shows: its key rows follow the pads' axes.
    virtual void update_pause_menu_key_rows(mm_ui_context&, c_ui_element_composite_ext&, const mm_platform_pad*) {}

    // The simulation's seat panels and photo-mode panel, each added to `parent` and handed
    // back as its engine base (null when the menus cannot make it): the driving controls and
    // the trim indicator at (x, y) with an anchor, which the state hides; the photo-mode panel
    // with the codes of its ten controls, shown as it builds itself.
    virtual mm_ui_element* make_driving_controls(mm_ui_context&, mm_ui_element_composite&, float, float, uint32_t)
    {
        return nullptr;
    }
    virtual mm_ui_element* make_trim(mm_ui_context&, mm_ui_element_composite&, float, float, uint32_t)
    {
        return nullptr;
    }
    virtual mm_ui_element* make_photo_mode(mm_ui_context&, mm_ui_element_composite&, const int32_t (&)[10])
    {
        return nullptr;
    }

    // The simulation's seat panels and photo-mode panel as its commands and the logic's
    // events drive them.
    virtual void set_driving_control_labels(mm_ui_context&, mm_ui_element&, const mm_string&, const mm_string&) {}
    // The four trim values; each changed one restarts its change counter.
    virtual void set_trim_values(mm_ui_context&, mm_ui_element&, const float (&)[4]) {}
    // Back to its start with a field of view and a time of day.
    virtual void reset_photo_mode(mm_ui_context&, mm_ui_element&, float, float) {}
    // A named selector's value ("Roll With Player", "Hide Player", "Logo", "Logo Color",
    // "Vignette", "Film Grain"; "" the page selector); 0 when it has none.
    virtual int32_t get_photo_mode_value(mm_ui_element&, const mm_string&) { return 0; }
    // A slider of the panel as it stands: 0 "Field of View" and 1 "Camera Roll" (the
    // camera's, in the panel's order), 2 "Time of Day".
    static constexpr uint32_t photo_slider_fov = 0;
    static constexpr uint32_t photo_slider_roll = 1;
    static constexpr uint32_t photo_slider_time = 2;
    struct photo_mode_slider
    {
        float min = 0.0f;
        float max = 1.0f;
        float position = 0.0f;
        float step = 0.0f;
    };
    virtual bool get_photo_mode_slider(mm_ui_element&, uint32_t, photo_mode_slider&) { return false; }
    // Each of the six sub-panels shown exactly when its index is `page`.
    virtual void show_photo_mode_page(mm_ui_context&, mm_ui_element&, int32_t) {}
    // The logo overlay: shown or not, at an anchor and offset; its colour.
    virtual void set_photo_mode_logo(mm_ui_context&, mm_ui_element&, bool, uint32_t, float, float) {}
    virtual void set_photo_mode_logo_color(mm_ui_context&, mm_ui_element&, uint32_t) {}
    // The border bars laid out for the HUD's width and height.
    virtual void apply_photo_mode_border(mm_ui_context&, mm_ui_element&, float, float) {}
    // A named row ("Vignette Distance", "Vignette Strength", "Film Grain Strength") shown.
    virtual void set_photo_mode_row_visible(mm_ui_context&, mm_ui_element&, const mm_string&, bool) {}
    // The simulation's input and render pass: the seat overlay asked to take the opposite
    // of its hidden state (ignored while it slides); the photo-mode panel's frame update
    // while photo mode is on, writing its grading into the frame's record; its controls'
    // visibility (photo mode on, panel hidden by the player) with a resize when the window
    // changed; the driving controls shown or hidden.
    virtual void toggle_driving_controls_collapsed(mm_ui_context&, mm_ui_element&) {}
    virtual void update_photo_mode(mm_ui_context&, mm_ui_element&, render_colour_grading&) {}
    virtual void refresh_photo_mode(mm_ui_context&, mm_ui_element&, bool, bool, bool) {}
    // The wardrobe's character creator panel, made with its 27 command codes in the panel's
    // member order, and what the wardrobe reads and writes of it: the look shown in every
    // control; the value and the option values of the row that queues `code`, for the body
    // type (false: the panel has no such row); the page chosen and the page shown; a colour
    // button's colour, by its picker's answer code; the colour picker opened for an answer
    // code with a colour (skin palette or the free one), closed, and its colour while open.
    virtual mm_ui_element* make_character_creator(mm_ui_context&, mm_ui_element_composite&, const int32_t (&)[27])
    {
        return nullptr;
    }
    virtual void character_creator_set_appearance(mm_ui_context&, mm_ui_element&, const character_appearance&) {}
    virtual bool character_creator_row_value(mm_ui_element&, uint32_t, bool, int32_t&) { return false; }
    virtual void character_creator_row_options(mm_ui_element&, uint32_t, bool, mm_queue<int32_t>&) {}
    virtual uint32_t character_creator_page(mm_ui_element&) { return 0; }
    virtual void character_creator_show_page(mm_ui_context&, mm_ui_element&, uint32_t) {}
    virtual void character_creator_set_colour(mm_ui_context&, mm_ui_element&, uint32_t, mm_color8) {}
    virtual void character_creator_open_picker(mm_ui_context&, mm_ui_element&, uint32_t, mm_color8, bool) {}
    virtual void character_creator_close_picker(mm_ui_context&, mm_ui_element&) {}
    virtual bool character_creator_picker_colour(mm_ui_element&, mm_color8&) { return false; }
    // Whether the cursor is over the panel's scrolling part (the wheel scrolls it there).
    virtual bool character_creator_is_over_scroll_area(mm_ui_element&, const mm_platform_cursor&) { return false; }
    // The wardrobe's picker applied: closed, its colour kept among the recent ones and given
    // (false: no picker to read).
    virtual bool character_creator_apply_picker(mm_ui_context&, mm_ui_element&, mm_color8&) { return false; }

    // Frame sync: the photo-mode panel's "Override Time" choice.
    virtual uint8_t photo_mode_override_time(mm_ui_element&) { return 0; }
};

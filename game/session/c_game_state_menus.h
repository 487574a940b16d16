#pragma once

#include "engine/foundation/mm_color8.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_application_data;
struct character_appearance;
struct mm_platform_cursor;
class c_ui_element_composite_ext;
class c_ui_element_file_thumbnail;
class mm_ui_context;
class mm_ui_element;
class mm_ui_element_composite;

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

    // Frame sync: one of the photo-mode panel's sliders as it stands (0 "Time of Day",
    // 1 "Field of View", 2 "Camera Roll"; false without it), and its "Override Time" choice.
    struct slider_reading
    {
        float minimum = 0.0f;
        float maximum = 1.0f;
        float step = 0.0f;
        float fraction = 0.0f;
    };
    virtual bool photo_mode_slider(mm_ui_element&, uint32_t, slider_reading&) { return false; }
    virtual uint8_t photo_mode_override_time(mm_ui_element&) { return 0; }
};

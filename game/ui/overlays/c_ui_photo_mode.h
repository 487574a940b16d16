#pragma once

#include "engine/ui/mm_ui_element_composite.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_selector.h"

#include <cstdint>

class c_ui_element_named_slider;
class c_ui_element_point_button;
class c_ui_element_rounded_rectangle;
class mm_ui_element_graphic;
class mm_ui_element_image;
class mm_ui_element_text;
struct render_colour_grading;

// The photo-mode overlay: the control panel with its six tabs (camera, colour, time of
// day, border, vignette, film grain), the frame and the logo drawn over the picture, and
// the key-hint line. Its owner reads the controls, sends them to the logic and hands the
// grading to the renderer; the controls only queue their command codes.
class c_ui_photo_mode : public mm_ui_element_composite
{
public:
    enum e_tab : uint32_t
    {
        tab_camera = 0,
        tab_colorise = 1,
        tab_time_of_day = 2,
        tab_border = 3,
        tab_vignette = 4,
        tab_film_grain = 5,
        tab_count = 6,
    };
    // The order of `command_codes`.
    enum e_command : uint32_t
    {
        command_exit = 0,
        command_tab = 1,
        command_roll_with_player = 2,
        command_hide_player = 3,
        command_logo = 4,
        command_logo_color = 5,
        command_border = 6,
        command_color_mode = 7,
        command_vignette = 8,
        command_film_grain = 9,
        command_count = 10,
    };
    enum e_border : uint32_t
    {
        border_none = 0,
        border_letter_boxed = 1,
        border_square = 2,
        border_instant = 3,
        border_white = 4,
        border_black = 5,
    };
    // The four sides of the frame's bars and strips.
    enum e_side : uint32_t
    {
        side_top = 0,
        side_left = 1,
        side_right = 2,
        side_bottom = 3,
    };

    uint8_t last_active = 0;
    uint8_t hint_dirty = 0;
    mm_ui_element_text* hint_text = nullptr;
    c_ui_element_rounded_rectangle* hint_bar = nullptr;
    mm_ui_element_composite* panel = nullptr;
    mm_ui_element_composite* hint_container = nullptr;
    mm_ui_element_composite* tab_pages[tab_count] = {};
    c_ui_element_selector<unsigned int>* tab_selector = nullptr;
    c_ui_element_point_button* exit_button = nullptr;
    c_ui_element_named_slider* field_of_view = nullptr;
    c_ui_element_named_slider* camera_roll = nullptr;
    c_ui_element_named_selector<bool>* roll_with_player = nullptr;
    c_ui_element_named_slider* time_of_day = nullptr;
    c_ui_element_named_selector<bool>* override_time = nullptr;
    c_ui_element_named_selector<unsigned int>* hide_player = nullptr;
    c_ui_element_named_selector<unsigned int>* logo = nullptr;
    c_ui_element_named_selector<unsigned int>* logo_color = nullptr;
    c_ui_element_named_selector<unsigned int>* border = nullptr;
    c_ui_element_named_selector<unsigned int>* color_mode = nullptr;
    c_ui_element_named_selector<unsigned int>* film_grain = nullptr;
    c_ui_element_named_selector<unsigned int>* vignette = nullptr;
    c_ui_element_named_slider* film_grain_strength = nullptr;
    c_ui_element_named_slider* vignette_distance = nullptr;
    c_ui_element_named_slider* vignette_strength = nullptr;
    c_ui_element_named_slider* contrast = nullptr;
    mm_ui_element_image* logo_image = nullptr;
    mm_ui_element_composite* frame_container = nullptr;
    mm_ui_element_graphic* black_bars[4] = {};
    mm_ui_element_graphic* white_strips[4] = {};
    int32_t command_codes[command_count] = {};

    // The codes of the ten controls in the order of e_command.
    explicit c_ui_photo_mode(const int32_t (&codes)[command_count]);

    // Frame, logo, panel with its rows, and the hint line.
    void init(mm_ui_context& ctx) override;
    // The children's step, the hint when it is due, and the value labels.
    void update(mm_platform& platform, mm_ui_context& ctx) override;

    // Every control back to its default, the camera at the field of view and the time slider
    // at the time of day.
    void reset(float field_of_view_radians, float day_fraction, mm_ui_context& ctx);
    // The overlay at the UI's size (-1 follows the parent) and the frame for the border.
    void set_screen_size(float new_width, float new_height, mm_ui_context& ctx);
    // The grading the controls ask for; the record's other fields stay.
    void get_settings(render_colour_grading& record) const;
    // The key-hint line with the current bindings.
    void refresh_hint_text(mm_ui_context& ctx);

    // What the owner's command handling changes in the panel: the visible tab, the logo's
    // place and colour, and an optional row.
    void show_tab(uint32_t tab);
    void set_logo(bool shown, uint32_t anchor_kind, float x_offset, float y_offset);
    void set_logo_color(mm_color8 color);
    // A control by its English caption ("Logo", "Vignette Distance"; "" the tab selector),
    // null for another name: the owner names the controls it reads and shows.
    c_ui_element_composite_ext* find_control(const mm_string& caption) const;
    // The value of the selector of that caption; 0 for another name.
    int32_t get_selector_value(const mm_string& caption) const;
    // The owner's render-time rules: panel, hint line, logo and frame visibility, the hint after a
    // change of mode, the UI size; while on, the grading into `record` when given.
    void apply_render_state(mm_ui_context& ctx, bool photo_mode_on, bool ui_hidden, float ui_width, float ui_height,
                            render_colour_grading* record);

    // The time-of-day slider's label for a day fraction: "HH:MM", 1 as 23:59.
    static mm_string time_of_day_label(float day_fraction);

private:
    void build_rows(mm_ui_context& ctx);
    void build_options(mm_ui_context& ctx);
    void place_bar(mm_ui_element_graphic& bar, uint32_t side, float thickness, float w, float h);
};

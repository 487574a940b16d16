#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_image;
class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_text_icon_button;

// The title screen: the logo over a row of six round buttons between two thin lines (and,
// for developer accounts, the editors' buttons under them). It fades in and out as its
// shown flag says; the interface moves it up and down.
class c_ui_main_menu_default_view : public c_ui_element_composite_ext
{
public:
    float alpha = 1.0f;
    bool shown = true;
    // Children made by init.
    c_ui_element_image* logo = nullptr;
    c_ui_element_rectangle* line_top = nullptr;
    c_ui_element_rectangle* line_bottom = nullptr;
    c_ui_element_composite_ext* button_row = nullptr;
    c_ui_element_point_button* continue_button = nullptr;
    c_ui_element_point_button* new_game_button = nullptr;
    c_ui_element_point_button* load_game_button = nullptr;
    c_ui_element_point_button* multiplayer_button = nullptr;
    c_ui_element_point_button* settings_button = nullptr;
    c_ui_element_point_button* quit_button = nullptr;
    // The editors of developer accounts, under the row; made only by add_editor_buttons.
    c_ui_element_text_icon_button* tile_editor_button = nullptr;
    c_ui_element_text_icon_button* component_editor_button = nullptr;

    c_ui_main_menu_default_view();

    void init(mm_ui_context& ctx) override;
    // One fade step toward the shown flag, then the children.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Logo, lines and buttons.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Nothing while hidden: a faded-out title screen must not take the clicks of the view
    // in front of it.
    mm_ui_element* hit_test(float x, float y) override;
    // Whether "Continue" can be pressed.
    void set_continue_enabled(mm_ui_context& ctx, bool enabled);
    // "Tile Editor" (command 11) over "Component Editor" (command 10) below the bottom line,
    // shown, faded and hidden with the rest of the title screen. After init, once.
    void add_editor_buttons(mm_ui_context& ctx);
};

// One fade step of a menu panel with its own shown flag: 0.2 of the way to 1 or 0.
float main_menu_fade_step(float alpha, bool shown);
// The alpha byte of a fade, truncated.
uint8_t main_menu_fade_byte(float alpha);

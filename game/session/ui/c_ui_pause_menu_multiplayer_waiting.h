#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_loading_icon;
class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_text;
struct multiplayer_ui_data;

// The screen that covers a multiplayer game while it waits (a lost connection, the players
// asleep): a status line with a busy icon and a way back to the main menu. The logic's
// refresh fills it (fill); its button pushes `button_code` for the application state.
class c_ui_pause_menu_multiplayer_waiting : public c_ui_element_composite_ext
{
public:
    static constexpr float panel_width = 2.4f;
    static constexpr float panel_height = 1.8f;
    static constexpr float row_height = 0.075f;
    // The icon and its gap beside the text.
    static constexpr float icon_room = 0.075f + 0.05f;

    c_ui_element_rectangle* dim = nullptr;
    c_ui_element_composite_ext* row = nullptr;
    c_ui_element_text* status_text = nullptr;
    c_ui_element_point_button* button = nullptr;
    c_ui_element_loading_icon* icon = nullptr;
    uint8_t shown = 0;
    uint8_t show_icon = 0;
    // The "Quit To Menu" button is offered.
    uint8_t show_button = 0;
    int32_t button_code = 11;
    float alpha = 0.0f;

    explicit c_ui_pause_menu_multiplayer_waiting(int32_t code = 11);

    void init(mm_ui_context& ctx) override;
    // The children's step, then the fade towards shown or hidden.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The backdrop and the text take the alpha; the button only while offered and the icon
    // only while its flag is set, else 0.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Takes the logic's refresh: shown or hidden, and while shown its text, colour, icon and
    // button.
    void fill(mm_ui_context& ctx, const multiplayer_ui_data& data);
};

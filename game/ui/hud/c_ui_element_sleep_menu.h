#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_point_button;
class c_ui_element_rounded_rectangle;
class c_ui_element_text;
class c_ui_element_time_date_panel;

// The panel shown while the character lies in a bed: the clock, a button to sleep (fast
// forward) and one to wake, the keys for leaving the bed and changing the view, and in
// multiplayer the note that everybody must sleep. The owner shows it, enables the buttons
// and handles their commands.
class c_ui_element_sleep_menu : public c_ui_element_composite_ext
{
public:
    c_ui_element_rounded_rectangle* background = nullptr;
    c_ui_element_text* multiplayer_note = nullptr;
    c_ui_element_text* key_hint = nullptr;
    c_ui_element_time_date_panel* clock_panel = nullptr;
    c_ui_element_point_button* wake_button = nullptr;
    c_ui_element_point_button* sleep_button = nullptr;
    int32_t wake_command = 0;
    int32_t sleep_command = 0;

    c_ui_element_sleep_menu(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                            int32_t wake_command_code, int32_t sleep_command_code);

    // The parts; Wake starts disabled.
    void init(mm_ui_context& ctx) override;

    // The key hint with the current bindings of leaving the seat and changing the view.
    void refresh_hint_text(mm_ui_context& ctx);
};

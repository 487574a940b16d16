#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_rounded_rectangle;
class c_ui_element_text;
class c_ui_element_text_icon_button;

// The panel shown while the character is down: the count-down to death and the respawn
// button, which the game's respawning setting enables. At 0 the character is dead: the
// button goes and the panel shrinks to the text.
class c_ui_element_incapacitated_menu : public c_ui_element_composite_ext
{
public:
    static constexpr float panel_width = 0.84f;
    static constexpr float short_height = 0.14f;

    c_ui_element_rounded_rectangle* background = nullptr;
    c_ui_element_text* status_text = nullptr;
    c_ui_element_text_icon_button* respawn_button = nullptr;
    int32_t respawn_command = 0;
    // Seconds left.
    uint32_t timer = 0;

    c_ui_element_incapacitated_menu(float x_offset, float y_offset, float box_width, float box_height,
                                    uint32_t anchor_kind, int32_t respawn_command_code, uint32_t seconds);

    void init(mm_ui_context& ctx) override;
    // The children's step, then the panel, button and label for the timer and the setting.
    void update(mm_platform& platform, mm_ui_context& ctx) override;

    // The seconds the logic reports; the text changes only when it reads differently.
    void set_timer(mm_ui_context& ctx, uint32_t seconds);
    // The count-down's colour (the owner reddens it when time runs short); the same colour
    // changes nothing.
    void set_status_color(mm_ui_context& ctx, mm_color8 color);
};

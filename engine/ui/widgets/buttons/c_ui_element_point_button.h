#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/buttons/c_ui_element_button_base.h"

class c_ui_element_circle;
class c_ui_element_icon;

// A round icon button: a disc, the icon over it and a ring over both, each coloured for the
// button's state. Its hit test is round. Disabled, it is drawn dimmed.
class c_ui_element_point_button : public c_ui_element_button_base
{
public:
    // Owned children, made by init.
    c_ui_element_circle* background = nullptr;
    c_ui_element_circle* outline = nullptr;
    c_ui_element_icon* icon = nullptr;
    mm_string sprite_name;
    // A factor on the radius of the round hit test.
    float hit_scale = 1.0f;
    // By state: normal, hovered, pressed.
    mm_color8 icon_colors[3] = {{230, 230, 230, 255}, {192, 120, 86, 255}, {64, 145, 180, 255}};
    mm_color8 background_colors[3] = {{64, 145, 180, 255}, {64, 145, 180, 255}, {192, 120, 86, 255}};
    mm_color8 outline_colors[3] = {{0, 0, 0, 0}, {192, 120, 86, 255}, {0, 0, 0, 0}};

    // A square box of side `diameter` (the anchor comes before the diameter).
    c_ui_element_point_button(float x_offset, float y_offset, uint32_t anchor_kind, float diameter,
                              uint32_t release_command_code, const mm_string& sprite);

    // Makes the disc, the icon and the ring.
    void init(mm_ui_context& ctx) override;
    // Itself inside the disc (its radius times hit_scale); the children are not asked.
    mm_ui_element* hit_test(float x, float y) override;
    bool is_navigation_box() override;
    bool is_navigation_target() override;
    // The parts at the alpha, dimmed to 80 / 255 of it while disabled; the tooltip at the
    // alpha itself. Alpha 0 hides the button and its tooltip at once.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    void update_state_colors(mm_ui_context& ctx) override;

    // Shows another icon; sprite_name stays as it is.
    void set_icon(mm_ui_context& ctx, const mm_string& sprite);

protected:
    // Fixed offsets that fit a button 0.14 across.
    mm_vec2 highlight_arrow_point(uint32_t side) const override;
};

#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"
#include "game/ui/hud/c_ui_element_hud_stats.h"

#include <cstdint>

class c_ui_element_capsule;
class c_ui_element_icon;
class c_ui_element_percent_bar;

// One status bar: a pill with an optional sprite at its left end and a fill of the value.
class c_ui_element_hud_stats::stat_bar : public c_ui_element_view_container
{
public:
    c_ui_element_capsule* background_capsule = nullptr;
    c_ui_element_percent_bar* fill_bar = nullptr;
    // Null without a sprite.
    c_ui_element_icon* icon = nullptr;
    mm_color8 color{};
    mm_color8 background_color{};
    // Update steps it stays shown after a change.
    uint32_t show_timer = 0;
    float value = 1.0f;
    mm_string sprite_name;

    stat_bar(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
             const mm_string& sprite, mm_color8 bar_color, mm_color8 back_color);

    void init(mm_ui_context& ctx) override;
    // The fade, then one step of the show timer.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // A changed value is shown and keeps the bar up for a while.
    void set_value(float new_value);
    // Recolours the fill and the sprite; the same colour changes nothing.
    void set_color(mm_ui_context& ctx, mm_color8 bar_color);
};

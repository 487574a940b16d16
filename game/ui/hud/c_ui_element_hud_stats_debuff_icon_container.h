#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"
#include "game/ui/hud/c_ui_element_hud_stats.h"

#include <cstdint>

class c_ui_element_icon_rectangle;
class c_ui_element_rounded_rectangle;

// The row of debuff icons, right-aligned: shown icons line up leftward in the order they
// were shown, and close the gap when one leaves.
class c_ui_element_hud_stats::debuff_icon_container : public c_ui_element_composite_ext
{
public:
    class debuff_icon;

    // Index = the debuff flag bit; indices without an icon stay null.
    static constexpr uint32_t slot_count = 11;
    static constexpr float icon_step = 0.14f;

    debuff_icon* icons[slot_count] = {};
    mm_queue<debuff_icon*> shown_icons;

    debuff_icon_container(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // The icons' fade, then each shown icon a fifth of the way to its place.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Shows or hides the debuff's icon; nothing when it already is so, or has no icon.
    void set_debuff_active(uint32_t index, bool active);
};

// One debuff: its sprite on a dark disc.
class c_ui_element_hud_stats::debuff_icon_container::debuff_icon : public c_ui_element_view_container
{
public:
    c_ui_element_rounded_rectangle* disc = nullptr;
    c_ui_element_icon_rectangle* sprite = nullptr;
    mm_string sprite_name;
    mm_color8 color{};

    debuff_icon(const mm_string& sprite, mm_color8 sprite_color);

    void init(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
};

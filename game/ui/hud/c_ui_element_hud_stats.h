#pragma once

#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

// The HUD's block of the player's condition: a row of debuff icons over up to four bars
// (temperature, oxygen with the breathing equipment's air over it, health). A bar shows
// while its value is below full, for a while after any change, or while a bar it sits
// next to shows; hidden bars take no room. With player damage off nothing shows.
class c_ui_element_hud_stats : public c_ui_element_view_container
{
public:
    class stat_bar;
    class debuff_icon_container;

    // Update steps a bar stays shown after its value changed.
    static constexpr uint32_t show_steps = 60;

    stat_bar* health_bar = nullptr;
    stat_bar* oxygen_bar = nullptr;
    // Drawn over the oxygen bar, on its row.
    stat_bar* air_bar = nullptr;
    stat_bar* temperature_bar = nullptr;
    debuff_icon_container* debuff_icons = nullptr;
    // The air bar may show only while it is set.
    uint8_t breathing_equipment = 0;

    c_ui_element_hud_stats(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // The fade, then which bars show and where they go.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // One health report of the logic: each debuff from the flag bit of its index, then the
    // bars' values as fractions 0 to 1.
    void apply_health(mm_ui_context& ctx, uint32_t debuff_flags, float health, float oxygen, bool breathing,
                      float air, float temperature);
};

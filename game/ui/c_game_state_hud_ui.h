#pragma once

#include "game/session/c_game_state_hud.h"

// The HUD's service to the game states: it makes the HUD's widgets for them and drives
// them on their behalf. The running game's application state holds one.
class c_game_state_hud_ui : public c_game_state_hud
{
public:
    // The commands the sleep menu's Wake and Sleep push and the incapacitated menu's
    // Respawn; the simulation state handles them.
    static constexpr int32_t command_wake = 1;
    static constexpr int32_t command_sleep = 2;
    static constexpr int32_t command_respawn = 3;
    // Seconds a fresh incapacitated menu counts down from.
    static constexpr uint32_t incapacitated_seconds = 60;

    // The map draws itself once the map screen exists.
    void render_map(c_scene& scene, c_map_render_data& data, const mm_font& font,
                    c_resource_manager_deferred& requests) override;

    c_ui_element_composite_ext* make_tooltip_stat_bar(mm_ui_context& ctx, c_ui_element_list_container& list,
                                                      const mm_string& label, float bar_height, uint32_t anchor,
                                                      mm_color8 fill, mm_color8 background,
                                                      mm_color8 capsule) override;
    mm_ui_element* make_saving_icon(mm_ui_context& ctx, mm_ui_element_composite& parent) override;
    mm_ui_element* make_sleep_menu(mm_ui_context& ctx, mm_ui_element_composite& parent, float x, float y, float width,
                                   float height, uint32_t anchor) override;
    mm_ui_element* make_incapacitated_menu(mm_ui_context& ctx, mm_ui_element_composite& parent, float x, float y,
                                           float width, float height, uint32_t anchor) override;
};

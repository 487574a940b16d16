#pragma once

#include "game/session/c_game_state_hud.h"

struct world_date_time;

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

    // The simulation's commands and events on the panels above; each takes the widget its
    // make operation gave.
    // Wake and Sleep enabled.
    void set_sleep_menu_panels(mm_ui_context& ctx, mm_ui_element& menu, bool wake_enabled, bool sleep_enabled) override;
    void refresh_sleep_menu_texts(mm_ui_context& ctx, mm_ui_element& menu) override;
    void set_sleep_menu_multiplayer_text(mm_ui_context& ctx, mm_ui_element& menu, bool shown) override;
    // The clock's angle in radians (a whole turn a day) and the date.
    void set_sleep_menu_time(mm_ui_context& ctx, mm_ui_element& menu, float angle,
                             const world_date_time& date) override;
    void set_incapacitated_menu(mm_ui_context& ctx, mm_ui_element& menu, bool shown, int32_t seconds) override;
    bool is_incapacitated_menu_shown(mm_ui_element& menu) override;
    // The count-down in seconds, red when urgent.
    void set_incapacitated_timer(mm_ui_context& ctx, mm_ui_element& menu, bool urgent, int32_t seconds) override;
    // A bar from make_tooltip_stat_bar: its fill and its colour word.
    void set_tooltip_bar_fill(mm_ui_context& ctx, c_ui_element_composite_ext& bar, float fill) override;
    void set_tooltip_bar_color(mm_ui_context& ctx, c_ui_element_composite_ext& bar, uint32_t color) override;
};

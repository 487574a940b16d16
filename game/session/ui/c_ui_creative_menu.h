#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/services/game_rules/game_settings.h"

#include <cstdint>

class c_application_data;
class c_event_game_to_logic_queue;
class c_render_frame;
class c_ui_element_checkbox;
class c_ui_element_named_slider;
class c_ui_element_percent_bar;
class c_ui_element_rectangle;
class c_ui_element_rounded_rectangle;
class c_ui_element_slider;
class c_ui_element_slider_min_max;
class c_ui_element_text;
class c_ui_element_text_icon_button;
class c_world_clock;
struct weather_ui_data;
template <class T>
class c_ui_element_named_selector;

// The creative-options panel of a running game: overrides of time, daylight, weather and
// wind, the session's rule switches, world actions and disasters. The settings it shows are
// the copy the logic published with its last frame, with the changes this menu posted that
// the copy does not hold yet laid over; it never writes the live record, it posts the whole
// changed record to the logic and asks the host for the rule switches. Main thread only.
class c_ui_creative_menu : public c_ui_element_composite_ext
{
public:
    // The UI command codes of the buttons, in the order construct takes them.
    enum e_command : uint32_t
    {
        command_spawn_rogue_wave,
        command_spawn_whirlpool,
        command_cancel_rogue_wave,
        command_spawn_tornado,
        command_despawn_tornado,
        command_spawn_meteor,
        command_spawn_volcanic_eruption,
        command_spawn_megalodon,
        command_spawn_kraken,
        command_clear_all_vehicles,
        command_clear_radiation,
        command_reveal_map,
        command_unlock_islands,
        command_unlock_components,
        command_count
    };
    static constexpr uint32_t rule_count = 28;

    c_ui_element_slider* current_time_slider = nullptr;
    c_ui_element_text* current_time_label = nullptr;
    c_ui_element_named_slider* fog_slider = nullptr;
    c_ui_element_named_slider* rain_slider = nullptr;
    c_ui_element_named_slider* wind_slider = nullptr;
    c_ui_element_text_icon_button* spawn_tsunami_button = nullptr;
    c_ui_element_text_icon_button* cancel_tsunami_button = nullptr;
    c_ui_element_text_icon_button* spawn_whirlpool_button = nullptr;
    c_ui_element_text_icon_button* cancel_whirlpool_button = nullptr;
    c_ui_element_percent_bar* wave_bar_rise = nullptr;
    c_ui_element_percent_bar* wave_bar_hold = nullptr;
    c_ui_element_percent_bar* wave_bar_fall = nullptr;
    c_ui_element_text_icon_button* megalodon_button = nullptr;
    c_ui_element_text_icon_button* kraken_button = nullptr;
    c_ui_element_text_icon_button* spawn_tornado_button = nullptr;
    c_ui_element_text_icon_button* cancel_tornado_button = nullptr;
    c_ui_element_text_icon_button* meteor_button = nullptr;
    c_ui_element_text_icon_button* volcanic_eruption_button = nullptr;
    c_ui_element_rounded_rectangle* background = nullptr;
    c_ui_element_text* title = nullptr;
    c_ui_element_rectangle* title_divider = nullptr;
    // The lock first, then one per rule of the table; labels in the same order.
    c_ui_element_checkbox* checkboxes[rule_count] = {};
    c_ui_element_text* checkbox_labels[rule_count] = {};
    c_ui_element_checkbox*& lock_checkbox = checkboxes[0];
    c_ui_element_text_icon_button* clean_radiation_button = nullptr;
    c_ui_element_text_icon_button* clean_all_vehicles_button = nullptr;
    c_ui_element_text_icon_button* reveal_map_button = nullptr;
    c_ui_element_text_icon_button* unlock_properties_button = nullptr;
    c_ui_element_slider* wind_direction_slider = nullptr;
    c_ui_element_slider* day_night_slider = nullptr;
    c_ui_element_slider_min_max* sunrise_sunset_slider = nullptr;
    c_ui_element_text* day_night_label = nullptr;
    c_ui_element_text* sunrise_sunset_label = nullptr;
    bool local_admin = false;
    c_application_data* application_data = nullptr;
    c_ui_element_named_selector<bool>* override_time_selector = nullptr;
    c_ui_element_named_selector<bool>* override_wind_selector = nullptr;
    c_ui_element_named_selector<bool>* override_weather_selector = nullptr;
    // What this peer last told the host.
    bool sent_override_weather = false;
    float sent_fog = 0.0f;
    float sent_rain = 0.0f;
    float sent_wind = 0.0f;
    bool sent_override_time = false;
    float sent_time_of_day = 0.0f;
    uint32_t sent_day_night_length = 0;
    float sent_sunrise = 0.0f;
    float sent_sunset = 0.0f;
    bool sent_override_wind = false;
    // 0 to 1 for -pi to pi.
    float sent_wind_direction = 0.0f;
    int32_t command_codes[command_count] = {};

    // Where the settings posts go (the logic's queue); null posts nothing.
    c_event_game_to_logic_queue* game_to_logic = nullptr;
    // The game settings as the logic last published them, and the serial of the last post it
    // had applied then.
    game_settings published_settings;
    uint32_t published_serial = 0;

    // The box, the codes (in e_command's order), the application data whose request queue the
    // menu uses, the logic's queue for settings posts, and the world clock, whose time of day
    // is the first time sent. Built in the game state's create, before the logic thread runs,
    // so the live settings are read here once as the first published copy.
    c_ui_creative_menu(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                       const int32_t (&codes)[command_count], c_application_data* data,
                       c_event_game_to_logic_queue* logic_queue, const c_world_clock& clock);

    // Builds every control and gives the time sliders their first values.
    void init(mm_ui_context& ctx) override;
    // The 16 ms step: the composite's update, then the controls' enabling and the checkboxes.
    void update(mm_platform& platform, mm_ui_context& ctx) override;

    // Once after creation: the override selectors from the settings and the weather and wind
    // controls from the scene's override values (each 0 to 1; the direction in radians).
    void set_initial_values(float fog, float rain, mm_ui_context& ctx, float wind, float direction);
    // Once per frame: takes the frame's settings copy, then exchanges slider values with the
    // session. `is_admin` is the local player's flag, read where the main thread may read it.
    void sync_with_session(mm_ui_context& ctx, const c_render_frame& frame, bool is_admin,
                           const weather_ui_data& weather_ui, bool photo_mode);
    // The override values the logic set itself: selected at once, and counted as sent, so
    // that nothing is sent back.
    void show_override_values(bool override_weather, bool override_time, bool override_wind);

    // The settings as shown: the published copy with this menu's unapplied posts over it.
    const game_settings& shown_settings() const;
    // Posts the changed record to the logic and asks the host for its rule switches.
    void post_settings(const game_settings& settings);
    // Only the post to the logic, shown until a published copy holds it.
    void post_settings_to_logic(const game_settings& settings);

    // The checkbox handlers, one per rule (user data: the menu).
    static void toggle_host_lock(mm_ui_context& ctx, void* menu);
    static void toggle_vehicle_damage(mm_ui_context& ctx, void* menu);
    static void toggle_npc_damage(mm_ui_context& ctx, void* menu);
    static void toggle_player_damage(mm_ui_context& ctx, void* menu);
    static void toggle_sharks(mm_ui_context& ctx, void* menu);
    static void toggle_megalodon(mm_ui_context& ctx, void* menu);
    static void toggle_lightning(mm_ui_context& ctx, void* menu);
    static void toggle_infinite_money(mm_ui_context& ctx, void* menu);
    static void toggle_infinite_batteries(mm_ui_context& ctx, void* menu);
    static void toggle_unlock_all_components(mm_ui_context& ctx, void* menu);
    static void toggle_infinite_fuel(mm_ui_context& ctx, void* menu);
    static void toggle_engine_overheating(mm_ui_context& ctx, void* menu);
    static void toggle_ceasefire(mm_ui_context& ctx, void* menu);
    static void toggle_infinite_ammo(mm_ui_context& ctx, void* menu);
    static void toggle_map_show_players(mm_ui_context& ctx, void* menu);
    static void toggle_map_show_vehicles(mm_ui_context& ctx, void* menu);
    static void toggle_show_3d_waypoints(mm_ui_context& ctx, void* menu);
    static void toggle_third_person_vehicle(mm_ui_context& ctx, void* menu);
    static void toggle_third_person(mm_ui_context& ctx, void* menu);
    static void toggle_show_name_plates(mm_ui_context& ctx, void* menu);
    static void toggle_no_clip(mm_ui_context& ctx, void* menu);
    static void toggle_dev_goto(mm_ui_context& ctx, void* menu);
    static void toggle_fast_travel(mm_ui_context& ctx, void* menu);
    static void toggle_teleport_vehicle(mm_ui_context& ctx, void* menu);
    static void toggle_vehicle_spawning(mm_ui_context& ctx, void* menu);
    static void toggle_photo_mode(mm_ui_context& ctx, void* menu);
    static void toggle_respawning(mm_ui_context& ctx, void* menu);
    static void toggle_cleanup_vehicle(mm_ui_context& ctx, void* menu);

    // Flips rule `index` of the rule table as shown and posts it (the handlers' common step).
    void toggle_rule(uint32_t index);

private:
    // The last record posted to the logic, shown until a published copy holds it (serial 0:
    // none). Each post is the whole record as shown, so the last one covers the earlier ones.
    uint32_t pending_serial = 0;
    game_settings pending_settings;

    // The layout's parts, in creation order.
    void build_column_a(mm_ui_context& ctx, float column_x, float top);
    void build_rule_rows(mm_ui_context& ctx);
    void build_world_actions(mm_ui_context& ctx, float column_x, float top);
    // The day length and the sunrise/sunset handles from a settings record.
    void show_daylight(mm_ui_context& ctx, const game_settings& settings);
    // The time tooltips of the current-time and sunrise/sunset sliders.
    void write_time_texts(mm_ui_context& ctx);
};

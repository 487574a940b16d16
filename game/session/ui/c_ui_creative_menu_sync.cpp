/*
 * Runs the menu's per-frame exchange with the session, plus the first fill of its controls. The
 * frame's settings and serial are taken first, then buttons and wave bars follow the weather data,
 * then the override selectors are compared with the settings and with what the host was last told.
 * For time, weather and wind direction, a visible menu with the override on sends slider changes
 * out; otherwise the sliders follow the world. The sent_ members remember the last values told,
 * which keeps unchanged values from being sent again frame after frame.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_selector.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider_min_max.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_percent_bar.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/c_application_data.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_weather_ui.h"
#include "game/session/ui/c_ui_creative_menu.h"
#include "game/session/view/c_render_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace
{

constexpr float pi = std::numbers::pi_v<float>;
// A wave holds for this many logic ticks.
constexpr float wave_hold_ticks = 18000.0f;
// The current time's slider at its right end would ask for the next day's midnight.
constexpr float last_time_of_day = 0.9999f;
// Compared with values scaled to 0 to 1, so for the weather sliders it equals 0.01 on their 0 to
// 100 scale.
constexpr float change_threshold = 0.0001f;
// A fraction of a day: 0.001 is about 86 seconds.
constexpr float daylight_threshold = 0.001f;

// A slider's value set as its own snap and clamp would read it back.
void set_slider(mm_ui_context& ctx, c_ui_element_slider& slider, float value)
{
    slider.set_value(ctx, slider.snap_to_step(value));
}

float time_slider_value(const c_ui_element_slider& slider)
{
    // The exact comparison catches just the end stop. The replacement, 0.9999 of a day, is 23.9976
    // hours and prints as 23:59.
    const float t = slider.get_value();
    return t == 1.0f ? last_time_of_day : t;
}

// "hh:mm" of a time in hours.
mm_string clock_text(float hours)
{
    // Expects hours of zero or more, as both parts are converted to unsigned. 6.75 splits into 6
    // and 0.75, giving "06:45"; minutes are cut off, not rounded, so the text does not run ahead
    // of the time.
    const float whole = std::floor(hours);
    char printed[16];
    std::snprintf(printed, sizeof printed, "%02u:%02u", unsigned(whole), unsigned(std::floor((hours - whole) * 60.0f)));
    mm_string result;
    result.assign_c_string(printed);
    return result;
}

// Refreshes the text and lays out the tooltip just when the string differs, as this runs every
// synced frame. A null text is skipped, but a text that is present must come with its tooltip.
void show_text(mm_ui_context& ctx, c_ui_element_text* text, c_ui_element_capsule_tooltip* tooltip,
               const mm_string& value)
{
    if (text == nullptr || value.equals(text->text))
        return;
    text->text = value;
    text->refresh_text(ctx);
    tooltip->layout(ctx);
}

// The clamp covers inputs outside the expected range: a hold count above 18000 would otherwise
// give a negative fill.
void set_fill(c_ui_element_percent_bar* bar, float fraction)
{
    bar->fraction = std::clamp(fraction, 0.0f, 1.0f);
}

// Takes over a request made with new. It goes to the outgoing queue or, without application data,
// is deleted here, so the caller must not touch it afterwards.
template <class R>
void push_request(c_application_data* data, R* request)
{
    if (data != nullptr)
        data->network.outgoing_requests.push(request);
    else
        delete request;
}

// R can be any request type with an is_stepping member; the three override switches share this.
template <class R>
void push_stepping(c_application_data* data, bool override_on)
{
    auto* request = new R;
    // The world steps the value itself while the override is off.
    request->is_stepping = !override_on;
    push_request(data, request);
}

void push_time_of_day(c_application_data* data, float t)
{
    auto* request = new c_client_to_server_request_set_time_of_day_percent;
    request->day_fraction = t;
    push_request(data, request);
}

} // namespace

// Needs the controls built already, and reads the switches from the settings copy the menu holds
// at that moment.
void c_ui_creative_menu::set_initial_values(float fog, float rain, mm_ui_context& ctx, float wind, float direction)
{
    const game_settings::game_mode& mode = published_settings.game_mode_settings;
    override_weather_selector->picker->set_value(mode.override_weather, true);
    override_time_selector->picker->set_value(mode.override_time, true);
    override_wind_selector->picker->set_value(mode.override_wind, true);
    // The host started with these switches: they count as told, so the first frame does not
    // send them and the sliders' first values back as if just switched on.
    sent_override_weather = mode.override_weather;
    sent_override_time = mode.override_time;
    sent_override_wind = mode.override_wind;

    sent_fog = fog;
    sent_rain = rain;
    sent_wind = wind;
    // Maps radians from -pi to pi onto 0 to 1, so a direction of 0 puts the slider at 0.5.
    sent_wind_direction = (direction + pi) / (2.0f * pi);
    // Weather values are 0 to 1 in the session and 0 to 100 on these sliders.
    set_slider(ctx, *fog_slider->slider, fog * 100.0f);
    set_slider(ctx, *rain_slider->slider, rain * 100.0f);
    set_slider(ctx, *wind_slider->slider, wind * 100.0f);
    set_slider(ctx, *wind_direction_slider, sent_wind_direction);
}

// Leaves the settings record alone. If the shown settings still differ from these selections at
// the next sync, that sync posts the difference to the logic.
void c_ui_creative_menu::show_override_values(bool override_weather, bool override_time, bool override_wind)
{
    override_weather_selector->picker->set_value(override_weather, true);
    override_time_selector->picker->set_value(override_time, true);
    override_wind_selector->picker->set_value(override_wind, true);
    sent_override_weather = override_weather;
    sent_override_time = override_time;
    sent_override_wind = override_wind;
}

void c_ui_creative_menu::write_time_texts(mm_ui_context& ctx)
{
    // This slider holds a fraction of the day, hence the factor 24 (0.75 reads "18:00"), while the
    // sunrise and sunset handles below are already in hours.
    show_text(ctx, current_time_slider->value_text, current_time_slider->value_tooltip,
              clock_text(time_slider_value(*current_time_slider) * 24.0f));
    float low = 0.0f;
    float high = 0.0f;
    sunrise_sunset_slider->get_values(low, high);
    show_text(ctx, sunrise_sunset_slider->low_text, sunrise_sunset_slider->low_tooltip, clock_text(low));
    show_text(ctx, sunrise_sunset_slider->high_text, sunrise_sunset_slider->high_tooltip, clock_text(high));
}

void c_ui_creative_menu::sync_with_session(mm_ui_context& ctx, const c_render_frame& frame, bool is_admin,
                                           const weather_ui_data& weather_ui, bool photo_mode)
{
    // The copy and its serial belong together: shown_settings uses the serial to decide whether
    // this copy already holds the last post. Both are taken before the early return, so the
    // settings stay current in photo mode too.
    published_settings = frame.settings;
    published_serial = frame.settings_serial;
    if (photo_mode || lock_checkbox == nullptr)
        return;

    local_admin = is_admin;
    // An unchecked lock opens the controls to everyone; a checked one leaves them to admins.
    const bool allowed = !lock_checkbox->checked || local_admin;
    const bool host = network_is_server();

    for (c_ui_element_text_icon_button* button : {spawn_tornado_button, cancel_tornado_button, meteor_button,
                                                  volcanic_eruption_button, megalodon_button, kraken_button})
        button->set_enabled(ctx, allowed);
    spawn_tornado_button->set_visible(weather_ui.storm_active == 0);
    cancel_tornado_button->set_visible(weather_ui.storm_active != 0);

    // Running and idle are not opposites. While a wave falls (phase 2 with progress above 0)
    // neither holds, so the spawn buttons are visible but disabled and there is nothing to cancel.
    const bool running = weather_ui.wave_phase != 2 && weather_ui.wave_progress > 0.0f;
    const bool idle = weather_ui.wave_phase == 2 && weather_ui.wave_progress == 0.0f;
    const bool cancel_tsunami = running && weather_ui.wave_kind == 0;
    const bool cancel_whirlpool = running && weather_ui.wave_kind == 1;
    // For the wave buttons, being the server is enough as well.
    const bool may = host || allowed;
    cancel_tsunami_button->set_visible(cancel_tsunami);
    cancel_whirlpool_button->set_visible(cancel_whirlpool);
    // A spawn button gives way just to its own cancel button. During a running wave of kind 1 the
    // tsunami spawn button stays visible, disabled because the state is not idle.
    spawn_tsunami_button->set_visible(!cancel_tsunami);
    spawn_whirlpool_button->set_visible(!cancel_whirlpool);
    cancel_tsunami_button->set_enabled(ctx, cancel_tsunami && may);
    cancel_whirlpool_button->set_enabled(ctx, cancel_whirlpool && may);
    spawn_tsunami_button->set_enabled(ctx, idle && may);
    spawn_whirlpool_button->set_enabled(ctx, idle && may);

    switch (weather_ui.wave_phase)
    {
    case 0:
        set_fill(wave_bar_rise, weather_ui.wave_progress);
        set_fill(wave_bar_hold, 0.0f);
        set_fill(wave_bar_fall, 0.0f);
        break;
    case 1:
        set_fill(wave_bar_rise, 1.0f);
        // The bar fills as the remaining ticks drop: 18000 left gives 0, 4500 left gives 0.75.
        set_fill(wave_bar_hold, 1.0f - float(weather_ui.wave_hold_ticks) / wave_hold_ticks);
        set_fill(wave_bar_fall, 0.0f);
        break;
    case 2:
    {
        // Phase 2 with zero progress is the resting state, so all three bars are emptied. Without
        // this test the rest state would show three full bars.
        const bool none = weather_ui.wave_progress == 0.0f;
        set_fill(wave_bar_rise, none ? 0.0f : 1.0f);
        set_fill(wave_bar_hold, none ? 0.0f : 1.0f);
        // Progress runs back towards 0 in this phase: 0.25 fills the last bar to 0.75.
        set_fill(wave_bar_fall, none ? 0.0f : 1.0f - weather_ui.wave_progress);
        break;
    }
    // Any other phase leaves the bars as they were.
    default:
        break;
    }

    // The selectors are the source of the override switches; a change is posted to the logic.
    const bool weather_on = override_weather_selector->picker->get_value();
    const bool time_on = override_time_selector->picker->get_value();
    const bool wind_on = override_wind_selector->picker->get_value();
    // A working copy, pending changes included. Because a posted switch is already in the shown
    // record, the comparison below does not post it again while the logic has yet to publish it.
    game_settings settings = shown_settings();
    game_settings::game_mode& mode = settings.game_mode_settings;
    if (mode.override_weather != weather_on || mode.override_time != time_on || mode.override_wind != wind_on)
    {
        mode.override_weather = weather_on;
        mode.override_time = time_on;
        mode.override_wind = wind_on;
        // Goes to the logic alone; the host learns of the switches through the stepping requests
        // below.
        post_settings_to_logic(settings);
    }
    // These three must be worked out before the sent_ switches are updated below, or they would
    // come out false. They mark the off-to-on change alone, which forces a full send of the slider
    // values even if none moved.
    const bool weather_switched_on = weather_on != sent_override_weather && weather_on;
    const bool time_switched_on = time_on != sent_override_time && time_on;
    const bool wind_switched_on = wind_on != sent_override_wind && wind_on;
    // Sent for both directions: switching off tells the host to step the value again.
    if (weather_on != sent_override_weather)
    {
        sent_override_weather = weather_on;
        push_stepping<c_client_to_server_request_set_weather_stepping>(application_data, weather_on);
    }
    if (time_on != sent_override_time)
    {
        sent_override_time = time_on;
        push_stepping<c_client_to_server_request_set_time_of_day_stepping>(application_data, time_on);
    }
    if (wind_on != sent_override_wind)
    {
        sent_override_wind = wind_on;
        push_stepping<c_client_to_server_request_set_wind_direction_stepping>(application_data, wind_on);
    }

    const bool shown = visible != 0;
    // With the override on but the menu hidden, the other branch runs and the sliders follow the
    // session. The frame of switching on sends even when hidden.
    if ((time_on && shown) || time_switched_on)
    {
        const float t = time_slider_value(*current_time_slider);
        if (std::fabs(sent_time_of_day - t) > change_threshold || time_switched_on)
        {
            sent_time_of_day = t;
            push_time_of_day(application_data, t);
        }
        const uint32_t length = uint32_t(day_night_slider->get_value());
        float a = 0.0f;
        float b = 0.0f;
        sunrise_sunset_slider->get_values(a, b);
        // The two handles are ordered here, so the lower one counts as sunrise whichever came
        // first. Handles at 18 and 6 hours give 0.25 and 0.75 of a day.
        const float sunrise = std::min(a, b) / 24.0f;
        const float sunset = std::max(a, b) / 24.0f;
        // The length is a whole number and compared exactly; one change in any of the three sends
        // them all. On switching on, the order is time, daylight, time.
        if (length != sent_day_night_length || std::fabs(sent_sunrise - sunrise) > daylight_threshold ||
            std::fabs(sent_sunset - sunset) > daylight_threshold || time_switched_on)
        {
            sent_day_night_length = length;
            sent_sunrise = sunrise;
            sent_sunset = sunset;
            auto* daylight = new c_client_to_server_request_set_daylight_hours;
            daylight->sunrise = sunrise;
            daylight->sunset = sunset;
            daylight->day_length = length;
            push_request(application_data, daylight);
            // The new day length moves the clock's thresholds: the time is asked for again.
            push_time_of_day(application_data, t);
        }
    }
    else
    {
        set_slider(ctx, *current_time_slider, weather_ui.time_of_day);
        // Counting the world's time as sent makes the next comparison start from it and not from
        // an old request.
        sent_time_of_day = weather_ui.time_of_day;
        show_daylight(ctx, settings);
    }
    // Comes after both branches, so the texts match where the sliders stand this frame.
    write_time_texts(ctx);

    if ((weather_on && shown) || weather_switched_on)
    {
        const float fog = fog_slider->slider->get_value() / 100.0f;
        const float rain = rain_slider->slider->get_value() / 100.0f;
        const float wind = wind_slider->slider->get_value() / 100.0f;
        // The request carries all three values, so moving one slider resends the other two with
        // it.
        if (std::fabs(fog - sent_fog) > change_threshold || std::fabs(rain - sent_rain) > change_threshold ||
            std::fabs(wind - sent_wind) > change_threshold || weather_switched_on)
        {
            auto* weather = new c_client_to_server_request_set_weather_parameters;
            weather->rain = rain;
            weather->fog = fog;
            weather->wind = wind;
            push_request(application_data, weather);
            sent_fog = fog;
            sent_rain = rain;
            sent_wind = wind;
        }
    }
    else
    {
        set_slider(ctx, *fog_slider->slider, weather_ui.weather_fog * 100.0f);
        set_slider(ctx, *rain_slider->slider, weather_ui.weather_rain * 100.0f);
        set_slider(ctx, *wind_slider->slider, weather_ui.weather_wind * 100.0f);
    }

    if ((wind_on && shown) || wind_switched_on)
    {
        const float v = wind_direction_slider->get_value();
        if (std::fabs(sent_wind_direction - v) > change_threshold || wind_switched_on)
        {
            sent_wind_direction = v;
            auto* direction = new c_client_to_server_request_set_wind_direction;
            // The inverse of the mapping used for the slider: 0.75 becomes pi / 2.
            direction->direction = 2.0f * pi * v - pi;
            push_request(application_data, direction);
        }
    }
    else
    {
        // Remembered as for the time of day, in slider units, so a later comparison starts from
        // the world's direction.
        sent_wind_direction = (weather_ui.wind_direction + pi) / (2.0f * pi);
        set_slider(ctx, *wind_direction_slider, sent_wind_direction);
    }
}

/*
 * Builds the creative menu as four columns, each one menu width wide, and keeps its controls in
 * step with the game settings. The constructor only stores its inputs; init creates the children,
 * and the steps after that reach them through member pointers. The daylight controls come first,
 * then the rule checkboxes, then the world actions and disasters. Clicks leave through the rule
 * handlers or the command codes given to the buttons. On each update the checkboxes are rewritten
 * from the shown settings, and the enabled states are worked out from the override selectors, the
 * host's lock and the player's standing.
 */
#include "game/session/ui/c_ui_creative_menu.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/ui/widgets/buttons/c_ui_element_drag_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_selector.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider_min_max.h"
#include "engine/ui/widgets/visuals/c_ui_element_percent_bar.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/ui/c_ui_creative_menu_rules.h"
#include "game/world/environment/clock/c_world_clock.h"

#include <cmath>

namespace
{

const mm_color8 accent = math_color8_from_u32(0xFF5678C0);
const mm_color8 label_grey = math_color8_from_u32(0xFFE6E6E6);
const mm_color8 panel = math_color8_from_u32(0xEB141616);
const mm_color8 divider = math_color8_from_u32(0x32FFFFFF);
const mm_color8 disabled_grey = math_color8_from_u32(0xFF4F5152);

// Children hang from the menu's top-left corner, its origin: an element's x is its left edge
// from the menu's left edge (the panel reaches two menu widths either side), and its y how
// far its top lies below the menu's top, whatever the element's height.
constexpr uint32_t top_left = 0;
// Kept free on both sides of a column, so a column of width w has w - 0.1 left for its content.
constexpr float margin = 0.05f;
constexpr float glyph_scale = 0.0005f;
constexpr float line_spacing = 0.8f;
constexpr uint32_t middle_left = 3;
constexpr float label_height = 0.05f;
constexpr float selector_height = 0.14f;
constexpr float slider_height = 0.075f;
constexpr float named_slider_height = 0.14f;
// One minute of a 24-hour day. Not the rounded 0.000694444: its multiples fall short of
// whole minutes, and the clock texts (whole minutes, rounded down) would show a minute early.
constexpr float minute_step = 1.0f / 1440.0f;
// Shared by the rule rows and the first four action buttons, so the two line up. A 0.07 box leaves
// 0.035 free below it and a 0.084 button leaves 0.021; a taller control than the step would
// overlap the next row.
constexpr float rule_row_step = 0.105f;
constexpr float rule_box = 0.07f;
// Measured from the column's left edge: margin 0.05, box 0.07 and a gap of 0.01 make 0.13. It is
// not derived, so it has to change along with either of the other two.
constexpr float rule_label_x = 0.13f;
constexpr float rule_label_drop = 0.00875f;
constexpr float action_height = 0.084f;
constexpr float disaster_step = 0.14f;
constexpr float timeline_height = 0.0375f;
constexpr float timeline_end_width = 0.075f;
constexpr float timeline_gap = 0.025f;

mm_string text(uint32_t id)
{
    return localisation_get_text(id);
}

c_ui_element_text* label(mm_ui_context& ctx, c_ui_element_composite_ext& parent, float x, float top, float width,
                         float height, const mm_string& value, mm_color8 color, float scale)
{
    return parent.add_child(ctx, new c_ui_element_text(x, top, width, height, top_left, value, middle_left, color,
                                                       scale, line_spacing, false));
}

// The options carry bools, with false added first, so update can read the picker's value directly
// as "override on". Callers advance by selector_height, which covers the caption and the picker
// together.
c_ui_element_named_selector<bool>* override_selector(mm_ui_context& ctx, c_ui_element_composite_ext& parent, float x,
                                                     float top, float width, uint32_t caption)
{
    auto* selector = parent.add_child(
        ctx, new c_ui_element_named_selector<bool>(x, top, width, selector_height, top_left, text(caption), 0));
    selector->label_text->color = accent;
    selector->label_text->update_color(ctx);
    selector->picker->add_option(ctx, false, text(1156));
    selector->picker->add_option(ctx, true, text(1157));
    return selector;
}

c_ui_element_text_icon_button* action_button(mm_ui_context& ctx, c_ui_element_composite_ext& parent, float x,
                                             float top, float width, float height, uint32_t caption, const char* icon,
                                             int32_t code)
{
    // The cast keeps the code's bits: a negative code such as -1 arrives as 4294967295, and
    // whoever reads it back has to convert it the same way.
    return parent.add_child(ctx, new c_ui_element_text_icon_button(x, top, width, height, top_left,
                                                                   text(caption), mm_string(icon), uint32_t(code)));
}

// The sunrise/sunset slider's values move in whole hours.
float whole_hour(float hours)
{
    // Rounds to the nearest hour with halves going up: 6.48 gives 6 and 6.5 gives 7.
    return std::floor(hours + 0.5f);
}

// Does nothing when the slider or its handle is null. The two-handled sunrise/sunset slider does
// not fit this signature, so update enables its handles one by one.
void enable_slider(mm_ui_context& ctx, c_ui_element_slider* slider, bool enabled)
{
    if (slider != nullptr && slider->handle != nullptr)
        slider->handle->set_enabled(ctx, enabled);
}

} // namespace

// No child exists until init has run. The codes parameter is a reference to an array of exactly
// command_count entries, so a list of another length does not compile.
c_ui_creative_menu::c_ui_creative_menu(float x_offset, float y_offset, float box_width, float box_height,
                                       uint32_t anchor_kind, const int32_t (&codes)[command_count],
                                       c_application_data* data, c_event_game_to_logic_queue* logic_queue,
                                       const c_world_clock& clock)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      application_data(data), game_to_logic(logic_queue), published_settings(game_settings_get())
{
    // Copied because the codes are needed later, when init makes the buttons, by which time the
    // caller's array may be gone.
    for (uint32_t i = 0; i < command_count; ++i)
        command_codes[i] = codes[i];
    const uint32_t day = clock.get_ticks_per_day();
    // The time as a fraction of the day, 0 at its start: tick 250 of 1000 gives 0.25, which is
    // 06:00. A clock with no ticks per day yields 0 instead of a division by zero.
    sent_time_of_day = day > 0 ? float(clock.get_tick_of_day()) / float(day) : 0.0f;
}

void c_ui_creative_menu::init(mm_ui_context& ctx)
{
    // The background runs from -2w to 2w, giving columns that start at -2w, -w, 0 and w. The
    // daylight and weather controls take the first, the rules the middle two and the world actions
    // the last.
    const float w = width;
    background = add_child(ctx, new c_ui_element_rounded_rectangle(-2.0f * w, 0.0f, 4.0f * w, height, top_left,
                                                                   panel, mm_string("main_ui_circle")));
    const float a = -2.0f * w + margin;
    const float content = w - 2.0f * margin;
    title = label(ctx, *this, a, -0.05f, content, 0.075f, text(1134), accent, glyph_scale);
    // Positions below the menu's top are negative, so moving down means subtracting. The title
    // starts at -0.05 and is 0.075 high, and a gap of 0.025 puts the divider at -0.15.
    // build_rule_rows repeats this sum, so both must change together or the columns no longer line
    // up.
    const float divider_top = -0.05f - 0.075f - 0.025f;
    title_divider = add_child(ctx, new c_ui_element_rectangle(a, divider_top, content, 0.0025f, top_left, divider));
    // Comes to -0.225, the top of the first row in every column.
    const float first_row = divider_top - 0.075f;
    build_column_a(ctx, a, first_row);
    build_rule_rows(ctx);
    build_world_actions(ctx, w + margin, first_row);
    background->set_size(ctx, 4.0f * w, height);

    // First values of the time controls: the snap puts each handle on a step.
    current_time_slider->set_value(ctx, current_time_slider->snap_to_step(sent_time_of_day));
    // Comes after the current time is set, because show_daylight finishes by writing the time
    // texts, and every time slider should hold its value by then.
    show_daylight(ctx, published_settings);
}

// Needs the sliders made by build_column_a, which it uses without a null check.
void c_ui_creative_menu::show_daylight(mm_ui_context& ctx, const game_settings& settings)
{
    const game_settings::game_mode& mode = settings.game_mode_settings;
    day_night_slider->set_value(ctx, day_night_slider->snap_to_step(float(mode.day_night_length)));
    // Sunrise and sunset are stored as fractions of a day, while the slider counts hours: 0.25
    // becomes 6 and 0.8 becomes 19.2, shown as 19. The rounding affects only the handles; the
    // settings are not written.
    sunrise_sunset_slider->set_values(ctx, whole_hour(mode.sunrise * 24.0f),
                                      whole_hour(mode.sunset * 24.0f));
    write_time_texts(ctx);
}

void c_ui_creative_menu::build_column_a(mm_ui_context& ctx, float x, float top)
{
    const float w = width - 2.0f * margin;
    override_time_selector = override_selector(ctx, *this, x, top, w, 1135);
    top -= selector_height;
    current_time_label = label(ctx, *this, x, top, w, label_height, text(1155), label_grey, glyph_scale);
    top -= label_height;
    current_time_slider = add_child(ctx, new c_ui_element_slider(x, top, w, slider_height, top_left, 0.0f, 1.0f,
                                                                 minute_step, mm_string("%.2f")));
    // Its tooltip shows the time of day, which the menu writes itself.
    current_time_slider->label_frozen = 1;
    top -= slider_height;
    day_night_label = label(ctx, *this, x, top, w, label_height, text(1154), label_grey, glyph_scale);
    top -= label_height;
    day_night_slider = add_child(ctx, new c_ui_element_slider(x, top, w, slider_height, top_left, 1.0f, 120.0f, 10.0f,
                                                              mm_string("%.0f")));
    top -= slider_height;
    sunrise_sunset_label =
        label(ctx, *this, x + 0.01f, top, w - 0.01f, label_height, text(1153), label_grey, glyph_scale);
    top -= label_height;
    // Its handle tooltips show times of day, which the menu writes itself.
    sunrise_sunset_slider = add_child(ctx, new c_ui_element_slider_min_max(x, top, w, slider_height, top_left, 0.0f,
                                                                           24.0f, 1.0f, mm_string("%.0f"), true, true));
    // Opens the handles to the full range for now; init replaces this through show_daylight.
    sunrise_sunset_slider->set_values(ctx, 0.0f, 24.0f);
    top -= slider_height;
    override_weather_selector = override_selector(ctx, *this, x, top, w, 1158);
    top -= selector_height;
    // The caption is picked once, while building, so a later change of the season flags does not
    // alter it.
    const uint32_t rain_text = (published_settings.season_flags & game_settings::season_christmas) != 0 ? 1162 : 1161;
    // Holds the addresses of the member pointers, so the loop can fill the members themselves. The
    // captions must stay in the same order as this list.
    c_ui_element_named_slider** weather[3] = {&fog_slider, &wind_slider, &rain_slider};
    const uint32_t captions[3] = {1159, 1160, rain_text};
    for (int i = 0; i < 3; ++i)
    {
        *weather[i] = add_child(ctx, new c_ui_element_named_slider(x, top, w, named_slider_height, top_left,
                                                                   text(captions[i]), 0.0f, 100.0f, 1.0f,
                                                                   mm_string("%.f%%")));
        top -= named_slider_height;
    }
    override_wind_selector = override_selector(ctx, *this, x, top, w, 2222);
    top -= selector_height;
    wind_direction_slider = add_child(ctx, new c_ui_element_slider(x, top, w, slider_height, top_left, 0.0f, 1.0f,
                                                                   minute_step, mm_string("%.2f")));
}

// Rule 0 is the host's lock: it has a larger box above the divider and no place in the columns.
// The remaining rules are placed from the table, so their order there sets their order on screen.
void c_ui_creative_menu::build_rule_rows(mm_ui_context& ctx)
{
    const float w = width;
    const float divider_level = -0.05f - 0.075f - 0.025f;
    const float b = -w;
    const creative_menu_rule (&rules)[rule_count] = creative_menu_rules();

    const float lock_size = 0.14f;
    lock_checkbox = add_child(ctx, new c_ui_element_checkbox(b + margin, -0.025f, lock_size, top_left, false));
    // A label may run into the next column's margin, to just short of its controls, so that
    // the longer ones keep to one line.
    const float label_reach = w + margin - 0.01f;
    // The label starts 0.2 into the column (0.05 margin, 0.14 box, 0.01 gap). Its width is
    // label_reach less that offset, so it ends where the other labels of the column end.
    const float lock_label_x = b + margin + lock_size + 0.01f;
    checkbox_labels[0] = label(ctx, *this, lock_label_x, -0.025f, label_reach - (lock_label_x - b), lock_size,
                               text(rules[0].text_id), accent, 0.0006f);
    const mm_string allow = text(1143);
    // Counts rows per column, indexed by the rule's column number, which must therefore be below
    // 3. Separate counters let rules of different columns be mixed in the table without leaving
    // gaps.
    uint32_t row_in_column[3] = {};
    for (uint32_t i = 0; i < rule_count; ++i)
    {
        const creative_menu_rule& rule = rules[i];
        if (i > 0)
        {
            const float column_x = rule.column == 1 ? b : 0.0f;
            // The counter is used first and raised afterwards, so the first rule of a column sits
            // at -0.225, the second at -0.33 and the third at -0.435.
            const float top = divider_level - 0.075f - rule_row_step * float(row_in_column[rule.column]++);
            checkboxes[i] =
                add_child(ctx, new c_ui_element_checkbox(column_x + margin, top, rule_box, top_left, false));
            mm_string caption = text(rule.text_id);
            if (rule.allow_prefix)
            {
                // The two texts are joined with nothing between them, so any space has to come
                // from the localised strings.
                mm_string joined = allow;
                joined.append(caption);
                caption = joined;
            }
            checkbox_labels[i] = label(ctx, *this, column_x + rule_label_x, top - rule_label_drop,
                                       label_reach - rule_label_x, rule_box, caption, label_grey, glyph_scale);
        }
        // The handler posts the change; the box shows the settings, never a state of its own.
        checkboxes[i]->button->click_callback = rule.handler;
        // The handlers come from a shared table and know no menu; this pointer is how a click
        // finds the one it belongs to.
        checkboxes[i]->button->user_data = this;
    }
}

void c_ui_creative_menu::build_world_actions(mm_ui_context& ctx, float x, float top)
{
    const float w = width - 2.0f * margin;
    struct action
    {
        c_ui_element_text_icon_button** button;
        uint32_t caption;
        e_command command;
    };
    // Each entry ties a member to its caption and command, and the order here is the order from
    // top to bottom. With top at -0.225 the buttons land at -0.225, -0.33, -0.435 and -0.54, and
    // the section below starts at -0.645.
    const action actions[4] = {{&clean_all_vehicles_button, 1136, command_clear_all_vehicles},
                               {&clean_radiation_button, 1981, command_clear_radiation},
                               {&reveal_map_button, 1165, command_reveal_map},
                               {&unlock_properties_button, 946, command_unlock_islands}};
    for (const action& entry : actions)
    {
        *entry.button = action_button(ctx, *this, x, top, w, action_height, entry.caption, "activate",
                                      command_codes[entry.command]);
        top -= rule_row_step;
    }

    // The disasters: a section of its own, positions from its top-left corner.
    auto* section = add_child(ctx, new c_ui_element_composite_ext(x, top, w, 0.01f, top_left, mm_color8{}));
    // Takes the distance below the section's top as a positive number and negates it for the
    // element, so the code below can simply add up.
    auto button = [&](float at, uint32_t caption, const char* icon, e_command command) {
        return action_button(ctx, *section, 0.0f, -at, w, disaster_step, caption, icon, command_codes[command]);
    };
    // The spawn and cancel buttons of a pair are given the same place and size, so they cover each
    // other exactly. Moving one means moving its partner too.
    spawn_tsunami_button = button(0.0f, 1163, "tsunami", command_spawn_rogue_wave);
    cancel_tsunami_button = button(0.0f, 1164, "action_cross", command_cancel_rogue_wave);
    spawn_whirlpool_button = button(disaster_step, 2038, "whirlpool", command_spawn_whirlpool);
    cancel_whirlpool_button = button(disaster_step, 2039, "action_cross", command_cancel_rogue_wave);
    const float timeline_top = 2.0f * disaster_step;
    const float bar_y = -timeline_top;
    // What remains after two end bars of 0.075 and two gaps of 0.025, that is w - 0.2. The hold
    // bar then ends at w - 0.1, one gap before the fall bar at w - 0.075.
    const float hold_width = w - 2.0f * timeline_gap - 2.0f * timeline_end_width;
    wave_bar_rise = section->add_child(ctx, new c_ui_element_percent_bar(0.0f, bar_y, timeline_end_width,
                                                                         timeline_height, top_left, disabled_grey,
                                                                         accent));
    wave_bar_hold = section->add_child(ctx, new c_ui_element_percent_bar(timeline_end_width + timeline_gap, bar_y,
                                                                         hold_width, timeline_height, top_left,
                                                                         disabled_grey, accent));
    wave_bar_fall = section->add_child(ctx, new c_ui_element_percent_bar(w - timeline_end_width, bar_y,
                                                                         timeline_end_width, timeline_height, top_left,
                                                                         disabled_grey, accent));
    for (c_ui_element_percent_bar* bar : {wave_bar_rise, wave_bar_hold, wave_bar_fall})
        bar->fraction = 1.0f;
    // Starts at 0.28 + 0.0375 + 0.025 = 0.3425, just under the timeline. The tornado pair shares
    // this slot; each later call raises the value before using it, giving 0.4825, 0.6225, 0.7625
    // and 0.9025, and a section height of 1.0425.
    float at = timeline_top + timeline_height + timeline_gap;
    spawn_tornado_button = button(at, 2040, "tornado", command_spawn_tornado);
    cancel_tornado_button = button(at, 2041, "action_cross", command_despawn_tornado);
    meteor_button = button(at += disaster_step, 2042, "meteor", command_spawn_meteor);
    volcanic_eruption_button = button(at += disaster_step, 2044, "volcanic_eruption", command_spawn_volcanic_eruption);
    megalodon_button = button(at += disaster_step, 1105, "shark", command_spawn_megalodon);
    kraken_button = button(at += disaster_step, 2160, "kraken", command_spawn_kraken);
    // The section reaches the bottom of its last button; its children keep their places
    // from its top.
    section->height = at + disaster_step;
}

// The base update runs first, so whatever the children do to the checkboxes in it is overwritten
// below by the shown settings.
void c_ui_creative_menu::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    // Until init has built the controls there is nothing to set, and the pointers used below could
    // not be followed.
    if (lock_checkbox == nullptr)
        return;
    const game_settings& shown = shown_settings();
    const bool host = network_is_server();
    // Only the host or a local admin may work the lock. Everyone else still sees its state, which
    // is taken from the settings on the next line.
    lock_checkbox->set_enabled(ctx, host || local_admin);
    lock_checkbox->checked = shown.game_mode_settings.host_lock ? 1 : 0;

    // These follow what the pickers show, so the sliders that depend on them switch as soon as a
    // picker's value changes.
    const bool time_on = override_time_selector->picker->get_value();
    const bool wind_on = override_wind_selector->picker->get_value();
    const bool weather_on = override_weather_selector->picker->get_value();

    // The host's controls are its own; a client's follow the lock and its standing.
    const bool allowed = host || !lock_checkbox->checked || local_admin;
    // A client that is no admin, with the lock on, gets false here and loses these controls; with
    // the lock off it gets true. On the host the block is skipped, so this method leaves the
    // enabled state of its buttons, rule boxes and selectors alone.
    if (!host)
    {
        for (c_ui_element_text_icon_button* button :
             {clean_radiation_button, clean_all_vehicles_button, reveal_map_button, unlock_properties_button,
              megalodon_button, kraken_button, spawn_tornado_button, cancel_tornado_button, meteor_button,
              volcanic_eruption_button})
            button->set_enabled(ctx, allowed);
        // Starts at 1 because the lock follows its own rule above: if it were tied to allowed, a
        // client without admin standing could work it whenever it was off.
        for (uint32_t i = 1; i < rule_count; ++i)
            checkboxes[i]->set_enabled(ctx, allowed);
        for (c_ui_element_named_selector<bool>* selector :
             {override_time_selector, override_wind_selector, override_weather_selector})
            selector->picker->set_enabled(ctx, allowed);
    }
    // A slider needs both its override switched on and permission. For the host allowed is true,
    // so there the override alone decides.
    enable_slider(ctx, current_time_slider, time_on && allowed);
    enable_slider(ctx, day_night_slider, time_on && allowed);
    sunrise_sunset_slider->low_handle->set_enabled(ctx, time_on && allowed);
    sunrise_sunset_slider->high_handle->set_enabled(ctx, time_on && allowed);
    enable_slider(ctx, wind_direction_slider, wind_on && allowed);
    for (c_ui_element_named_slider* slider : {fog_slider, wind_slider, rain_slider})
        enable_slider(ctx, slider->slider, weather_on && allowed);

    const creative_menu_rule (&rules)[rule_count] = creative_menu_rules();
    // Skips the lock, already set from host_lock. Writing the boxes on each update also shows
    // changes that did not start with a click in this menu.
    for (uint32_t i = 1; i < rule_count; ++i)
        checkboxes[i]->checked = creative_menu_rule_flag(shown, rules[i]) ? 1 : 0;
}

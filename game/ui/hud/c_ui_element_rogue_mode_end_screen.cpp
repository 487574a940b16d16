#include "game/ui/hud/c_ui_element_rogue_mode_end_screen.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/c_game_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/world/environment/clock/c_world_clock.h"
#include "game/world/environment/clock/format_duration_dhms.h"
#include "game/world/environment/clock/world_date_time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace
{

constexpr mm_color8 white_text{230, 230, 230, 255};
constexpr mm_color8 grey_text{82, 81, 79, 255};
constexpr mm_color8 orange_text{192, 120, 86, 255};
constexpr float column_width = 0.84f;
constexpr float gap = 0.05f;
constexpr float button_diameter = 0.14f;

mm_string number_text(int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    return mm_string(text);
}

// The duration routine counts ticks, 60 a second; a long playtime is held at the largest
// count rather than wrapping negative.
int32_t playtime_ticks(int32_t seconds)
{
    const int64_t ticks = int64_t(seconds) * 60;
    return int32_t(std::clamp<int64_t>(ticks, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void append(mm_string& text, const char* piece)
{
    text.append(mm_string(piece));
}

} // namespace

c_ui_element_rogue_mode_end_screen::c_ui_element_rogue_mode_end_screen(int32_t quit_event)
    : c_ui_element_composite_ext(0.0f, 0.0f, -1.0f, -1.0f, 4, mm_color8{}),
      quit_event_id(quit_event)
{
}

void c_ui_element_rogue_mode_end_screen::init(mm_ui_context& ctx)
{
    backdrop = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, 1000.0f, 1000.0f, 4, mm_color8{0, 0, 0, 255}));
    column = add_child(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, column_width, 0.0f, 4, mm_color8{}));
    title = column->add_child(ctx, new c_ui_element_text(0.0f, 0.0f, column_width, 0.075f, 0,
                                                         localisation_get_text(1183), 4, mm_color8{220, 0, 0, 255},
                                                         0.0006f, 0.9f, true));
    summary = column->add_child(ctx, new c_ui_element_text(0.0f, -(title->height + gap), column_width, 0.075f, 0,
                                                           mm_string(), 1, white_text, 0.0005f, 0.8f, true));
    summary->layout.set_style(0, white_text, false);
    summary->layout.set_style(1, grey_text, false);
    summary->layout.set_style(2, orange_text, false);
    quit_button = column->add_child(
        ctx, ui_make_icon_button_with_tooltip(ctx, 1, 0.0f, summary->y - (summary->height + gap), mm_string("mainmenu"),
                                              localisation_get_text(1184), 0, uint32_t(quit_event_id), 0.42f,
                                              button_diameter));
    column->height = std::fabs(quit_button->y - button_diameter);
    set_alpha(ctx, 0);
}

void c_ui_element_rogue_mode_end_screen::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    const float step = 1.0f / fade_steps;
    fade = std::clamp(shown ? fade + step : fade - step, 0.0f, 1.0f);
    set_alpha(ctx, uint8_t(std::floor(fade * 255.0f)));
}

void c_ui_element_rogue_mode_end_screen::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    backdrop->set_alpha(ctx, value);
    title->set_alpha(ctx, value);
    summary->set_alpha(ctx, value);
    quit_button->set_alpha(ctx, value);
}

void c_ui_element_rogue_mode_end_screen::set_shown(mm_ui_context& ctx, const c_game_data& game_data,
                                                   const c_world_clock& clock, bool value, bool immediate)
{
    if (value != (shown != 0))
    {
        shown = value ? 1 : 0;
        if (value)
        {
            world_date_time now;
            clock.get_date_time(now);
            mm_string text("<0>");
            text.append(localisation_get_text(1185));
            append(text, "\n\n<1>");
            text.append(localisation_get_text(1186));
            append(text, " : <2> ");
            text.append(world_date_time::format_time(now));
            append(text, ", ");
            text.append(world_date_time::format_date(now));
            const struct
            {
                uint32_t label;
                mm_string value;
            } rows[] = {
                {1187, format_duration_dhms(playtime_ticks(game_data.total_playtime))},
                {1188, number_text(game_data.total_missions_completed)},
                {1189, number_text(game_data.total_missions_failed)},
                {1190, number_text(game_data.total_loot_found)},
                {1191, number_text(game_data.currency)},
            };
            for (const auto& row : rows)
            {
                append(text, "\n<1>");
                text.append(localisation_get_text(row.label));
                append(text, ":<2> ");
                text.append(row.value);
            }
            append(text, "\n\n<0>");
            text.append(localisation_get_text(1192));
            if (!(summary->text == text))
            {
                summary->text = text;
                summary->refresh_text(ctx);
            }
            lay_out_column(ctx);
        }
    }
    if (immediate)
        fade = shown ? 1.0f : 0.0f;
}

void c_ui_element_rogue_mode_end_screen::lay_out_column(mm_ui_context&)
{
    title->y = 0.0f;
    summary->y = -(title->height + gap);
    quit_button->y = summary->y - (summary->height + gap);
    column->height = std::fabs(quit_button->y - button_diameter);
}

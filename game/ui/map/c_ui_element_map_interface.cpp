/*
 * Assembles the map screen's overlay: tab buttons with highlights, readouts, dialogs and the views
 * that open over the map. init makes all the children, and the other methods use them without
 * checks, so it has to run first. show_view records the current view and switches the children to
 * match, and select_tab turns the current tab and view into blend targets. update then carries
 * those blends into the highlights and follows the game mode's settings.
 */
#include "game/ui/map/c_ui_element_map_interface.h"

#include "engine/foundation/math/mm_float_to_int.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/map/c_ui_element_map_coordinates.h"
#include "game/ui/map/c_ui_map_fast_travel_view.h"
#include "game/ui/map/c_ui_map_purchase_view.h"
#include "game/ui/map/c_ui_map_research_view.h"
#include "game/ui/map/map_panel_style.h"

#include <algorithm>

using namespace map_panel_style;

namespace
{

struct tab_entry
{
    const char* icon;
    uint32_t tooltip_text;
    uint32_t command;
};

// Map, temperature, rain, fog, wind, research.
constexpr tab_entry tabs[c_ui_element_map_interface::tab_count] = {
    {"map", 444, 1}, {"cold", 1924, 28}, {"wet", 1161, 29}, {"fog", 1159, 30}, {"tsunami", 1160, 31}, {"research", 446, 3},
};

constexpr mm_color8 research_pink{244, 60, 160, 255};

// The readouts are placed with negative x offsets, running leftward from the first one.
c_ui_element_text_icon* make_readout(float x, float readout_width, const char* sprite, const char* text)
{
    return ui_make_text_icon(2, x, -0.05f, readout_width, mm_string(sprite), mm_string(text),
                             c_ui_element_circle::style_none);
}

// Recolours the icon that already exists as well as the stored accent, and keeps the icon's own
// background colour.
void tint_icon(mm_ui_context& ctx, c_ui_element_text_icon& readout, mm_color8 color)
{
    readout.accent_color = color;
    if (readout.icon != nullptr)
        readout.icon->set_colors(ctx, color, readout.icon->background_color);
}

// With all components unlocked there is nothing to research, so the tab, the readout and the
// highlight all depend on this one answer.
bool research_hidden()
{
    return game_settings_get_game_mode_settings().unlock_all_components;
}

} // namespace

c_ui_element_map_interface::c_ui_element_map_interface(float x_offset, float y_offset, float box_width,
                                                       float box_height)
    : mm_ui_element_composite(x_offset, y_offset, box_width, box_height, 4, mm_color8{})
{
    for (uint32_t i = 0; i < tab_count; ++i)
    {
        const bool research = i == research_tab;
        // The first tab's blend starts at its lit value, so its highlight does not have to fade
        // in.
        tab_blends[i] = c_math_blend_value<float>(i == 0 ? 1.0f : 0.0f, research ? 20.0f : 10.0f,
                                                  research ? blend_mode_none : blend_mode_in_out,
                                                  blend_curve_polynomial);
    }
}

void c_ui_element_map_interface::init(mm_ui_context& ctx)
{
    // Casts the added child back to its own type, so each field can be assigned directly.
    auto add = [&](auto* child) { return static_cast<decltype(child)>(add_leaf_child(ctx, child)); };

    coordinates = add(new c_ui_element_map_coordinates(0.0f, 0.05f, 0.5f, 0.15f, 8));
    background = add(new c_ui_element_background(-50.0f, 50.0f, 150.0f, 150.0f, 4, panel, false));
    background->steps = 15;
    background->set_alpha(ctx, 0);
    // Leaves a strip 0.4 high free above and below the view: it starts 0.4 down and is 0.8 shorter
    // than the interface.
    research_view = add(new c_ui_map_research_view(0.0f, -0.4f, width, height - 0.8f, 0));
    fast_travel_view = add(new c_ui_map_fast_travel_view(0.0f, 0.0f, 0.8f, 0.8f, 4));
    workbench_dialog = add(new c_ui_element_confirm_cancel_dialog_basic(
        localisation_get_text(435), localisation_get_text(436), true, true, workbench_confirm_command,
        workbench_cancel_command));
    cleanup_button = add(new c_ui_element_point_button(-0.4f, 0.0f, 5, 0.15f, cleanup_command, mm_string("activate")));
    cleanup_label = add(new c_ui_element_text(-0.2f, 0.0f, 0.15f, 0.15f, 5, mm_string("Cleanup Vehicle"), 3,
                                              mm_color8{255, 255, 255, 255}, 0.0005f, 0.8f, false));
    purchase_view = add(new c_ui_map_purchase_view(0.0f, 0.0f, 0.8f, 1.0f, 4));
    purchase_view->can_purchase = 0;
    for (uint32_t i = 0; i < tab_count; ++i)
    {
        // Tabs step by 0.19, which leaves a gap of 0.05 between highlights 0.14 wide.
        const float tab_x = 0.19f * float(i);
        tab_buttons[i] = add(ui_make_icon_button_with_tooltip(ctx, 0, tab_x, -0.05f, mm_string(tabs[i].icon),
                                                              localisation_get_text(tabs[i].tooltip_text), 1,
                                                              tabs[i].command, 0.42f, 0.14f));
        tab_buttons[i]->navigable = 0;
        tab_highlights[i] = add(new c_ui_element_capsule(tab_x, -0.19f, 0.14f, 0.02f, 0, accent,
                                                         mm_string("main_ui_circle")));
        tab_highlights[i]->set_alpha(ctx, 0);
    }
    research_dialog = add(new c_ui_element_confirm_cancel_dialog_basic(
        localisation_get_text(441), localisation_get_text(442), true, true, research_confirm_command,
        research_cancel_command));
    research_dialog->set_title(ctx, research_dialog->title, green);

    const float date_width = 0.42f;
    const float money_width = 0.42f;
    date_readout = add(make_readout(0.0f, date_width, "calendar", "01/01/2032"));
    // Each readout starts one width and a 0.05 gap further left: the date at 0, money at -0.47 and
    // research at -0.94.
    const float money_x = -(date_width + 0.05f);
    money_readout = add(make_readout(money_x, money_width, "money", "0"));
    tint_icon(ctx, *money_readout, green);
    research_readout = add(make_readout(money_x - (money_width + 0.05f), 0.28f, "research", "0"));
    tint_icon(ctx, *research_readout, research_pink);

    // The cleanup button belongs to the workbench view alone.
    cleanup_button->set_enabled(ctx, false);
    cleanup_button->set_alpha(ctx, 0);
    cleanup_label->set_visible(false);

    // Sets the first targets from the default tab. The highlights, made with alpha 0, follow at
    // the next update.
    select_tab(current_tab);
}

void c_ui_element_map_interface::update(mm_platform& platform, mm_ui_context& ctx)
{
    mm_ui_element_composite::update(platform, ctx);
    // Read again on each update, so a change of game mode shows without rebuilding the interface.
    money_readout->set_visible(!game_settings_get_game_mode_settings().infinite_money);
    research_readout->set_visible(!research_hidden());
    tab_buttons[research_tab]->set_visible(!research_hidden());
    for (uint32_t i = 0; i < tab_count; ++i)
    {
        tab_blends[i].update();
        tab_highlights[i]->set_alpha(ctx, uint8_t(math_trunc_to_s32(double(tab_blends[i].get() * 255.0f)) & 0xff));
    }
}

void c_ui_element_map_interface::select_tab(int32_t tab)
{
    current_tab = tab;
    // An open research view takes the highlight from the ordinary tabs, but current_tab is kept.
    // With tab 2 selected, opening research lights the research tab alone, and leaving it lights
    // tab 2 again.
    const bool research_open = !research_hidden() && current_view == view_research;
    for (uint32_t i = 0; i < research_tab; ++i)
        tab_blends[i].set_target(!research_open && int32_t(i) == tab ? 1.0f : 0.0f);
    tab_blends[research_tab].set_target(research_open ? 1.0f : 0.0f);
}

void c_ui_element_map_interface::show_view(mm_ui_context& ctx, int32_t view, bool immediate)
{
    // Has to be stored before select_tab, which reads it to decide whether research is open.
    current_view = view;
    select_tab(current_tab);

    if (view != view_none)
    {
        background->shown = 1;
        background->set_visible(true);
        // An immediate change moves the alpha and the step counter to the same end of the fade:
        // 255 with all 15 steps counted, or 0 with none. Otherwise only the shown flag changes
        // here.
        if (immediate)
        {
            background->set_alpha(ctx, 255);
            background->counter = background->steps;
        }
    }
    else
    {
        background->shown = 0;
        if (immediate)
        {
            background->set_alpha(ctx, 0);
            background->counter = 0;
        }
    }

    // Each view and dialog is compared with the same value, so showing one hides the others, and
    // view_none hides them all.
    workbench_dialog->set_shown(view == view_workbench, immediate);
    // Needs both the workbench view and a game mode that allows it. The button is disabled as well
    // as made transparent, so it does not rely on its alpha alone.
    const bool cleanup = view == view_workbench && game_settings_get_game_mode_settings().cleanup_vehicle;
    cleanup_button->set_enabled(ctx, cleanup);
    cleanup_button->set_alpha(ctx, cleanup ? 255 : 0);
    cleanup_label->set_alpha(ctx, cleanup ? 255 : 0);
    // The label's alpha only fades its glyphs; it is hidden with the button.
    cleanup_label->set_visible(cleanup);

    purchase_view->set_shown(view == view_purchase, immediate);
    fast_travel_view->set_shown(view == view_fast_travel, immediate);
    research_dialog->set_shown(view == view_research_dialog, immediate);
    research_view->set_shown(view == view_research, immediate);
}

void c_ui_element_map_interface::set_money_and_research(mm_ui_context& ctx, int32_t money, int32_t research_points)
{
    mm_string money_text("$ ");
    money_text.append(mm_string::construct_format_int(money, "%d"));
    money_readout->set_text(ctx, money_text);
    // The readout prints the number as it came, sign included, while the view below gets it
    // clamped: -5 reads "-5" here and counts as 0 there.
    research_readout->set_text(ctx, mm_string::construct_format_int(research_points, "%d"));
    // An unsigned count: a negative one would read as about four billion points.
    research_view->research_points = uint32_t(std::max(research_points, 0));
}

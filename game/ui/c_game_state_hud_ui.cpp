/*
 * Makes the HUD's menus, icons and tooltip bars and changes them on behalf of code that knows them
 * only by their base types. The make functions return a base pointer and the setters cast it back
 * without a check, so each setter must be given an element from its matching make function. Apart
 * from that, it draws the map of a monitor by borrowing the map screen, whose state is put back
 * afterwards.
 */
#include "game/ui/c_game_state_hud_ui.h"

#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "game/session/map/c_map_render_data.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/ui/hud/c_ui_element_hud_stats_stat_bar.h"
#include "game/ui/hud/c_ui_element_incapacitated_menu.h"
#include "game/ui/hud/c_ui_element_sleep_menu.h"
#include "game/ui/hud/c_ui_element_text_loading_icon.h"
#include "game/ui/hud/c_ui_element_time_date_panel.h"

#include <algorithm>
#include <numbers>

namespace
{

constexpr mm_color8 status_normal{230, 230, 230, 255};
constexpr mm_color8 status_urgent{220, 0, 0, 255};

} // namespace

void c_game_state_hud_ui::render_map(c_map_render_data& data, c_map_render_data* geometry)
{
    if (map_screen == nullptr || map_platform == nullptr)
        return;
    // A monitor's map: the record's camera, icons and target size, in the script's own
    // colours (the land, then the four shallows bands as the palette's shallows entries).
    using t = c_map_render_data;
    // Points into the record itself, so the colours written here stay in data.icons after the
    // call, and they must be in place before render_map gets it.
    mm_color8* palette = data.icons.palette;
    const mm_color8* colours = data.terrain_colours;
    // Entries 2 to 12 are filled; 0 and 1 keep what the record already had.
    palette[2] = colours[t::terrain_grass];
    palette[3] = colours[t::terrain_sand];
    palette[4] = colours[t::terrain_gravel];
    palette[5] = colours[t::terrain_rock];
    palette[6] = colours[t::terrain_land];
    palette[7] = colours[t::terrain_snow];
    // Bands 0 to 3 go to entries 8 to 11, just before the ocean at 12.
    for (uint32_t band = 0; band < 4; ++band)
        palette[8 + band] = colours[t::terrain_shallows_first + band];
    palette[12] = colours[t::terrain_ocean];
    // Drawn as a minimised map (the target's size, a circle for clamped markers) even in the
    // frame or two where the screen has opened but the frame still holds monitors.
    const uint8_t minimised = map_screen->minimised;
    map_screen->minimised = 1;
    map_screen->render_map(*map_platform, data.camera, geometry, data.icons, &data);
    // The screen is shared with the normal map, which would otherwise stay in its minimised form
    // after a monitor was drawn.
    map_screen->minimised = minimised;
}

// The result is the bar under its base type, to be handed back to set_tooltip_bar_fill and
// set_tooltip_bar_color.
c_ui_element_composite_ext* c_game_state_hud_ui::make_tooltip_stat_bar(mm_ui_context& ctx,
                                                                       c_ui_element_list_container& list,
                                                                       const mm_string& label, float bar_height,
                                                                       uint32_t anchor, mm_color8 fill,
                                                                       mm_color8 background, mm_color8 capsule)
{
    // The bar is 0.1 narrower than the list: 0.4 in a list 0.5 wide.
    auto* bar = new c_ui_element_hud_stats::stat_bar(0.0f, 0.0f, list.width - 0.1f, bar_height, anchor, label, fill,
                                                     background);
    list.add_element(ctx, bar);
    bar->background_capsule->set_color(ctx, capsule);
    // A list item, not a HUD bar that fades in on change: the owner shows and hides it.
    bar->set_shown(true, true);
    return bar;
}

// The new icon is handed to the parent; the returned pointer is for later calls.
mm_ui_element* c_game_state_hud_ui::make_saving_icon(mm_ui_context& ctx, mm_ui_element_composite& parent)
{
    return parent.add_leaf_child(ctx, new c_ui_element_text_loading_icon());
}

mm_ui_element* c_game_state_hud_ui::make_sleep_menu(mm_ui_context& ctx, mm_ui_element_composite& parent, float x,
                                                    float y, float width, float height, uint32_t anchor)
{
    // The two commands are given to the menu here, so its buttons report waking and sleeping
    // without further wiring.
    return parent.add_leaf_child(
        ctx, new c_ui_element_sleep_menu(x, y, width, height, anchor, command_wake, command_sleep));
}

mm_ui_element* c_game_state_hud_ui::make_incapacitated_menu(mm_ui_context& ctx, mm_ui_element_composite& parent,
                                                            float x, float y, float width, float height,
                                                            uint32_t anchor)
{
    // incapacitated_seconds is only the starting count; the setters below replace it with the
    // count from the logic.
    return parent.add_leaf_child(ctx, new c_ui_element_incapacitated_menu(x, y, width, height, anchor, command_respawn,
                                                                          incapacitated_seconds));
}

void c_game_state_hud_ui::set_sleep_menu_panels(mm_ui_context& ctx, mm_ui_element& menu, bool wake_enabled,
                                                bool sleep_enabled)
{
    // Valid only for an element from make_sleep_menu; the other sleep menu setters rely on the
    // same.
    auto& sleep_menu = static_cast<c_ui_element_sleep_menu&>(menu);
    sleep_menu.wake_button->set_enabled(ctx, wake_enabled);
    sleep_menu.sleep_button->set_enabled(ctx, sleep_enabled);
}

void c_game_state_hud_ui::refresh_sleep_menu_texts(mm_ui_context& ctx, mm_ui_element& menu)
{
    static_cast<c_ui_element_sleep_menu&>(menu).refresh_hint_text(ctx);
}

void c_game_state_hud_ui::set_sleep_menu_multiplayer_text(mm_ui_context&, mm_ui_element& menu, bool shown)
{
    static_cast<c_ui_element_sleep_menu&>(menu).multiplayer_note->set_visible(shown);
}

void c_game_state_hud_ui::set_sleep_menu_time(mm_ui_context& ctx, mm_ui_element& menu, float angle,
                                              const world_date_time& date)
{
    // Turns an angle in radians into a fraction of a full turn: pi gives 0.5 and 1.5 pi gives
    // 0.75. The angle is not wrapped, so one outside 0 to 2 pi gives a fraction outside 0 to 1.
    static_cast<c_ui_element_sleep_menu&>(menu).clock_panel->set_time_and_date(
        ctx, date, angle / (2.0f * std::numbers::pi_v<float>));
}

void c_game_state_hud_ui::set_incapacitated_menu(mm_ui_context& ctx, mm_ui_element& menu, bool shown,
                                                 int32_t seconds)
{
    auto& panel = static_cast<c_ui_element_incapacitated_menu&>(menu);
    panel.set_visible(shown);
    // Clamped before the conversion, since -1 as uint32_t would be 4294967295 seconds. The timer
    // is set even when the menu is being hidden.
    panel.set_timer(ctx, uint32_t(std::max(seconds, 0)));
}

bool c_game_state_hud_ui::is_incapacitated_menu_shown(mm_ui_element& menu)
{
    // Reads the element's own flag, the one set_incapacitated_menu sets, so no cast is needed.
    return menu.visible != 0;
}

void c_game_state_hud_ui::set_incapacitated_timer(mm_ui_context& ctx, mm_ui_element& menu, bool urgent,
                                                  int32_t seconds)
{
    auto& panel = static_cast<c_ui_element_incapacitated_menu&>(menu);
    // A count below zero from the logic reads as over.
    panel.set_timer(ctx, uint32_t(std::max(seconds, 0)));
    // Set on each call, so the colour returns to normal as soon as urgent is false.
    panel.set_status_color(ctx, urgent ? status_urgent : status_normal);
}

void c_game_state_hud_ui::set_tooltip_bar_fill(mm_ui_context&, c_ui_element_composite_ext& bar, float fill)
{
    // The fill goes to the bar as given, without a clamp here.
    static_cast<c_ui_element_hud_stats::stat_bar&>(bar).set_value(fill);
}

void c_game_state_hud_ui::set_tooltip_bar_color(mm_ui_context& ctx, c_ui_element_composite_ext& bar, uint32_t color)
{
    // The colour arrives packed in 32 bits and is unpacked before the bar gets it.
    static_cast<c_ui_element_hud_stats::stat_bar&>(bar).set_color(ctx, math_color8_from_u32(color));
}

/*
 * Applies logic events to the HUD, the map interface and a few menus. The event's number picks a
 * case, the event is cast to the class that goes with that number, and its fields are handed to
 * the HUD service. A kind listed here returns true even when its target is missing, so true means
 * "recognised", not "shown". Placing a key hint is a separate entry point: it refreshes the hint's
 * text only while the hint is hidden, but moves it on every call.
 */
#include "game/session/states/c_game_state_simulation.h"

#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/ui_action_bindings.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_research_complete.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_active_research.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_currency_display.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_incapacitated_timer.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_map_camera_transforms.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_map_vehicle_popup.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_multiplayer_sleep_text_visible.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_time_and_date.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_show_island_purchase_screen.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_health_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_inventory_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_inventory_ui_compass.h"
#include "game/session/events/simulation_logic_events.h"
#include "game/session/map/c_event_logic_to_game_map_update_hover_data.h"
#include "game/session/map/c_mission_map_base.h"
#include "game/session/states/c_game_state_hud.h"
#include "game/session/ui/c_ui_creative_menu.h"

#include <numbers>

namespace
{

constexpr uint32_t currency_display_steps = 180;
constexpr uint32_t red_text = 0xFF0000DCu;
constexpr uint32_t grey_text = 0xFFE6E6E6u;
constexpr uint32_t money_icon = 0xFF82F43Cu;
// The views of the map interface.
constexpr int32_t map_view_map = 0;
constexpr int32_t map_view_purchase = 3;

// The cast is unchecked, so it holds only inside the case whose number belongs to E. Pairing a
// number with another event class still compiles, and then reads fields that are not there.
template <class E>
const E& as(const c_event_logic_to_game& event)
{
    return static_cast<const E&>(event);
}

// Without a creative menu there are no settings to ask, and the answer is false, so case 6 then
// shows the currency display.
bool infinite_money(const c_game_state_simulation& state)
{
    return state.creative_menu != nullptr && state.creative_menu->shown_settings().game_mode_settings.infinite_money;
}

} // namespace

bool simulation_apply_hud_event(c_game_state_simulation& state, mm_platform& platform, c_application_data& data,
                                c_event_logic_to_game& event)
{
    (void)platform;
    // Both pointers can be null, which is why the cases test them before use. An event that
    // arrives then is dropped, not kept for later.
    c_game_state_hud* hud = state.services.hud;
    c_mission_map_base* map = state.map;
    mm_ui_context& ctx = state.ui.ctx;
    switch (event.get_type())
    {
    // With infinite money the display is not brought up, but the event still counts as handled.
    case 6:
        if (!infinite_money(state) && hud != nullptr && map != nullptr)
            hud->show_currency_display(*map, currency_display_steps);
        return true;
    case 13:
        if (hud != nullptr && state.sleep_menu != nullptr)
            hud->set_sleep_menu_multiplayer_text(
                ctx, *state.sleep_menu, as<c_event_logic_to_game_set_multiplayer_sleep_text_visible>(event).visible != 0);
        return true;
    case 14: {
        const auto& e = as<c_event_logic_to_game_set_currency_display>(event);
        // Whole money below 1 counts as broke: 0 and -5 turn both the text and the icon red, while
        // 1 gives grey text and the icon its own colour.
        const bool broke = e.money < 1;
        if (hud != nullptr && map != nullptr)
            hud->set_currency_display(*map, mm_string::construct_format_int(e.money, "%d"),
                                      broke ? red_text : grey_text, broke ? red_text : money_icon, e.money,
                                      e.research_points);
        return true;
    }
    case 19: {
        const auto& e = as<c_event_logic_to_game_set_incapacitated_timer>(event);
        // The timer is written only while the incapacitated menu is on screen; a value that
        // arrives while it is hidden is dropped.
        if (hud != nullptr && state.incapacitated_menu != nullptr &&
            hud->is_incapacitated_menu_shown(*state.incapacitated_menu))
            hud->set_incapacitated_timer(ctx, *state.incapacitated_menu, e.urgent != 0, e.seconds);
        return true;
    }
    case 21: {
        const auto& e = as<c_event_logic_to_game_update_health_ui>(event);
        if (hud != nullptr && map != nullptr)
            hud->update_health_ui(*map, e.debuffs, e.health, e.oxygen, e.wears_diving_outfit, e.suit_air, e.warmth);
        return true;
    }
    case 26: {
        const auto& e = as<c_event_logic_to_game_set_time_and_date>(event);
        // A time_of_day of 1 is a full turn in radians: 0.25 gives pi/2 and 0.5 gives pi. The
        // sleep menu and the HUD clock get the same angle.
        const float angle = e.time_of_day * 2.0f * std::numbers::pi_v<float>;
        if (hud == nullptr)
            return true;
        // This comes before the map test and does not depend on it: a player in bed gets the time
        // in the sleep menu even when there is no map interface.
        if (state.in_bed != 0 && state.sleep_menu != nullptr)
            hud->set_sleep_menu_time(ctx, *state.sleep_menu, angle, e.calendar);
        if (map != nullptr)
        {
            // A benchmark shows the world alone: the frame sync hides the rest of the HUD too.
            const bool clock_shown = data.persistent.hud_pinned_clock && !hud->is_map_open(*map) &&
                                     state.photo_mode == 0 && data.custom_game.benchmark == 0;
            // The time and date are passed on even when clock_shown is false; the flag travels
            // beside them and does not hold the update back.
            hud->set_time_and_date(*map, angle, e.calendar, clock_shown);
        }
        return true;
    }
    case 27:
        if (hud != nullptr && map != nullptr)
            hud->set_map_hover_data(*map, as<c_event_logic_to_game_map_update_hover_data>(event).data);
        return true;
    case 38: {
        const auto& e = as<c_event_logic_to_game_show_island_purchase_screen>(event);
        // The tooltip goes before the checks below, so it is dismissed even when the purchase view
        // is then refused, for instance because the player is in bed or in photo mode.
        state.dismiss_component_tooltip();
        if (state.in_bed != 0 || state.photo_mode != 0 || hud == nullptr || map == nullptr)
            return true;
        // Price, currency and cell are set before the view opens, so that it does not open on the
        // values of an earlier purchase.
        hud->set_island_purchase(*map, e.price, e.currency, e.cell_x, e.cell_z);
        hud->open_map_view(*map, map_view_purchase);
        return true;
    }
    case 39:
        if (hud != nullptr && map != nullptr)
            hud->open_map_view(*map, map_view_map);
        return true;
    case 41:
        if (hud != nullptr && map != nullptr)
            hud->close_map(*map);
        return true;
    case 42: {
        const auto& e = as<c_event_logic_to_game_set_map_camera_transforms>(event);
        if (hud != nullptr && map != nullptr)
            hud->set_map_camera(*map, e.player_transform);
        // The nine rotation values are kept in the simulation state itself, so they are stored
        // even when there is no HUD or map to take the player's transform.
        for (uint32_t i = 0; i < 9; ++i)
            state.map_camera_values[i] = e.map_rotation.m[i];
        return true;
    }
    case 67:
        if (hud != nullptr && map != nullptr)
            hud->set_map_vehicle_popup(*map, as<c_event_logic_to_game_set_map_vehicle_popup>(event).value);
        return true;
    case 53: {
        const auto& e = as<c_event_logic_to_game_set_active_research>(event);
        // A null pointer stands for "no active research". Otherwise the pointer leads into the
        // event itself, so it is good only for as long as the event lives.
        if (hud != nullptr && map != nullptr)
            hud->set_active_research(*map, e.research.has_value() ? &*e.research : nullptr);
        return true;
    }
    case 55:
        if (hud != nullptr && map != nullptr)
            hud->show_research_complete(*map, as<c_event_logic_to_game_research_complete>(event).tech_id);
        return true;
    case 56:
        if (hud != nullptr && map != nullptr)
            hud->refresh_research(*map);
        return true;
    case 60: {
        const auto& e = as<c_event_logic_to_game_update_inventory_ui>(event);
        // The slot count is worked out from the array's own size and follows a change to it. This
        // works only while slots is a true array; for a pointer the division would give a wrong
        // count.
        if (hud != nullptr && map != nullptr)
            hud->update_inventory(*map, e.slots, uint32_t(sizeof(e.slots) / sizeof(e.slots[0])), e.selected_slot);
        return true;
    }
    case 61:
        if (hud != nullptr && map != nullptr)
            hud->update_inventory_compass(*map, as<c_event_logic_to_game_update_inventory_ui_compass>(event).heading);
        return true;
    default:
        // False is kept for kinds that have no case above, so a caller can tell "not mine" from
        // "handled, with nothing to do".
        return false;
    }
}

void simulation_place_key_hint(c_game_state_simulation& state, mm_platform& platform, int32_t handle,
                               const mm_vec3_f64& position)
{
    // A handle other than 0 or 1 selects no prompt, and the call ends without touching anything.
    // The text element may be missing on its own; the prompt is then still placed.
    mm_ui_element_composite* prompt = handle == 1 ? state.use_prompt : handle == 0 ? state.alt_prompt : nullptr;
    mm_ui_element_text* text = handle == 1 ? state.use_prompt_text : handle == 0 ? state.alt_prompt_text : nullptr;
    if (prompt == nullptr)
        return;
    // The key text is looked up only while the prompt is hidden. A binding changed while the
    // prompt is showing therefore appears the next time this runs with the prompt hidden.
    // Visibility itself is not changed here.
    if (prompt->visible == 0 && text != nullptr)
    {
        // Actions 20 and 19 of the bindings: interacting with the right and the left hand.
        const char* action = handle == 1 ? "action_interact_right" : "action_interact_left";
        const mm_string key = mm_string("[").concat(ui_get_action_binding_text(mm_string(action))).concat_c_string("]");
        // Comparing first spares the release and init when the key is the same as last time.
        if (!text->text.equals(key))
        {
            // The element is released before its string changes and set up again afterwards, so
            // what init builds belongs to the new text.
            text->release(state.ui.ctx);
            text->text = key;
            text->init(state.ui.ctx);
        }
    }
    // Done on every call, visible or not, so the prompt follows the world point as the view or the
    // point moves.
    const mm_vec2 at = state.project_to_screen_clamped(platform, position.x, position.y, position.z);
    prompt->x = at.x;
    prompt->y = at.y;
}

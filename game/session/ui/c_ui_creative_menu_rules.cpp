/*
 * Ties the creative menu's rule checkboxes to flags in the settings record and carries a click
 * through to the logic and the host. A click handler passes its fixed table row to toggle, which
 * calls toggle_rule on the menu. That copies the settings as shown, flips one flag and hands the
 * whole record to post_settings. The posted record stays on display until a published copy with
 * its serial arrives, so the table order, the handler numbers and the pending serial have to stay
 * in step.
 */
#include "game/session/ui/c_ui_creative_menu_rules.h"

#include "game/services/c_application_data.h"
#include "game/services/game_rules/creative_menu_settings_current.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/ui/c_ui_creative_menu.h"

namespace
{

using mode = game_settings::game_mode;
using difficulty = game_settings::difficulty;

// Builds a row whose flag lives in the game-mode part. The difficulty pointer stays null, which is
// how creative_menu_rule_flag later tells the two kinds of row apart.
constexpr creative_menu_rule mode_rule(uint32_t text, uint32_t column, bool mode::*flag,
                                       c_ui_element_button_base::click_callback_function handler,
                                       bool prefix = false)
{
    // Filled by position, so this has to follow the member order of creative_menu_rule, where the
    // prefix comes second although it is the last parameter here.
    return {text, prefix, column, flag, nullptr, handler};
}

// The counterpart for flags in the difficulty part: here the mode pointer is the null one.
constexpr creative_menu_rule difficulty_rule(uint32_t text, uint32_t column, bool difficulty::*flag,
                                             c_ui_element_button_base::click_callback_function handler,
                                             bool prefix = false)
{
    return {text, prefix, column, nullptr, flag, handler};
}

using menu = c_ui_creative_menu;

// A row's position is its identity: the handler named in a row must pass that same position to
// toggle. Row 14, for example, is map_show_players, the first of column 2, and its handler passes
// 14. Moving or inserting a row means renumbering the handlers below as well. A row left out would
// be filled with defaults, leaving both flag pointers null, which creative_menu_rule_flag cannot
// use.
const creative_menu_rule rules[28] = {
    mode_rule(2223, 1, &mode::host_lock, &menu::toggle_host_lock),
    difficulty_rule(923, 1, &difficulty::vehicle_damage, &menu::toggle_vehicle_damage),
    difficulty_rule(927, 1, &difficulty::npc_damage, &menu::toggle_npc_damage),
    difficulty_rule(925, 1, &difficulty::player_damage, &menu::toggle_player_damage),
    difficulty_rule(2187, 1, &difficulty::sharks, &menu::toggle_sharks),
    difficulty_rule(2163, 1, &difficulty::megalodon, &menu::toggle_megalodon),
    difficulty_rule(2164, 1, &difficulty::lightning, &menu::toggle_lightning),
    mode_rule(1152, 1, &mode::infinite_money, &menu::toggle_infinite_money),
    mode_rule(1151, 1, &mode::infinite_batteries, &menu::toggle_infinite_batteries),
    mode_rule(945, 1, &mode::unlock_all_components, &menu::toggle_unlock_all_components),
    mode_rule(1150, 1, &mode::infinite_fuel, &menu::toggle_infinite_fuel),
    mode_rule(1147, 1, &mode::engine_overheating, &menu::toggle_engine_overheating),
    mode_rule(1148, 1, &mode::ceasefire, &menu::toggle_ceasefire),
    mode_rule(1149, 1, &mode::infinite_ammo, &menu::toggle_infinite_ammo),
    difficulty_rule(1146, 2, &difficulty::map_show_players, &menu::toggle_map_show_players),
    difficulty_rule(1145, 2, &difficulty::map_show_vehicles, &menu::toggle_map_show_vehicles),
    difficulty_rule(1144, 2, &difficulty::show_3d_waypoints, &menu::toggle_show_3d_waypoints),
    difficulty_rule(1926, 2, &difficulty::third_person_vehicle, &menu::toggle_third_person_vehicle),
    difficulty_rule(488, 2, &difficulty::third_person, &menu::toggle_third_person),
    difficulty_rule(1142, 2, &difficulty::show_name_plates, &menu::toggle_show_name_plates, true),
    mode_rule(1141, 2, &mode::no_clip, &menu::toggle_no_clip, true),
    mode_rule(1140, 2, &mode::dev_goto, &menu::toggle_dev_goto, true),
    difficulty_rule(935, 2, &difficulty::fast_travel, &menu::toggle_fast_travel, true),
    difficulty_rule(933, 2, &difficulty::teleport_vehicle, &menu::toggle_teleport_vehicle, true),
    mode_rule(1139, 2, &mode::vehicle_spawning, &menu::toggle_vehicle_spawning, true),
    mode_rule(877, 2, &mode::photo_mode, &menu::toggle_photo_mode, true),
    mode_rule(1138, 2, &mode::respawning, &menu::toggle_respawning, true),
    mode_rule(1137, 2, &mode::cleanup_vehicle, &menu::toggle_cleanup_vehicle, true),
};

// The target must have been a c_ui_creative_menu pointer when it became void*, since the cast back
// cannot check or adjust it. A null target makes the click do nothing.
void toggle(void* target, uint32_t index)
{
    if (target != nullptr)
        static_cast<c_ui_creative_menu*>(target)->toggle_rule(index);
}

} // namespace

// Returns a reference to the array itself, so the length stays part of the type and callers can
// use a range loop. The table has static storage, so the reference stays valid.
const creative_menu_rule (&creative_menu_rules())[28]
{
    return rules;
}

// The returned reference points into the record passed in, so writing through it changes that
// record and it must not outlive it.
bool& creative_menu_rule_flag(game_settings& settings, const creative_menu_rule& rule)
{
    // With no mode flag the difficulty pointer is used unchecked, so a row needs one of the two
    // set. If both were set, the mode flag would win.
    return rule.mode_flag != nullptr ? settings.game_mode_settings.*rule.mode_flag
                                     : settings.difficulty_settings.*rule.difficulty_flag;
}

// The read-only twin, needed for records such as the one shown_settings returns.
bool creative_menu_rule_flag(const game_settings& settings, const creative_menu_rule& rule)
{
    return rule.mode_flag != nullptr ? settings.game_mode_settings.*rule.mode_flag
                                     : settings.difficulty_settings.*rule.difficulty_flag;
}

const game_settings& c_ui_creative_menu::shown_settings() const
{
    // After a post with serial 7, a published serial of 6 still shows the pending record; once a
    // frame brings 7, the published copy takes over. With both serials at 0 the published copy is
    // shown. The result refers to a member that later posts or frames overwrite, so copy it before
    // changing anything.
    return pending_serial > published_serial ? pending_settings : published_settings;
}

void c_ui_creative_menu::post_settings_to_logic(const game_settings& settings)
{
    // Without a queue no pending record is kept either, so the display stays with the published
    // copy.
    if (game_to_logic == nullptr)
        return;
    pending_settings = settings;
    // The serial returned here is what later frames are measured against, which relies on later
    // posts getting higher serials.
    pending_serial = game_to_logic->push_set_game_settings(settings);
}

void c_ui_creative_menu::post_settings(const game_settings& settings)
{
    // The logic is served first, which also makes the change show at once; the request to the host
    // goes out even when there is no logic queue.
    post_settings_to_logic(settings);
    // The request has no place for "unlock_all_components": that flag stays this peer's.
    if (application_data != nullptr)
        application_data->network.outgoing_requests.push_sync_creative_menu_settings(
            creative_menu_settings_current(settings));
}

void c_ui_creative_menu::toggle_rule(uint32_t index)
{
    // Starting from the shown record rather than the published one keeps earlier clicks. If rule A
    // was flipped and is still pending, flipping rule B posts a record with both changes; a copy
    // of the published record would undo A.
    game_settings settings = shown_settings();
    // The flag refers into the local copy, so nothing is visible elsewhere until the post below.
    // The index is not checked and must be under 28.
    bool& flag = creative_menu_rule_flag(settings, rules[index]);
    flag = !flag;
    post_settings(settings);
}

// clang-format off
void c_ui_creative_menu::toggle_host_lock(mm_ui_context&, void* m) { toggle(m, 0); }
// The callback receives just the menu pointer, so each rule needs its own function with its row
// number written in.
void c_ui_creative_menu::toggle_vehicle_damage(mm_ui_context&, void* m) { toggle(m, 1); }
void c_ui_creative_menu::toggle_npc_damage(mm_ui_context&, void* m) { toggle(m, 2); }
void c_ui_creative_menu::toggle_player_damage(mm_ui_context&, void* m) { toggle(m, 3); }
void c_ui_creative_menu::toggle_sharks(mm_ui_context&, void* m) { toggle(m, 4); }
void c_ui_creative_menu::toggle_megalodon(mm_ui_context&, void* m) { toggle(m, 5); }
void c_ui_creative_menu::toggle_lightning(mm_ui_context&, void* m) { toggle(m, 6); }
void c_ui_creative_menu::toggle_infinite_money(mm_ui_context&, void* m) { toggle(m, 7); }
void c_ui_creative_menu::toggle_infinite_batteries(mm_ui_context&, void* m) { toggle(m, 8); }
void c_ui_creative_menu::toggle_unlock_all_components(mm_ui_context&, void* m) { toggle(m, 9); }
void c_ui_creative_menu::toggle_infinite_fuel(mm_ui_context&, void* m) { toggle(m, 10); }
void c_ui_creative_menu::toggle_engine_overheating(mm_ui_context&, void* m) { toggle(m, 11); }
void c_ui_creative_menu::toggle_ceasefire(mm_ui_context&, void* m) { toggle(m, 12); }
void c_ui_creative_menu::toggle_infinite_ammo(mm_ui_context&, void* m) { toggle(m, 13); }
// Column 2 begins here, at row 14 of the table.
void c_ui_creative_menu::toggle_map_show_players(mm_ui_context&, void* m) { toggle(m, 14); }
void c_ui_creative_menu::toggle_map_show_vehicles(mm_ui_context&, void* m) { toggle(m, 15); }
void c_ui_creative_menu::toggle_show_3d_waypoints(mm_ui_context&, void* m) { toggle(m, 16); }
void c_ui_creative_menu::toggle_third_person_vehicle(mm_ui_context&, void* m) { toggle(m, 17); }
void c_ui_creative_menu::toggle_third_person(mm_ui_context&, void* m) { toggle(m, 18); }
void c_ui_creative_menu::toggle_show_name_plates(mm_ui_context&, void* m) { toggle(m, 19); }
void c_ui_creative_menu::toggle_no_clip(mm_ui_context&, void* m) { toggle(m, 20); }
void c_ui_creative_menu::toggle_dev_goto(mm_ui_context&, void* m) { toggle(m, 21); }
void c_ui_creative_menu::toggle_fast_travel(mm_ui_context&, void* m) { toggle(m, 22); }
void c_ui_creative_menu::toggle_teleport_vehicle(mm_ui_context&, void* m) { toggle(m, 23); }
void c_ui_creative_menu::toggle_vehicle_spawning(mm_ui_context&, void* m) { toggle(m, 24); }
void c_ui_creative_menu::toggle_photo_mode(mm_ui_context&, void* m) { toggle(m, 25); }
void c_ui_creative_menu::toggle_respawning(mm_ui_context&, void* m) { toggle(m, 26); }
void c_ui_creative_menu::toggle_cleanup_vehicle(mm_ui_context&, void* m) { toggle(m, 27); }
// clang-format on

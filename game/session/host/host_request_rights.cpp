/*
 * Decides whether a sender may ask for something, from its admin and authorised flags and the
 * current game settings. Both public checks turn a yes or no into a rule: the general one through
 * a switch over the request's kind, the vehicle spawn one from whether the message names an edit
 * grid. They share the small predicates below, so a change to one of those moves every kind that
 * uses it. Nothing is stored between calls, and settings are read afresh each time.
 */
#include "game/session/host/host_request_rights.h"

#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/network_messages.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/host/host_request_as.h"

namespace
{

bool admin_or_authorised(const c_network_peer& sender)
{
    return sender.is_admin || sender.is_authorised;
}

// The creative menu's actions: an admin's, or anyone's while the menu is open to all.
bool may_use_creative_menu(const c_network_peer& sender)
{
    const game_settings::game_mode& mode = game_settings_get_game_mode_settings();
    // An admin passes whatever the mode says; for anyone else the host lock closes a menu that is
    // otherwise open.
    return sender.is_admin || (mode.creative_menu && !mode.host_lock);
}

bool may_spawn_vehicles(const c_network_peer& sender)
{
    // The setting comes first: with vehicle spawning off, even an admin is refused.
    return game_settings_get_game_mode_settings().vehicle_spawning && admin_or_authorised(sender);
}

// Looks only at standing and settings; whether the target exists or is near enough plays no part
// in the answer.
bool allowed(const c_network_peer& sender, const c_client_to_server_request& request)
{
    switch (request.kind)
    {
    // Held to the same condition as a spawn from a workbench, so the three open and close
    // together.
    case c_client_to_server_request_use_workbench::request_kind:
    case c_client_to_server_request_edit_vehicle::request_kind:
        return may_spawn_vehicles(sender);
    // Both halves are needed, so an admin cannot teleport a vehicle either while the difficulty
    // setting is off.
    case c_client_to_server_request_teleport_vehicle::request_kind:
        return game_settings_get_difficulty_settings().teleport_vehicle && admin_or_authorised(sender);
    case c_client_to_server_request_fast_travel::request_kind:
        // The flag marks a free point of the map rather than a fast-travel location.
        return host_request_as<c_client_to_server_request_fast_travel>(request).place_on_ground
                   ? game_settings_get_game_mode_settings().dev_goto
                   : game_settings_get_difficulty_settings().fast_travel;
    // A purchase that is not free passes for any sender here; only one marked free needs the
    // creative menu's right.
    case c_client_to_server_request_purchase_island::request_kind:
        return !host_request_as<c_client_to_server_request_purchase_island>(request).is_free ||
               may_use_creative_menu(sender);
    // These kinds share one answer: with the menu on and the host lock off any sender passes,
    // otherwise only an admin does.
    case c_client_to_server_request_purchase_islands_all::request_kind:
    case c_client_to_server_request_clear_all_vehicles::request_kind:
    case c_client_to_server_request_debug_spawn_animal::request_kind:
    case c_client_to_server_request_set_weather_parameters::request_kind:
    case c_client_to_server_request_clear_fow::request_kind:
    case c_client_to_server_request_set_weather_stepping::request_kind:
    case c_client_to_server_request_set_time_of_day_percent::request_kind:
    case c_client_to_server_request_set_time_of_day_stepping::request_kind:
    case c_client_to_server_request_spawn_rogue_wave::request_kind:
    case c_client_to_server_request_cancel_rogue_wave::request_kind:
    case c_client_to_server_request_spawn_whirlpool::request_kind:
    case c_client_to_server_request_spawn_tornado::request_kind:
    case c_client_to_server_request_despawn_tornado::request_kind:
    case c_client_to_server_request_spawn_meteor::request_kind:
    case c_client_to_server_request_spawn_volcanic_eruption::request_kind:
    case c_client_to_server_request_set_wind_direction::request_kind:
    case c_client_to_server_request_set_wind_direction_stepping::request_kind:
    case c_client_to_server_request_set_daylight_hours::request_kind:
    case c_client_to_server_request_clear_radiation::request_kind:
        return may_use_creative_menu(sender);
    // For a non-admin, the lock value carried must equal the current one: with the lock on,
    // settings that carry it off are refused here, while settings that carry it on pass.
    case c_client_to_server_request_sync_creative_menu_settings::request_kind:
        // The dispatch undoes a non-admin's settings while the host lock is on; only an
        // admin moves the lock itself.
        return sender.is_admin ||
               host_request_as<c_client_to_server_request_sync_creative_menu_settings>(request).settings.host_lock ==
                   game_settings_get_game_mode_settings().host_lock;
    // An open creative menu does not help with these; no setting is consulted.
    case c_client_to_server_request_set_time_of_day::request_kind:
    case c_client_to_server_request_debug_spawn_vehicle::request_kind:
    case c_client_to_server_request_debug_spawn_character::request_kind:
    case c_client_to_server_request_spawn_creature::request_kind:
    case c_client_to_server_request_spawn_fish::request_kind:
    case c_client_to_server_request_spawn_emp::request_kind:
    case c_client_to_server_request_set_master_data::request_kind:
    case c_client_to_server_request_strike_lightning::request_kind:
    case c_client_to_server_request_ban_steam_id::request_kind:
        return sender.is_admin;
    // A kind without a case above is open to every sender, so a new kind that needs a right must
    // be given a case here.
    default:
        return true;
    }
}

} // namespace

e_host_request_rule host_request_check_rights(const c_network_peer& sender, const c_client_to_server_request& request)
{
    return allowed(sender, request) ? host_request_rule_none : host_request_rule_rights;
}

e_host_request_rule host_request_check_rights(const c_network_peer& sender,
                                              const c_network_message_client_to_server_request_spawn_vehicle& message)
{
    const bool from_workbench = !message.edit_grid_id.empty();
    // The two ways in differ for an admin: with vehicle spawning off, a spawn that names an edit
    // grid is refused, while one without it still passes.
    const bool may = from_workbench ? may_spawn_vehicles(sender) : sender.is_admin;
    return may ? host_request_rule_none : host_request_rule_rights;
}

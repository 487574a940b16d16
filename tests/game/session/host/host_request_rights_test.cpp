/*
 * Builds a table of request rows, each with the right it is expected to need, and runs every row
 * against each mix of settings and sender. The expected answer comes from a small model kept here,
 * rights_lists() and rights_allowed(), and the actual one from host_request_check_rights(), so a
 * change to the rules must be made in both. Rows hold callbacks and not ready requests, because
 * some requests take a field from the settings in force when they are checked. Those settings are
 * global: use() overwrites them for each set, and the fixture saves and restores them around the
 * test.
 */
#include "engine/net/requests/client_to_server_request_catalogue.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/network_messages.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/host/host_request_rights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The right that every request kind needs, and the editor's spawn message, asked of the
// host's rights check by a player, an authorised player and an admin in three sets of game
// settings that tell each right apart from every other: a kind taken off a list of the check,
// or put on one, fails here.

namespace
{

// The values index rights_need_names, so a new need goes in at the same position in both, and gets
// a case in rights_allowed().
enum rights_need
{
    rights_need_anyone,
    rights_need_admin,
    // An admin, or anyone while the creative menu is open to all.
    rights_need_creative,
    // "vehicle_spawning" on, and an admin or an authorised player.
    rights_need_vehicle_spawning,
    // "teleport_vehicle" on, and an admin or an authorised player.
    rights_need_vehicle_teleport,
    // Rests on the fast_travel setting alone, whoever asks: with it off even an admin is refused,
    // which sets it apart from the creative right.
    rights_need_fast_travel,
    // Rests on dev_goto in the same way; the row that needs it is a fast-travel request with
    // place_on_ground set.
    rights_need_dev_goto,
};

const char* const rights_need_names[] = {"anyone", "admin", "creative", "vehicle spawning", "vehicle teleport",
                                         "fast travel", "dev goto"};

// The kinds that need more than being joined; every other kind needs nothing.
struct rights_list
{
    rights_need need;
    std::vector<uint32_t> kinds;
};

// Built once, on the first call, and returned by reference. A kind belongs in one list at most, as
// rights_need_of() stops at the first match.
const std::vector<rights_list>& rights_lists()
{
    static const std::vector<rights_list> lists = {
        {rights_need_admin,
         {c_client_to_server_request_set_time_of_day::request_kind,
          c_client_to_server_request_debug_spawn_vehicle::request_kind,
          c_client_to_server_request_debug_spawn_character::request_kind,
          c_client_to_server_request_spawn_creature::request_kind, c_client_to_server_request_spawn_fish::request_kind,
          c_client_to_server_request_spawn_emp::request_kind, c_client_to_server_request_set_master_data::request_kind,
          c_client_to_server_request_strike_lightning::request_kind,
          c_client_to_server_request_ban_steam_id::request_kind}},
        {rights_need_creative,
         {c_client_to_server_request_purchase_islands_all::request_kind,
          c_client_to_server_request_clear_all_vehicles::request_kind,
          c_client_to_server_request_debug_spawn_animal::request_kind,
          c_client_to_server_request_set_weather_parameters::request_kind,
          c_client_to_server_request_clear_fow::request_kind,
          c_client_to_server_request_set_weather_stepping::request_kind,
          c_client_to_server_request_set_time_of_day_percent::request_kind,
          c_client_to_server_request_set_time_of_day_stepping::request_kind,
          c_client_to_server_request_spawn_rogue_wave::request_kind,
          c_client_to_server_request_cancel_rogue_wave::request_kind,
          c_client_to_server_request_spawn_whirlpool::request_kind,
          c_client_to_server_request_spawn_tornado::request_kind,
          c_client_to_server_request_despawn_tornado::request_kind,
          c_client_to_server_request_spawn_meteor::request_kind,
          c_client_to_server_request_spawn_volcanic_eruption::request_kind,
          c_client_to_server_request_set_wind_direction::request_kind,
          c_client_to_server_request_set_wind_direction_stepping::request_kind,
          c_client_to_server_request_set_daylight_hours::request_kind,
          c_client_to_server_request_clear_radiation::request_kind}},
        {rights_need_vehicle_spawning,
         {c_client_to_server_request_use_workbench::request_kind,
          c_client_to_server_request_edit_vehicle::request_kind}},
        {rights_need_vehicle_teleport, {c_client_to_server_request_teleport_vehicle::request_kind}},
        // To a fast-travel location, as the request comes by default.
        {rights_need_fast_travel, {c_client_to_server_request_fast_travel::request_kind}},
    };
    return lists;
}

// A kind found in no list falls through to rights_need_anyone, so a newly added request kind is
// expected to be open to every sender until it is listed.
rights_need rights_need_of(uint32_t kind)
{
    for (const rights_list& list : rights_lists())
        if (std::find(list.kinds.begin(), list.kinds.end(), kind) != list.kinds.end())
            return list.need;
    return rights_need_anyone;
}

// One set of the settings the rights read.
struct rights_settings
{
    const char* what;
    bool creative_menu;
    // Cancels creative_menu for everyone but admins, and has no bearing on the other rights.
    bool host_lock;
    bool vehicle_spawning;
    bool teleport_vehicle;
    bool fast_travel;
    bool dev_goto;
};

// Each right gets its own pattern of answers. A plain player passes the creative right in the
// second set only: the first has the menu off, the third has it on but locked. Fast travel also
// opens to players in the second set only, yet in the first an admin is refused it while the
// creative right still lets an admin through. The values are positional, in the order of the
// fields above.
const rights_settings rights_setting_sets[] = {
    {"everything off and locked", false, true, false, false, false, false},
    {"the menu open to all, spawning and fast travel", true, false, true, false, true, false},
    {"the menu locked, vehicle teleport and dev goto", true, true, false, true, false, true},
};

enum rights_sender
{
    rights_by_player,
    rights_by_authorised,
    rights_by_admin,
};

bool rights_allowed(rights_need need, const rights_settings& settings, rights_sender sender)
{
    // An admin counts here without being authorised as well; the test's admin peer has
    // is_authorised off.
    const bool trusted = sender != rights_by_player;
    switch (need)
    {
    case rights_need_anyone:
        return true;
    case rights_need_admin:
        return sender == rights_by_admin;
    case rights_need_creative:
        return sender == rights_by_admin || (settings.creative_menu && !settings.host_lock);
    case rights_need_vehicle_spawning:
        // Both halves are needed: with the setting off an admin is refused, and with it on a plain
        // player still is.
        return settings.vehicle_spawning && trusted;
    case rights_need_vehicle_teleport:
        return settings.teleport_vehicle && trusted;
    case rights_need_fast_travel:
        return settings.fast_travel;
    case rights_need_dev_goto:
        return settings.dev_goto;
    }
    // Reached only by a value outside the enum, since each named need returns inside the switch.
    return false;
}

// What is asked and the right it needs; `check` asks the host's check for that sender.
struct rights_row
{
    std::string what;
    rights_need need;
    // Runs once for each sender in each set, nine times a row, and builds its request anew each
    // time, so nothing a shape changed carries over.
    std::function<e_host_request_rule(const c_network_peer&)> check;
};

// The kind's request with its class's defaults, `shape` applied once the settings are set.
rights_row rights_request_row(std::string what, uint32_t kind, rights_need need,
                              std::function<void(c_client_to_server_request&)> shape = nullptr)
{
    // kind and shape are captured by value, because the row is called after this function has
    // returned.
    return {std::move(what), need, [kind, shape](const c_network_peer& sender) {
                std::unique_ptr<c_client_to_server_request> request(client_to_server_request_create(kind));
                // Calling an empty std::function throws, and a row without a shape holds an empty
                // one.
                if (shape)
                    shape(*request);
                return host_request_check_rights(sender, *request);
            }};
}

// The creative menu's settings with the host lock as the host holds it, or moved.
void rights_lock(c_client_to_server_request& request, bool moved)
{
    // The cast is unchecked, so this shape fits only rows of the sync_creative_menu_settings kind.
    auto& menu = static_cast<c_client_to_server_request_sync_creative_menu_settings&>(request);
    // The != acts as a flip. With the host's lock on, moved = false gives true, the lock kept, and
    // moved = true gives false, the lock changed.
    menu.settings.host_lock = game_settings_get_game_mode_settings().host_lock != moved;
}

std::vector<rights_row> rights_rows()
{
    std::vector<rights_row> rows;
    // Walking the numbers from 1 to the count, inclusive, gives each kind a row without naming it
    // here.
    for (uint32_t kind = 1; kind <= client_to_server_request_kind_count; ++kind)
    {
        const std::string what = "kind " + std::to_string(kind) + " (" + client_to_server_request_logger_name(kind) + ")";
        // The class's default won't do for this kind: the sets hold the lock both on and off, so a
        // fixed value would count as a move in some of them.
        if (kind == c_client_to_server_request_sync_creative_menu_settings::request_kind)
            rows.push_back(rights_request_row(what + " keeping the host lock", kind, rights_need_anyone,
                                              [](c_client_to_server_request& r) { rights_lock(r, false); }));
        else
            rows.push_back(rights_request_row(what, kind, rights_need_of(kind)));
    }
    // The kinds whose own fields ask for more.
    rows.push_back(rights_request_row("the host lock moved", c_client_to_server_request_sync_creative_menu_settings::request_kind,
                                      rights_need_admin, [](c_client_to_server_request& r) { rights_lock(r, true); }));
    // With default fields the loop's row for this kind expects no right at all; is_free alone
    // raises the need.
    rows.push_back(rights_request_row("an island for free", c_client_to_server_request_purchase_island::request_kind,
                                      rights_need_creative, [](c_client_to_server_request& r) {
                                          static_cast<c_client_to_server_request_purchase_island&>(r).is_free = true;
                                      }));
    // Setting place_on_ground swaps the setting that decides: this row is refused in the second
    // set and allowed in the third, the reverse of the loop's row for the same kind.
    rows.push_back(rights_request_row("a trip to a free point", c_client_to_server_request_fast_travel::request_kind,
                                      rights_need_dev_goto, [](c_client_to_server_request& r) {
                                          static_cast<c_client_to_server_request_fast_travel&>(r).place_on_ground = true;
                                      }));
    // The vehicle editor's spawn, a transport message of its own.
    for (const bool from_workbench : {true, false})
        rows.push_back({from_workbench ? "a spawn from a workbench" : "a developer's spawn",
                        from_workbench ? rights_need_vehicle_spawning : rights_need_admin,
                        [from_workbench](const c_network_peer& sender) {
                            // from_workbench is copied into the lambda, as the loop variable is
                            // gone by the time the row is checked.
                            c_network_message_client_to_server_request_spawn_vehicle spawn;
                            spawn.edit_grid_id = mm_string(from_workbench ? "hangar" : "");
                            return host_request_check_rights(sender, spawn);
                        }});
    return rows;
}

class host_request_rights : public ::testing::Test
{
protected:
    void SetUp() override { kept = game_settings_get(); }
    // Runs after a failed assertion too, so later tests in the process find the settings as they
    // were.
    void TearDown() override { game_settings_get() = kept; }

    // Writes all six fields each time, so nothing is left over from the set before. Two of them
    // live in the difficulty settings, the rest in the game mode's.
    static void use(const rights_settings& settings)
    {
        game_settings::game_mode& mode = game_settings_get_game_mode_settings();
        mode.creative_menu = settings.creative_menu;
        mode.host_lock = settings.host_lock;
        mode.vehicle_spawning = settings.vehicle_spawning;
        mode.dev_goto = settings.dev_goto;
        game_settings_get_difficulty_settings().teleport_vehicle = settings.teleport_vehicle;
        game_settings_get_difficulty_settings().fast_travel = settings.fast_travel;
    }

private:
    game_settings kept;
};

} // namespace

TEST_F(host_request_rights, every_kind_needs_its_own_right_from_each_sender_in_each_setting)
{
    const std::vector<rights_row> rows = rights_rows();
    // One row for each kind, then five more: the lock moved, the free island, the free point and
    // the two spawns. A row added by hand to rights_rows() needs this number raised.
    ASSERT_EQ(rows.size(), client_to_server_request_kind_count + 5u);
    for (const rights_settings& settings : rights_setting_sets)
    {
        use(settings);
        for (const rights_sender sender_kind : {rights_by_player, rights_by_authorised, rights_by_admin})
        {
            // A new peer for each sender, with at most one of the two flags set.
            c_network_peer sender;
            sender.is_authorised = sender_kind == rights_by_authorised;
            sender.is_admin = sender_kind == rights_by_admin;
            for (const rights_row& row : rows)
            {
                const bool allowed = rights_allowed(row.need, settings, sender_kind);
                // A refusal must name host_request_rule_rights itself; one made under a different
                // rule fails the row just as a wrong admission does.
                EXPECT_EQ(row.check(sender), allowed ? host_request_rule_none : host_request_rule_rights)
                    << row.what << " needs " << rights_need_names[row.need] << "; asked by "
                    << (sender.is_admin ? "an admin" : sender.is_authorised ? "an authorised player" : "a player")
                    << " with " << settings.what;
            }
        }
    }
}

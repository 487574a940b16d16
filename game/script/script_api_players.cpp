/*
 * Resolves a peer id to a session peer, and from there to the character record and its live
 * instance, to answer scripts about players. Each link in that chain may be null, and the queries
 * then return a placeholder with a false flag instead of raising an error. Moving a player goes
 * out as events, while rights and removals are direct calls on the session. The remaining
 * functions report the clock, the local account and the season.
 */
#include "engine/foundation/lua/mm_lua_api.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_privileged_accounts.h"
#include "engine/foundation/system/mm_clock.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_steam_api.h"
#include "game/script/script_api_addressing.h"
#include "game/script/script_api_frame.h"
#include "game/script/script_api_tables.h"
#include "game/script/script_look_direction.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/addons/c_playlist_lua_script.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"

#include <cstdint>

// The "server" functions about the players of the session: who they are, where they stand
// and look, moving them, their rights, and a few facts of the running game.

namespace
{

constexpr const char* not_dedicated_text = "Attempted to ?save but this was not a dedicated server.";

// The player of the peer id in the session's peer list, or null.
c_network_peer* find_player(lua_State* state, uint16_t peer_id)
{
    // Having no session looks the same to callers as an unknown peer id.
    mm_network_api* session = script_api_session(state);
    return session != nullptr ? session->find_peer(peer_id) : nullptr;
}

// The world keeps a player's character record in the session's untyped slot.
dynamic_object_data* character_record(const c_network_peer* peer)
{
    // The cast is unchecked, so the slot must hold nothing but a `dynamic_object_data` pointer. A
    // null peer is accepted so that `find_player` can be passed straight in.
    return peer != nullptr ? static_cast<dynamic_object_data*>(peer->character) : nullptr;
}

// A name as the scripts see it: nil when the player has none (an empty text is none).
void push_name(lua_State* state, const mm_string& name)
{
    // One value is pushed either way, which keeps the stack balanced for the `lua_setfield` in
    // `get_players`; a nil there leaves the field absent.
    if (name.empty())
        lua_pushnil(state);
    else
        lua_pushstring(state, name.c_str());
}

int get_players(lua_State* state)
{
    script_api_require_count(state, 0);
    mm_network_api* session = script_api_session(state);
    // The code below dereferences the session, so it relies on this raise not returning.
    if (session == nullptr)
        lua_api_raise_error(state, "appdata uninitialized");
    lua_createtable(state, int(session->peers.size()), 0);
    lua_Integer index = 0;
    for (c_network_peer* peer : session->peers)
    {
        // While a player's table is filled it sits at -2 under the pushed value. `lua_rawseti`
        // then pops it into the list, at 1 for the first player. `object_id` is absent for a
        // player without a record.
        lua_createtable(state, 0, 6);
        lua_pushinteger(state, lua_Integer(peer->peer_id));
        lua_setfield(state, -2, "id");
        push_name(state, peer->name);
        lua_setfield(state, -2, "name");
        lua_pushboolean(state, peer->is_admin);
        lua_setfield(state, -2, "admin");
        lua_pushboolean(state, peer->is_authorised);
        lua_setfield(state, -2, "auth");
        lua_pushinteger(state, lua_Integer(peer->steam_id));
        lua_setfield(state, -2, "steam_id");
        if (const dynamic_object_data* record = character_record(peer))
        {
            lua_pushinteger(state, lua_Integer(record->id));
            lua_setfield(state, -2, "object_id");
        }
        lua_rawseti(state, -2, ++index);
    }
    return 1;
}

// An unknown peer gives an empty text and false, a known one without a name gives nil and true.
int get_player_name(lua_State* state)
{
    script_api_require_count(state, 1);
    const c_network_peer* peer = find_player(state, script_api_read_peer_id(state, 1));
    if (peer == nullptr)
    {
        lua_pushstring(state, "");
        lua_pushboolean(state, false);
        return 2;
    }
    push_name(state, peer->name);
    lua_pushboolean(state, true);
    return 2;
}

// Only the translation is filled in; the rest of the matrix stays as constructed and says nothing
// of the player's facing.
int get_player_pos(lua_State* state)
{
    script_api_require_count(state, 1);
    const c_network_peer* peer = find_player(state, script_api_read_peer_id(state, 1));
    mm_mat4_f64 at;
    if (peer != nullptr)
        math_mat4_f64_translation(at) = peer->position;
    lua_api_push_matrix(state, at);
    lua_pushboolean(state, peer != nullptr);
    return 2;
}

int set_player_pos(lua_State* state)
{
    script_api_require_count(state, 2);
    mm_mat4_f64 transform;
    lua_api_read_matrix(transform, state, 2);
    const uint16_t peer_id = script_api_read_peer_id(state, 1);
    bool found = false;
    // Every player is told, so that each sees the addressed one arrive.
    const mm_vec3_f64 position = math_mat4_f64_translation(transform);
    // The event names the addressed player, not the one receiving it, and is sent even if no peer
    // has that id. `found` stays true once that player is met, and it is read right after, so the
    // callback has to run before this call returns.
    script_api_deliver(state, script_api_every_peer, [&](c_network_peer& peer, c_server_to_client_event_list& list) {
        list.push_teleport_player(peer_id, position, false);
        found = found || peer.peer_id == peer_id;
    });
    lua_pushboolean(state, found);
    return 1;
}

int get_player_character_id(lua_State* state)
{
    script_api_require_count(state, 1);
    const dynamic_object_data* record = character_record(find_player(state, script_api_read_peer_id(state, 1)));
    lua_pushinteger(state, record != nullptr ? lua_Integer(record->id) : -1);
    lua_pushboolean(state, record != nullptr);
    return 2;
}

// Needs a live instance, not just a record. Otherwise the direction is 0, 0, 0 with false, always
// four values in all.
int get_player_look_direction(lua_State* state)
{
    script_api_require_count(state, 1);
    const dynamic_object_data* record = character_record(find_player(state, script_api_read_peer_id(state, 1)));
    const c_scene_object_character* character =
        record != nullptr && record->instance != nullptr ? record->instance->character : nullptr;
    mm_vec3 direction = {0.0f, 0.0f, 0.0f};
    if (character != nullptr)
    {
        float yaw = 0.0f, pitch = 0.0f;
        character->get_look_angles(yaw, pitch);
        direction = script_look_direction(yaw, pitch);
    }
    lua_pushnumber(state, lua_Number(direction.x));
    lua_pushnumber(state, lua_Number(direction.y));
    lua_pushnumber(state, lua_Number(direction.z));
    lua_pushboolean(state, character != nullptr);
    return 4;
}

// The rights and removals act through the session, and only with the operators present.
template <void (mm_network_api::*operation)(uint16_t)>
int session_operation(lua_State* state)
{
    // The operation is a template argument because a plain `lua_CFunction` can't carry one, so
    // each table entry gets its own instance. Scripts get no result, even when nothing was done.
    script_api_require_count(state, 1);
    c_playlist_script_api_context* context = script_api_context(state);
    mm_network_api* session = script_api_session(state);
    if (context != nullptr && context->operators != nullptr && session != nullptr)
        (session->*operation)(script_api_read_peer_id(state, 1));
    return 0;
}

// Accepts one optional argument without reading it, and only queues the chat message.
int save(lua_State* state)
{
    if (lua_gettop(state) > 1)
        script_api_wrong_count(state);
    c_playlist_script_api_context* context = script_api_context(state);
    mm_network_api* session = script_api_session(state);
    if (context != nullptr && context->operators != nullptr && session != nullptr)
        session->outgoing_requests.push_send_chat_message(mm_string(not_dedicated_text));
    return 0;
}

int get_time_millisec(lua_State* state)
{
    script_api_require_count(state, 0);
    // The cast limits the result to 32 signed bits: a clock value of 2147483648 comes out as
    // -2147483648, so scripts should compare differences.
    lua_pushinteger(state, lua_Integer(int32_t(get_time_ms())));
    return 1;
}

// Tests the account on the machine running the script, not that of a player.
int is_dev(lua_State* state)
{
    lua_pushboolean(state, is_privileged_account(steam_get_local_id()));
    return 1;
}

int get_seasonal_event(lua_State* state)
{
    lua_pushinteger(state, lua_Integer(game_settings_get_season_flags()));
    return 1;
}

} // namespace

// Each rights or removal entry is a separate instance of `session_operation`, so a new one needs
// only a matching `mm_network_api` method.
const luaL_Reg script_api_server_players_functions[] = {
    {"getPlayers", get_players},
    {"getPlayerName", get_player_name},
    {"getPlayerPos", get_player_pos},
    {"setPlayerPos", set_player_pos},
    {"getPlayerCharacterID", get_player_character_id},
    {"getPlayerLookDirection", get_player_look_direction},
    {"banPlayer", session_operation<&mm_network_api::ban_peer>},
    {"kickPlayer", session_operation<&mm_network_api::kick_peer>},
    {"addAdmin", session_operation<&mm_network_api::add_admin>},
    {"removeAdmin", session_operation<&mm_network_api::remove_admin>},
    {"addAuth", session_operation<&mm_network_api::add_authorised>},
    {"removeAuth", session_operation<&mm_network_api::remove_authorised>},
    {"save", save},
    {"getTimeMillisec", get_time_millisec},
    {"isDev", is_dev},
    {"getSeasonalEvent", get_seasonal_event},
    {nullptr, nullptr},
};

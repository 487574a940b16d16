/*
 * Gives Lua scripts control over whole vehicles: spawning, removing, moving, querying and flagging
 * them. Each function checks its argument count, decodes the stack and calls the operators of the
 * script context, then pushes its results in the order the script receives them. Failure is mostly
 * reported as a trailing or single boolean beside a placeholder value, not as a Lua error.
 * Editable, invulnerable, map and tooltip changes are also sent to players as events, merged under
 * a key so that only the last one of an update remains.
 */
#include "game/script/script_api_tables.h"

#include "engine/foundation/lua/mm_lua_api.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "engine/platform/mm_platform.h"
#include "game/script/c_script_operators.h"
#include "game/script/script_api_addressing.h"
#include "game/script/script_api_frame.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/addons/c_playlist_lua_script.h"

namespace
{

// Stands in the peer argument of spawns and moves, as these come from a script and not from a
// player's connection.
constexpr uint16_t script_peer_none = 0xFFFF;
// The vehicle files a script may spawn by name lie in the player's own folder.
constexpr int32_t vehicle_file_store = 4;

// The kinds of set_vehicle_data.
constexpr uint32_t vehicle_data_editable = 0;
// These numbers travel in the event and form the low half of the merge key, so they must stay
// distinct and agree with what the receiving side expects.
constexpr uint32_t vehicle_data_show_on_map = 1;
constexpr uint32_t vehicle_data_invulnerable = 2;

// Context and operators must both be set; neither pointer is tested here.
c_script_operators_base& operators_of(lua_State* state)
{
    return *script_api_context(state)->operators;
}

uint32_t read_vehicle_id(lua_State* state, int index)
{
    return uint32_t(script_api_read_integer(state, index));
}

mm_vec3_s32 read_voxel(lua_State* state, int index)
{
    return {int32_t(script_api_read_integer(state, index)), int32_t(script_api_read_integer(state, index + 1)),
            int32_t(script_api_read_integer(state, index + 2))};
}

// Turns a spawn result into the script's two values: the new id and true, or -1 and false when
// there is no record.
int push_spawned(lua_State* state, const c_vehicle_spawn_record* record)
{
    lua_pushinteger(state, record != nullptr ? lua_Integer(record->id) : lua_Integer(-1));
    lua_pushboolean(state, record != nullptr ? 1 : 0);
    return 2;
}

// Ends the functions that change a vehicle by id. They answer whether the vehicle exists after the
// call, not whether the change took effect.
int push_exists(lua_State* state, uint32_t vehicle_id)
{
    lua_pushboolean(state, operators_of(state).vehicle_exists(vehicle_id) ? 1 : 0);
    return 1;
}

int spawn_vehicle(lua_State* state)
{
    script_api_require_count(state, 2);
    mm_mat4_f64 transform;
    lua_api_read_matrix(transform, state, 1);
    c_playlist_script_api_context* context = script_api_context(state);
    // Without a platform there is no file system to load from, so the script gets -1 and false
    // instead of an error.
    if (context->platform == nullptr)
        return push_spawned(state, nullptr);
    // The script gives a bare name: "boat" becomes "data/vehicles/boat.xml".
    mm_string path("data/vehicles/");
    path.append(script_api_read_string(state, 2));
    path.append(mm_string(".xml"));
    return push_spawned(state, context->operators->spawn_vehicle(context->platform->file_system, path, transform,
                                                                 vehicle_file_store, script_peer_none));
}

int spawn_addon_vehicle(lua_State* state)
{
    script_api_require_count(state, 3);
    mm_mat4_f64 transform;
    lua_api_read_matrix(transform, state, 1);
    c_playlist_script_api_context* context = script_api_context(state);
    // The two indices come in as Lua numbers and go through a conversion helper instead of a plain
    // cast, which would be undefined for a number outside the uint32_t range.
    const uint32_t addon_index = script_api_number_to_u32(script_api_read_number(state, 2));
    const uint32_t component_id = script_api_number_to_u32(script_api_read_number(state, 3));
    if (context->platform == nullptr)
        return push_spawned(state, nullptr);
    return push_spawned(state, context->operators->spawn_addon_vehicle(context->platform->file_system, addon_index,
                                                                       component_id, transform, script_peer_none));
}

int despawn_vehicle(lua_State* state)
{
    script_api_require_count(state, 2);
    const uint32_t id = read_vehicle_id(state, 1);
    const bool is_instant = script_api_read_boolean(state, 2);
    c_script_operators_base& operators = operators_of(state);
    // Has to be asked before the despawn, since afterwards the vehicle may already be gone and the
    // script would be told false.
    const bool existed = operators.vehicle_exists(id);
    operators.despawn_vehicle(id, is_instant);
    lua_pushboolean(state, existed ? 1 : 0);
    return 1;
}

// One argument asks for the vehicle's own position; four add a voxel whose position is wanted.
int get_vehicle_pos(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count != 1 && count != 4)
        script_api_wrong_count(state);
    mm_mat4_f64 transform;
    // The last argument tells the operators whether the voxel counts. The zero voxel alone could
    // not say so, because 0, 0, 0 is also a voxel a script may ask for.
    const bool found = operators_of(state).get_vehicle_pos(read_vehicle_id(state, 1), transform,
                                                           count == 4 ? read_voxel(state, 2) : mm_vec3_s32{},
                                                           count == 4);
    // A vehicle that was not found still yields a valid matrix, the identity, so scripts must look
    // at the boolean.
    lua_api_push_matrix(state, found ? transform : math_mat4_f64_make_identity());
    lua_pushboolean(state, found ? 1 : 0);
    return 2;
}

// Shared body of both move functions. The plain one returns only the success flag; the safe one
// adds the matrix the operators wrote to result.
int set_vehicle_pos_with(lua_State* state, bool is_safe)
{
    script_api_require_count(state, 2);
    mm_mat4_f64 transform;
    lua_api_read_matrix(transform, state, 2);
    // Starts as the identity so the script gets a defined matrix even if the operators leave it
    // untouched.
    mm_mat4_f64 result = math_mat4_f64_make_identity();
    const bool moved =
        operators_of(state).set_vehicle_pos(read_vehicle_id(state, 1), transform, script_peer_none, result, is_safe);
    // The boolean comes first here, unlike in get_vehicle_pos, where the matrix does.
    lua_pushboolean(state, moved ? 1 : 0);
    if (!is_safe)
        return 1;
    lua_api_push_matrix(state, result);
    return 2;
}

int set_vehicle_pos(lua_State* state)
{
    return set_vehicle_pos_with(state, false);
}

int set_vehicle_pos_safe(lua_State* state)
{
    return set_vehicle_pos_with(state, true);
}

int reset_vehicle_state(lua_State* state)
{
    script_api_require_count(state, 1);
    const uint32_t id = read_vehicle_id(state, 1);
    operators_of(state).reset_vehicle_state(id);
    return push_exists(state, id);
}

// The operators deliver name and simulating state in one query; this function returns the name and
// get_vehicle_simulating the state.
int get_vehicle_name(lua_State* state)
{
    script_api_require_count(state, 1);
    mm_string name;
    bool is_simulating = false;
    const bool found = operators_of(state).get_vehicle_name(read_vehicle_id(state, 1), name, is_simulating);
    lua_pushstring(state, found ? name.c_str() : "");
    lua_pushboolean(state, found ? 1 : 0);
    return 2;
}

int get_vehicle_simulating(lua_State* state)
{
    script_api_require_count(state, 1);
    mm_string name;
    bool is_simulating = false;
    const bool found = operators_of(state).get_vehicle_name(read_vehicle_id(state, 1), name, is_simulating);
    // The first value is false both for a vehicle at rest in the simulation sense and for one not
    // found; the second boolean tells them apart.
    lua_pushboolean(state, is_simulating ? 1 : 0);
    lua_pushboolean(state, found ? 1 : 0);
    return 2;
}

int get_vehicle_local(lua_State* state)
{
    script_api_require_count(state, 1);
    bool is_local = false;
    // is_local starts false, so a failed lookup gives false, false unless the operators wrote to
    // it.
    const bool found = operators_of(state).get_vehicle_local(read_vehicle_id(state, 1), is_local);
    lua_pushboolean(state, is_local ? 1 : 0);
    lua_pushboolean(state, found ? 1 : 0);
    return 2;
}

int get_vehicle_data(lua_State* state)
{
    script_api_require_count(state, 1);
    // On success the operators must have pushed exactly one value, which becomes the first result
    // below the true pushed here.
    if (operators_of(state).get_vehicle_data(state, read_vehicle_id(state, 1)))
    {
        lua_pushboolean(state, 1);
        return 2;
    }
    // Keeps the result count at two, with an empty string in place of the data.
    lua_pushstring(state, "");
    lua_pushboolean(state, 0);
    return 2;
}

// Every player hears the flag, whether or not the vehicle exists. A player's copy takes it
// whole, so an update keeps the addon's last for each vehicle and flag.
int set_vehicle_flag(lua_State* state, uint32_t data_kind)
{
    script_api_require_count(state, 2);
    const uint32_t id = read_vehicle_id(state, 1);
    const bool value = script_api_read_boolean(state, 2);
    // The id fills the high 32 bits and the kind the low ones, so each vehicle and flag pair has
    // its own key: id 7 with kind 2 gives 7 * 4294967296 + 2 = 30064771074. Setting the same flag
    // twice in an update leaves the second value, while another flag of that vehicle is kept.
    script_api_deliver_merged(state, false, uint64_t(id) << 32 | data_kind, [&](c_server_to_client_event_list& events) {
        events.push_set_vehicle_data(id, data_kind, value);
    });
    return push_exists(state, id);
}

int set_vehicle_editable(lua_State* state)
{
    return set_vehicle_flag(state, vehicle_data_editable);
}

int set_vehicle_invulnerable(lua_State* state)
{
    return set_vehicle_flag(state, vehicle_data_invulnerable);
}

int set_vehicle_show_on_map(lua_State* state)
{
    return set_vehicle_flag(state, vehicle_data_show_on_map);
}

int set_vehicle_tooltip(lua_State* state)
{
    script_api_require_count(state, 2);
    const uint32_t id = read_vehicle_id(state, 1);
    const mm_string text = script_api_read_string(state, 2);
    // The operators get the text first, then the players are told through the event.
    operators_of(state).set_vehicle_tooltip(id, text);
    // The addon's last tooltip for a vehicle is the one its update keeps.
    script_api_deliver_merged(state, false, id, [&](c_server_to_client_event_list& events) {
        // The event is allocated here and handed over by push, with no delete on this side. The
        // lambda holds id and text by reference, so it must run before this function returns.
        auto* event = new c_server_to_client_event_set_vehicle_tooltip();
        event->vehicle_id = id;
        event->tooltip = text;
        events.push(event);
    });
    return push_exists(state, id);
}

int set_vehicle_transponder(lua_State* state)
{
    script_api_require_count(state, 2);
    const uint32_t id = read_vehicle_id(state, 1);
    operators_of(state).set_vehicle_transponder(id, script_api_read_boolean(state, 2));
    return push_exists(state, id);
}

int get_vehicle_fire_count(lua_State* state)
{
    script_api_require_count(state, 1);
    const uint32_t id = read_vehicle_id(state, 1);
    // The count is pushed whether or not the vehicle exists; the second result separates no fires
    // from no vehicle.
    lua_pushinteger(state, lua_Integer(operators_of(state).get_vehicle_fire_count(id)));
    lua_pushboolean(state, operators_of(state).vehicle_exists(id) ? 1 : 0);
    return 2;
}

// Takes a matrix and three numbers, which are narrowed to float and passed on in the order given.
int is_location_clear(lua_State* state)
{
    script_api_require_count(state, 4);
    mm_mat4_f64 transform;
    lua_api_read_matrix(transform, state, 1);
    const bool clear = operators_of(state).is_location_clear(transform, float(script_api_read_number(state, 2)),
                                                             float(script_api_read_number(state, 3)),
                                                             float(script_api_read_number(state, 4)));
    lua_pushboolean(state, clear ? 1 : 0);
    return 1;
}

int clean_vehicles(lua_State* state)
{
    script_api_require_count(state, 0);
    operators_of(state).clean_vehicles();
    return 0;
}

} // namespace

// Two Lua names, spawnVehicle and spawnVehicleSavefile, lead to the same function, so a change to
// spawn_vehicle affects both. The null pair must stay last, as it ends the table.
const luaL_Reg script_api_server_vehicle_functions[] = {
    {"spawnVehicle", spawn_vehicle},
    {"spawnVehicleSavefile", spawn_vehicle},
    {"spawnAddonVehicle", spawn_addon_vehicle},
    {"despawnVehicle", despawn_vehicle},
    {"getVehiclePos", get_vehicle_pos},
    {"setVehiclePos", set_vehicle_pos},
    {"setVehiclePosSafe", set_vehicle_pos_safe},
    {"resetVehicleState", reset_vehicle_state},
    {"getVehicleName", get_vehicle_name},
    {"getVehicleSimulating", get_vehicle_simulating},
    {"getVehicleLocal", get_vehicle_local},
    {"getVehicleData", get_vehicle_data},
    {"setVehicleEditable", set_vehicle_editable},
    {"setVehicleInvulnerable", set_vehicle_invulnerable},
    {"setVehicleShowOnMap", set_vehicle_show_on_map},
    {"setVehicleTooltip", set_vehicle_tooltip},
    {"setVehicleTransponder", set_vehicle_transponder},
    {"getVehicleFireCount", get_vehicle_fire_count},
    {"isLocationClear", is_location_clear},
    {"cleanVehicles", clean_vehicles},
    {nullptr, nullptr},
};

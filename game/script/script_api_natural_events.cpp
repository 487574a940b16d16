/*
 * Connects the scripts' weather, time, date and disaster functions to the operators of the calling
 * script. Each function checks its argument count, reads any matrix, then looks up the operators.
 * Without operators a getter still answers, with nil, zeros or an empty table, and a spawn
 * function answers false. The weather, time and volcano getters let the operators push the result
 * on the Lua stack themselves. Only cancelGerstner goes another way, by queuing a request on the
 * network session.
 */
#include "game/script/script_api_tables.h"

#include "engine/foundation/lua/mm_lua_api.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/script/script_api_addressing.h"
#include "game/script/script_api_frame.h"
#include "game/world/addons/c_script_operators_base.h"

namespace
{

// Rounds to single precision, which is what the operators are handed; a value that is not a number
// reads 0.
float read_float(lua_State* state, int index)
{
    return float(script_api_read_number(state, index));
}

// The spawn functions pass in an "and" whose left side tests the operators, so missing operators
// give false without a call through a null pointer.
int push_success(lua_State* state, bool success)
{
    lua_pushboolean(state, success);
    return 1;
}

int get_weather(lua_State* state)
{
    script_api_require_count(state, 1);
    // Read before the operators are looked up, so a value that is no matrix raises even when there
    // are none.
    const mm_mat4_f64 transform = script_api_read_matrix(state, 1);
    // Both branches must leave one value on top of the stack, because the function reports one
    // result either way. Only the position of the matrix is used.
    if (c_script_operators_base* operators = script_api_operators(state))
        operators->get_weather(state, math_mat4_f64_translation(transform));
    else
        lua_pushnil(state);
    return 1;
}

int set_weather(lua_State* state)
{
    script_api_require_count(state, 3);
    // Nothing is returned, so the script cannot tell from the call whether there were operators to
    // take the weather.
    if (c_script_operators_base* operators = script_api_operators(state))
        operators->set_weather(read_float(state, 1), read_float(state, 2), read_float(state, 3));
    return 0;
}

int get_time(lua_State* state)
{
    script_api_require_count(state, 0);
    // As with the weather, the operators push the answer and nil stands in when there are none.
    if (c_script_operators_base* operators = script_api_operators(state))
        operators->get_time(state);
    else
        lua_pushnil(state);
    return 1;
}

// Does the work of both date functions, including their argument check. It fills the three parts
// and returns the date value; without operators all four are 0.
int32_t read_date(lua_State* state, int32_t& day, int32_t& month, int32_t& year)
{
    script_api_require_count(state, 0);
    day = month = year = 0;
    c_script_operators_base* operators = script_api_operators(state);
    return operators != nullptr ? operators->get_date(day, month, year) : 0;
}

int get_date(lua_State* state)
{
    int32_t day = 0, month = 0, year = 0;
    // The date value is dropped here, as this function returns only the parts, as three separate
    // results.
    read_date(state, day, month, year);
    lua_pushinteger(state, day);
    lua_pushinteger(state, month);
    lua_pushinteger(state, year);
    return 3;
}

int get_date_value(lua_State* state)
{
    int32_t day = 0, month = 0, year = 0;
    // read_date runs before the push, so its argument check sees the stack as the script left it.
    lua_pushinteger(state, read_date(state, day, month, year));
    return 1;
}

int spawn_tsunami(lua_State* state)
{
    script_api_require_count(state, 2);
    const mm_mat4_f64 transform = script_api_read_matrix(state, 1);
    c_script_operators_base* operators = script_api_operators(state);
    // The second argument is read only when there are operators. Unlike the matrix it cannot
    // raise: text that is no number gives 0.
    return push_success(state, operators != nullptr && operators->spawn_tsunami(state, transform, read_float(state, 2)));
}

int spawn_whirlpool(lua_State* state)
{
    script_api_require_count(state, 2);
    const mm_mat4_f64 transform = script_api_read_matrix(state, 1);
    c_script_operators_base* operators = script_api_operators(state);
    // Follows the same pattern as spawn_tsunami, with the same two arguments.
    return push_success(state, operators != nullptr && operators->spawn_whirlpool(state, transform, read_float(state, 2)));
}

// Asks the host, as a player would, to end the ocean wave event.
int cancel_gerstner(lua_State* state)
{
    script_api_require_count(state, 0);
    // The request is only queued here, so the event need not be over when the call returns.
    // Without a session nothing happens.
    if (mm_network_api* session = script_api_session(state))
        session->outgoing_requests.push(new c_client_to_server_request_cancel_rogue_wave());
    return 0;
}

int spawn_tornado(lua_State* state)
{
    script_api_require_count(state, 1);
    const mm_mat4_f64 transform = script_api_read_matrix(state, 1);
    c_script_operators_base* operators = script_api_operators(state);
    // Takes the matrix alone; there is no second number to read, unlike for the tsunami and the
    // whirlpool.
    return push_success(state, operators != nullptr && operators->spawn_tornado(state, transform));
}

int spawn_meteor(lua_State* state)
{
    script_api_require_count(state, 3);
    const mm_mat4_f64 transform = script_api_read_matrix(state, 1);
    c_script_operators_base* operators = script_api_operators(state);
    // The last argument follows Lua truth, so 0 counts as true and only nil or false as false.
    return push_success(state, operators != nullptr && operators->spawn_meteor(state, transform, read_float(state, 2),
                                                                                script_api_read_boolean(state, 3)));
}

int spawn_meteor_shower(lua_State* state)
{
    script_api_require_count(state, 3);
    const mm_mat4_f64 transform = script_api_read_matrix(state, 1);
    c_script_operators_base* operators = script_api_operators(state);
    // Takes the same arguments in the same order as spawn_meteor, but calls the operators'
    // function for a shower.
    return push_success(state, operators != nullptr &&
                                   operators->spawn_meteor_shower(state, transform, read_float(state, 2),
                                                                  script_api_read_boolean(state, 3)));
}

int spawn_volcano(lua_State* state)
{
    script_api_require_count(state, 1);
    const mm_mat4_f64 transform = script_api_read_matrix(state, 1);
    c_script_operators_base* operators = script_api_operators(state);
    return push_success(state, operators != nullptr && operators->spawn_volcano(state, transform));
}

int get_volcanos(lua_State* state)
{
    script_api_require_count(state, 0);
    // Falls back to an empty table, not nil, so a script can loop over the result without testing
    // it first.
    if (c_script_operators_base* operators = script_api_operators(state))
        operators->get_volcanos(state);
    else
        lua_newtable(state);
    return 1;
}

} // namespace

// The names scripts use, ended by the row of nulls; a function not listed here cannot be reached
// through this table.
const luaL_Reg script_api_server_natural_events_functions[] = {
    {"getWeather", get_weather},
    {"setWeather", set_weather},
    {"getTime", get_time},
    {"getDate", get_date},
    {"getDateValue", get_date_value},
    {"spawnTsunami", spawn_tsunami},
    {"spawnWhirlpool", spawn_whirlpool},
    {"cancelGerstner", cancel_gerstner},
    {"spawnTornado", spawn_tornado},
    {"spawnMeteor", spawn_meteor},
    {"spawnMeteorShower", spawn_meteor_shower},
    {"spawnVolcano", spawn_volcano},
    {"getVolcanos", get_volcanos},
    {nullptr, nullptr},
};

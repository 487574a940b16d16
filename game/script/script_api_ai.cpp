/*
 * Lets scripts read and set the AI target and state kept in an object's record. The bindings start
 * with ai_record, which checks the argument count and looks up the object named by argument 1.
 * They then work directly on the record's fields; the target setters finish through answer.
 */
#include "game/script/script_api_tables.h"

#include "engine/foundation/lua/mm_lua_api.h"
#include "game/script/script_api_frame.h"
#include "game/world/addons/c_script_operators_base.h"
#include "game/world/dynamic/dynamic_object_data.h"

namespace
{

// All bits set marks an unset character or vehicle target.
constexpr uint32_t no_target = 0xFFFFFFFFu;

// The record of argument 1 after the count check; null when there is none.
dynamic_object_data* ai_record(lua_State* state, int count)
{
    script_api_require_count(state, count);
    c_script_operators_base* operators = script_api_operators(state);
    const uint32_t id = script_api_read_id(state, 1);
    return operators != nullptr ? operators->find_object(id) : nullptr;
}

// The setters answer true, or nothing at all for an unknown object.
int answer(lua_State* state, const dynamic_object_data* record)
{
    if (record == nullptr)
        return 0;
    lua_pushboolean(state, 1);
    return 1;
}

int set_ai_target(lua_State* state)
{
    dynamic_object_data* record = ai_record(state, 2);
    if (record != nullptr)
    {
        // Only the translation is kept, and the character and vehicle ids stay as they were.
        // Argument 2 is not read for an unknown object.
        record->ai_target_position = math_mat4_f64_translation(script_api_read_matrix(state, 2));
    }
    return answer(state, record);
}

int set_ai_target_vehicle(lua_State* state)
{
    dynamic_object_data* record = ai_record(state, 2);
    if (record != nullptr)
    {
        // Clearing the character first keeps the two ids exclusive: after this call only the
        // vehicle can be targeted by id. The target position is untouched.
        record->ai_target_character_id = no_target;
        record->ai_target_vehicle_id = script_api_read_id(state, 2);
    }
    return answer(state, record);
}

int set_ai_target_character(lua_State* state)
{
    dynamic_object_data* record = ai_record(state, 2);
    if (record != nullptr)
    {
        // The mirror of the vehicle setter: the vehicle id is cleared so that it cannot compete
        // with the character.
        record->ai_target_vehicle_id = no_target;
        record->ai_target_character_id = script_api_read_id(state, 2);
    }
    return answer(state, record);
}

int get_ai_target(lua_State* state)
{
    const dynamic_object_data* record = ai_record(state, 1);
    if (record == nullptr)
    {
        // An unknown object gives one nil here, unlike the target setters, which return no value
        // at all.
        lua_pushnil(state);
        return 1;
    }
    lua_newtable(state);
    // Converted from unsigned, so an unset target reaches the script as 4294967295, not -1. Each
    // lua_setfield pops its value, which keeps the table at -2 for the next one.
    lua_pushinteger(state, lua_Integer(record->ai_target_character_id));
    lua_setfield(state, -2, "character");
    lua_pushinteger(state, lua_Integer(record->ai_target_vehicle_id));
    lua_setfield(state, -2, "vehicle");
    lua_pushnumber(state, record->ai_target_position.x);
    lua_setfield(state, -2, "x");
    lua_pushnumber(state, record->ai_target_position.y);
    lua_setfield(state, -2, "y");
    lua_pushnumber(state, record->ai_target_position.z);
    lua_setfield(state, -2, "z");
    return 1;
}

int set_ai_state(lua_State* state)
{
    dynamic_object_data* record = ai_record(state, 2);
    if (record != nullptr)
        record->ai_state = int32_t(script_api_read_id(state, 2));
    // No result in either case, so a script cannot tell from this call whether the object exists.
    return 0;
}

} // namespace

const luaL_Reg script_api_server_ai_functions[] = {
    {"setAITarget", set_ai_target},
    {"setAITargetVehicle", set_ai_target_vehicle},
    {"setAITargetCharacter", set_ai_target_character},
    {"getAITarget", get_ai_target},
    {"setAIState", set_ai_state},
    {nullptr, nullptr},
};

#include "game/script/script_api_tables.h"

#include "engine/foundation/files/mm_file_system.h"
#include "game/script/script_api_frame.h"
#include "game/services/c_application_data.h"
#include "game/world/addons/c_playlist_lua_script.h"

namespace
{

constexpr int32_t store_user_data = 4;

// The next value the player chose for the calling script's addon, taken off its entry;
// false when there is none left.
bool take_chosen_value(const c_playlist_script_api_context* context, env_mod_property_value& out)
{
    if (context == nullptr || context->application_data == nullptr)
        return false;
    mm_string key = context->path;
    if (context->store != store_user_data)
        file_resolve_path(uint8_t(context->store), context->path, key);
    for (env_mod_addon_choice& entry : context->application_data->addon_property_values)
    {
        if (entry.path.equals(key) && !entry.values.empty())
        {
            out = entry.values.pop_front();
            return true;
        }
    }
    return false;
}

// Label and default; the label is not read.
int property_checkbox(lua_State* state)
{
    script_api_require_count(state, 2);
    bool value = script_api_read_boolean(state, 2);
    env_mod_property_value chosen;
    if (take_chosen_value(script_api_context(state), chosen))
        value = chosen.checked;
    lua_pushboolean(state, value ? 1 : 0);
    return 1;
}

// Label, min, max, increment and default; only the default is read.
int property_slider(lua_State* state)
{
    script_api_require_count(state, 5);
    float value = float(script_api_read_number(state, 5));
    env_mod_property_value chosen;
    if (take_chosen_value(script_api_context(state), chosen))
        value = chosen.value;
    lua_pushnumber(state, lua_Number(value));
    return 1;
}

} // namespace

const luaL_Reg script_api_property_functions[] = {
    {"checkbox", property_checkbox},
    {"slider", property_slider},
    {nullptr, nullptr},
};

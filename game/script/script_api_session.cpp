#include "game/script/script_api_session.h"

#include "game/script/c_script_operators.h"
#include "game/script/script_api_frame.h"
#include "game/world/addons/c_playlist_lua_script.h"

c_script_operators_base* script_api_operators(lua_State* state)
{
    const c_playlist_script_api_context* context = script_api_context(state);
    return context != nullptr ? context->operators : nullptr;
}

mm_network_api* script_api_session(lua_State* state)
{
    auto* operators = dynamic_cast<c_script_operators*>(script_api_operators(state));
    return operators != nullptr ? operators->network : nullptr;
}

/*
 * Finds the network layer behind the script's operators; the dynamic cast gives null for other
 * operators or none.
 */
#include "game/script/script_api_session.h"

#include "game/script/c_script_operators.h"
#include "game/script/script_api_frame.h"
#include "game/world/addons/c_playlist_lua_script.h"

mm_network_api* script_api_operators_session(lua_State* state)
{
    auto* operators = dynamic_cast<c_script_operators*>(script_api_operators(state));
    return operators != nullptr ? operators->network : nullptr;
}

#pragma once

#include "game/script/c_script_operators.h"
#include "game/script/script_api_frame.h"
#include "game/world/addons/c_playlist_lua_script.h"

class mm_network_api;

// The session whose joined players hear what a script changes: the game's operators'
// network layer; none for other operators.
inline mm_network_api* script_api_session(lua_State* state)
{
    auto* operators = dynamic_cast<c_script_operators*>(script_api_context(state)->operators);
    return operators != nullptr ? operators->network : nullptr;
}

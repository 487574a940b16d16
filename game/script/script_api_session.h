#pragma once

#include "game/script/script_api_frame.h"

class mm_network_api;

// The session the game's operators send to the players through (null when the operators
// are not the game's); `script_api_operators` gives the operators themselves.
mm_network_api* script_api_operators_session(lua_State* state);

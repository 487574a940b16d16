#pragma once

struct lua_State;
class c_script_operators_base;
class mm_network_api;

// What a script's API function acts through: its context's operators, and the session those
// operators send to the players through (null when the operators are not the game's).
c_script_operators_base* script_api_operators(lua_State* state);
mm_network_api* script_api_session(lua_State* state);

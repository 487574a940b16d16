#pragma once

#include <lua.hpp>

// string.rep as scripts know it, sized before any work: an empty result returns at once
// (the stock form counts out every repetition of an empty string), and a result above the
// state's memory cap fails on its one allocation, before anything is copied.
int lua_string_rep(lua_State* state);

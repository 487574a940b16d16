#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

struct lua_State;

// The tables the addon scripts receive: each setter puts one field into the table on top of
// the stack; the pushers leave a new array table (keys 1 to n) on top.
void script_table_set_number(lua_State* state, const char* key, double value);
void script_table_set_integer(lua_State* state, const char* key, int64_t value);
void script_table_set_boolean(lua_State* state, const char* key, bool value);
void script_table_set_text(lua_State* state, const char* key, const mm_string& value);
void script_table_set_matrix(lua_State* state, const char* key, const mm_mat4_f64& value);
void script_table_push_texts(lua_State* state, const mm_queue<mm_string>& texts);
// The pieces of the text between its commas, the last one included and empty ones kept.
void script_table_push_tags(lua_State* state, const mm_string& tags);

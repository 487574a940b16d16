#pragma once

#include "engine/foundation/text/mm_string.h"

// What friends see of the local player's game: text values under keys ("connect" lets a
// friend join, "server_data" describes the server). Set and cleared from any thread; the
// stand-in keeps the values in the process, where a test reads them back.

// An empty value removes the key.
void steam_set_rich_presence(const char* key, const char* value);
// Removes every key.
void steam_clear_rich_presence();
// The value under a key; empty when none is set.
mm_string steam_get_rich_presence(const char* key);

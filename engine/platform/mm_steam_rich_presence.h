#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/platform/mm_steam_local_listings.h"

// What others see of the local player's game: text values under keys that friends read
// ("connect" lets a friend join, "server_data" describes the server) and, while it hosts,
// its entry in the server list. Set and cleared from any thread; the stand-in keeps them
// in the process, where a test reads them back, and shows them to this user's other games
// on the machine through its listing (mm_steam_local_listings.h) once the peer-to-peer
// networking has recorded its port.

// An empty value removes the key.
void steam_set_rich_presence(const char* key, const char* value);
// Removes every key and the server-list entry.
void steam_clear_rich_presence();
// The value under a key; empty when none is set.
mm_string steam_get_rich_presence(const char* key);

// The game's entry in the server list, replacing the previous one.
void steam_set_server_listing(const steam_server_listing& listing);
// The entry set last, if any.
std::optional<steam_server_listing> steam_get_server_listing();

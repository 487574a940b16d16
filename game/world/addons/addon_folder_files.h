#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The files of an addon folder. An addon comes from the game, the player or the workshop,
// and each of its files ("playlist.xml", "script.lua", "vehicle_%u.xml") is opened below
// the folder itself: neither ".." nor a link inside the folder leads a read out of it.
// Folders of store 1 (read-only data) and 4 (user data folder) are relative to their root;
// a store-3 folder is absolute, has no "." or ".." component and either ends in
// "/playlist" (a workshop item's) or lies in the read-only data's addon folder (the form
// the new-game choice keeps for the game's own addons).

constexpr int32_t addon_store_rom = 1;
constexpr int32_t addon_store_absolute = 3;
constexpr int32_t addon_store_user = 4;

// Files larger than this are not read.
constexpr uint32_t addon_file_max_bytes = 64u << 20;

// Whether files of the folder may be opened under the store.
bool addon_folder_usable(const mm_string& folder, int32_t store);
// The whole file `leaf` of the folder as text. False, with `out` unchanged, when the folder
// is not usable or the file cannot be read below it or is larger than `max_bytes`.
bool addon_folder_read_text(mm_file_system& files, const mm_string& folder, int32_t store, const char* leaf,
                            mm_string& out, uint32_t max_bytes = addon_file_max_bytes);
// Whether `leaf` is a file of the folder, and its size. False when the folder is not usable
// or there is no such file below it.
bool addon_folder_file_size(mm_file_system& files, const mm_string& folder, int32_t store, const char* leaf,
                            uint64_t& size);
// Writes the text as the file `leaf` of the folder, making the folder when missing. True
// on success.
bool addon_folder_write_text(mm_file_system& files, const mm_string& folder, int32_t store, const char* leaf,
                             const mm_string& text);
// The folder as the new-game choice names it: as stored for the user data folder, else with
// its store's root prefix.
mm_string addon_folder_resolved(const mm_string& folder, int32_t store);

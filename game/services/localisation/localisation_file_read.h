#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// Reads a whole translation file (translations come from other players, so their size is
// bounded): root kind 4 (mm_file_root_user_data) from the user data folder, any other kind
// through the file system. The size is checked before anything is read, so a file above
// `limit` bytes costs no memory. False, with `out` empty, when the file is missing,
// unreadable or too large; an empty file reads as the empty text.
bool localisation_read_file(mm_file_system& file_system, const mm_string& path, uint8_t root, uint32_t limit,
                            mm_string& out);

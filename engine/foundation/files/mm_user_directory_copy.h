#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// Replaces the destination folder (relative to the user data folder) with a copy of the
// source folder's files: the source is relative to the user data folder for root kind 4
// (mm_file_root_user_data), else located as file_locate locates it. Neither the source nor
// the destination is followed out of its root (mm_file_system.h).
//
// Fails, changing nothing, when the source is no folder, when the two folders are the same
// or one lies inside the other, or when any file cannot be copied: the copy is built in a
// new folder beside the destination and takes its place only once it is complete. Empty
// files are not copied, and symbolic links are neither copied nor followed. The lock is
// taken once per file, so other file work can run during a long copy. True on success.
bool user_directory_copy_recursive(mm_file_system& file_system, const mm_string& source,
                                   const mm_string& destination, uint8_t source_root);

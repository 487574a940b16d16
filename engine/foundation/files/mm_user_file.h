#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/text/mm_string.h"

#include <string>

// Whole-file access to the player's own files. Paths are relative to the user data folder
// (file_get_user_data_path), with either slash; a path that is absolute or has a ".."
// component names nothing, so every operation on it fails, and a symbolic link in the
// folder is followed only while it stays inside (mm_file_system.h). The disk work runs
// under the file system's lock, taken once per step, never while held. Results are TRUE
// ON SUCCESS.
//
// Data kept compressed lives in the file named by the path followed by ".bin", which holds
// one checked compressed blob (mm_compressed_blob.h).

// True when the file opens for reading (a folder does not count).
bool user_file_exists(mm_file_system& file_system, const mm_string& path);
// The whole file into `out`. An empty file fails like a missing one; on failure `out` is
// unchanged.
bool user_file_read(mm_file_system& file_system, const mm_string& path, mm_byte_buffer& out);
// The whole file as text; an empty string after a failure.
bool user_file_read_text(mm_file_system& file_system, const mm_string& path, mm_string& out);
// The string's bytes as the whole file.
bool user_file_write(mm_file_system& file_system, const mm_string& path, const mm_string& text);
// The buffer as the whole file, creating its folders. An empty buffer makes an empty file.
// A failed write leaves the old file whole. A path whose last component names no file
// ("", ".", "saves/") fails, here and in the compressed write.
bool user_file_write_raw(mm_file_system& file_system, const mm_string& path, const mm_byte_buffer& bytes);
// Writes the compressed file; once it is written whole, the plain file of the same path is
// deleted. Fails, keeping both old files, for text above mm_blob_max_size.
bool user_file_write_compressed(mm_file_system& file_system, const mm_string& path, const mm_string& text);
// The text of the compressed file. When there is none (or it is empty) the plain file is
// read instead, and `out` holds what was read (empty after a failure). A compressed file
// that does not check out fails without that fallback and leaves `out` unchanged.
bool user_file_read_compressed(mm_file_system& file_system, const mm_string& path, mm_string& out);
// Copies one file; a missing or empty source fails and creates nothing.
bool user_file_copy(mm_file_system& file_system, const mm_string& source, const mm_string& destination);

// Writes the text as a file in the workshop staging folder (creating its folders) and
// returns its full path; empty when the path is refused, there is no private staging folder
// or the file could not be written whole.
std::u16string workshop_temp_file_write(mm_file_system& file_system, const mm_string& path, const mm_string& text);

// Creates every folder of the path before its last separator: "a/b/c.txt" creates a and
// a/b; "x/y/" creates x/y. Takes no lock.
void file_create_directories_wide(const std::u16string& path);

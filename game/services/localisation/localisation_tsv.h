#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// Translation tables: tab-separated UTF-8 text, the header "id\tdescription\ten\tlocal\n",
// then one row per text: id, description, English text, text in the translation's language.
// An LF inside a column is written as a backslash and "n".
//
// The export writes the 2400 built-in texts in id order (id and description empty, so that
// the import recognises them by their English text), then the definition texts (id = key),
// then the rows of the last import that matched nothing.

// Translation tables larger than this are not read.
constexpr uint32_t localisation_tsv_max_bytes = 16u << 20;
// An import stops after this many rows, far more than the game's own texts.
constexpr uint32_t localisation_tsv_max_rows = 65536;

// `out` becomes the table of the current texts.
void localisation_export_tsv(mm_string& out);
// Exports the table to a path in the user data folder, creating its folders. The outcome is
// not reported.
void localisation_save_tsv(mm_file_system& file_system, const mm_string& path);

// Reads a table (root kind 4: the user data folder; others through the file system) and
// makes its texts current: every text the file gives is translated, every other text shows
// in English, and the characters of the applied texts join the character set. The outcome
// is in the table: import_failed with import_message ("<0>" and "<1>" are style markers)
// when the file misses a translation, holds malformed UTF-8 or too many rows, or cannot be
// read; import_incomplete when the file was not applied whole. A file that cannot be read
// leaves the built-in English current.
void localisation_import_tsv(mm_file_system& file_system, const mm_string& path, uint8_t root);

// Makes the built-in English texts current and collects the definition texts again.
void localisation_reset_to_builtin(mm_file_system& file_system);

#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"
#include "game/services/localisation/c_language_info.h"

#include <cstdint>

// A translation is a pair of files with one base path: the table (".tsv", localisation_tsv.h)
// and its record (".xml": the element "meta" with the language's name, author and workshop
// item). The player's own lie in the user data folder as "data/languages/" + name; a
// workshop translation is "language" in the item's folder.

// The record as an indented XML document whose root is "meta".
mm_string localisation_language_info_text(const c_language_info& info);
// Writes the record as an indented XML document whose root is "meta" to a path in the user
// data folder. The outcome is not reported.
void localisation_save_language_info(const c_language_info& info, mm_file_system& file_system, const mm_string& path);
// Reads a record file (root kind 4: the user data folder; others through the file system).
// False, leaving the record unchanged, when the file cannot be read; true otherwise, also
// when it is not well-formed XML or has no "meta", which leave the record as it was.
bool localisation_load_language_info(c_language_info& info, mm_file_system& file_system, const mm_string& path,
                                     uint8_t root);

// The main menu's new translation: the entered name lower-cased and without spaces names
// "data/languages/" + name + ".tsv" (the current texts) and ".xml" (a record with that name).
// A name that comes out empty, is no plain file name ("/", "\\") or begins with "." makes
// no files; false then.
bool localisation_create_translation(mm_file_system& file_system, const mm_string& entered_name);

// The settings screen's check of the player's translation "data/languages/" + name: loads
// its record into `info` and imports its table, then writes both back, bringing the table up
// to date with the current texts. A table that was not applied whole (import_incomplete) is
// not written back, since that would lose the rows the import never reached. False, doing
// nothing, when the table or the record is missing or the record cannot be read. The import's
// outcome, to be shown as the entry's warning, is in the localisation table.
bool localisation_refresh_translation(mm_file_system& file_system, const mm_string& name, c_language_info& info);

// Makes the chosen language current: the built-in English for an empty path; else the table
// path + ".tsv" under the root kind (4: the user data folder) when that file exists, and
// English when it does not.
void localisation_load_language(mm_file_system& file_system, const mm_string& path, uint8_t root);

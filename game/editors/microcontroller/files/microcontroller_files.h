#pragma once

#include "engine/foundation/text/mm_string.h"

class c_persistent_data;
class mm_file_system;

// The player's microcontroller files, relative to the user folder.
inline constexpr const char* microcontroller_files_folder = "data/microprocessors/";
inline constexpr const char* microcontroller_backup_folder = "data/backups/microprocessors";

// "data/microprocessors/" + name + extension; the name as typed.
mm_string microcontroller_file_path(const mm_string& name, const char* extension);
// The pair a save is about to overwrite copied into the backup slot of the persistent data,
// which moves on only when something was copied. The caller saves the persistent data.
void backup_microcontroller_files(mm_file_system& files, c_persistent_data& settings, const mm_string& xml_path,
                                  const mm_string& png_path);

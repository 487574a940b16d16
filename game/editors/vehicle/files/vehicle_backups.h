#pragma once

#include "engine/foundation/text/mm_string.h"

class c_persistent_data;
class mm_file_system;

// The player's files of the vehicle editor, relative to the user folder.
inline constexpr const char* vehicle_files_folder = "data/vehicles/";
inline constexpr const char* vehicle_default_folder = "data/debris/";
inline constexpr const char* vehicle_autosave_xml = "data/vehicles/tmp/autosave.xml";
inline constexpr const char* vehicle_autosave_png = "data/vehicles/tmp/autosave.png";
inline constexpr uint32_t vehicle_backup_slots = 10;

// folder + "/autosave" + slot + extension.
mm_string editor_backup_path(const char* folder, uint32_t slot, const char* extension);
// Copies the files at the two paths (an empty path is skipped) into backup `slot` of the
// folder; the slot moves on to the next of the ten only when a copy succeeded.
void rotate_editor_backups(mm_file_system& files, uint32_t& slot, const char* folder, const mm_string& xml_path,
                           const mm_string& png_path);

// "data/backups/vehicles/autosave" + slot + extension (".xml" or ".png").
mm_string vehicle_backup_path(uint32_t slot, const char* extension);

// Copies the files at the two paths (an empty path is skipped) into the backup slot the
// persistent data's counter names, which then moves on to the next of the ten slots; a
// file that is not there yet copies nothing and keeps the slot. The slot is shared by
// every vehicle, so the backups hold the ten files overwritten last. The caller saves the
// persistent data.
void rotate_vehicle_backups(mm_file_system& files, c_persistent_data& persistent, const mm_string& xml_path,
                            const mm_string& png_path);

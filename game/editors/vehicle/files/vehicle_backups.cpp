/*
 * Keeps a ring of numbered backup copies. The general functions take the folder and counter from
 * the caller; the vehicle versions supply the vehicle folder and the counter in the persistent
 * data.
 */
#include "game/editors/vehicle/files/vehicle_backups.h"

#include "engine/foundation/files/mm_user_file.h"
#include "game/services/settings/c_persistent_data.h"

#include <cstdio>

namespace
{
constexpr const char* vehicle_backup_folder = "data/backups/vehicles";
} // namespace

mm_string editor_backup_path(const char* folder, uint32_t slot, const char* extension)
{
    char number[16];
    std::snprintf(number, sizeof(number), "%u", slot);
    // For slot 3 of the vehicle folder and ".xml" this gives
    // "data/backups/vehicles/autosave3.xml".
    return mm_string(folder).concat_c_string("/autosave").concat_c_string(number).concat_c_string(extension);
}

void rotate_editor_backups(mm_file_system& files, uint32_t& slot, const char* folder, const mm_string& xml_path,
                           const mm_string& png_path)
{
    // A slot read from a damaged save file stays inside the ring.
    slot %= vehicle_backup_slots;
    bool copied = false;
    if (!xml_path.empty())
        copied = user_file_copy(files, xml_path, editor_backup_path(folder, slot, ".xml"));
    // The copy stands left of the || so that it runs even when the XML was already copied; the
    // other way round the picture would be skipped.
    if (!png_path.empty())
        copied = user_file_copy(files, png_path, editor_backup_path(folder, slot, ".png")) || copied;
    // One copied file is enough to use up the slot. After slot 9 the ring returns to 0.
    if (copied)
        slot = (slot + 1) % vehicle_backup_slots;
}

mm_string vehicle_backup_path(uint32_t slot, const char* extension)
{
    return editor_backup_path(vehicle_backup_folder, slot, extension);
}

void rotate_vehicle_backups(mm_file_system& files, c_persistent_data& persistent, const mm_string& xml_path,
                            const mm_string& png_path)
{
    // The counter is passed by reference, so the rotation advances it inside the persistent data.
    rotate_editor_backups(files, persistent.editor_autosave_slot_vehicle, vehicle_backup_folder, xml_path, png_path);
}

#include "game/editors/vehicle/files/vehicle_backups.h"

#include "engine/foundation/files/mm_user_file.h"
#include "game/services/settings/c_persistent_data.h"

#include <cstdio>

mm_string vehicle_backup_path(uint32_t slot, const char* extension)
{
    char number[16];
    std::snprintf(number, sizeof(number), "%u", slot);
    return mm_string("data/backups/vehicles/autosave").concat_c_string(number).concat_c_string(extension);
}

void rotate_vehicle_backups(mm_file_system& files, c_persistent_data& persistent, const mm_string& xml_path,
                            const mm_string& png_path)
{
    const uint32_t slot = persistent.editor_autosave_slot_vehicle;
    bool copied = false;
    if (!xml_path.empty())
        copied = user_file_copy(files, xml_path, vehicle_backup_path(slot, ".xml"));
    if (!png_path.empty())
        copied = user_file_copy(files, png_path, vehicle_backup_path(slot, ".png")) || copied;
    if (copied)
        persistent.editor_autosave_slot_vehicle = (slot + 1) % vehicle_backup_slots;
}

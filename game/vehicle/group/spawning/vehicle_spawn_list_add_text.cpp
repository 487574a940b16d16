/*
 * Adds a record for a vehicle whose text the caller has already read, and stores that text under
 * the new id.
 */
#include "game/vehicle/group/spawning/vehicle_spawn_list_add_text.h"

#include "engine/foundation/files/mm_user_file.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/vehicle/group/spawning/vehicle_file_paths.h"

c_vehicle_spawn_record* vehicle_spawn_list_add_text(c_vehicle_spawn_list& list, mm_file_system& files,
                                                    const mm_string* text, const mm_string& source_path,
                                                    const mm_mat4_f64& transform)
{
    // The record comes first because the file path needs its id; a failed copy therefore still
    // uses up an id.
    c_vehicle_spawn_record* record = list.add(transform);
    if (text == nullptr || !user_file_write_compressed(files, vehicle_save_file_path(record->id), *text))
        record->despawn_pending = true;
    record->file_name = source_path;
    return record;
}

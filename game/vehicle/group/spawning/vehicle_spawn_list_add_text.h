#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/text/mm_string.h"

class c_vehicle_spawn_list;
struct c_vehicle_spawn_record;

// A new record whose vehicle file is `text` (null when it could not be read), copied,
// compressed, into the save's working folder under the new id; `source_path` is kept as the
// record's file name. Without a text, or when the copy fails, the record is marked
// despawn_pending and nothing is written. For callers that read the file themselves, as
// an addon reads its vehicles below its own folder.
c_vehicle_spawn_record* vehicle_spawn_list_add_text(c_vehicle_spawn_list& list, mm_file_system& files,
                                                    const mm_string* text, const mm_string& source_path,
                                                    const mm_mat4_f64& transform);

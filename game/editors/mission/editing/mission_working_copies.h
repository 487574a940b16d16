#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// Every vehicle of the addon being edited has a working copy in the user data folder, one
// file per vehicle component named by its id. A copy is written when the component gets a
// vehicle and read when the addon is saved; deleting the component leaves it.

// Root kind of the user data folder, for working copies and saved addons.
constexpr int32_t mission_user_store = 4;

// "data/missions_working/vehicle_<id>.xml".
mm_string mission_working_vehicle_path(uint32_t component_id);
// Whether the file is some component's working copy: the user data folder's
// "data/missions_working/vehicle_" + digits + ".xml".
bool mission_is_working_vehicle_path(const mm_string& path, int32_t root_kind);
// A vehicle file's text: root kind 4 from the user data folder, 0 to 3 through the file
// system. False, with `out` empty, when it cannot be read or is empty.
bool mission_read_vehicle_text(mm_file_system& files, const mm_string& path, int32_t root_kind, mm_string& out);
// The text as the component's working copy. True when written.
bool mission_write_working_copy(mm_file_system& files, uint32_t component_id, const mm_string& text);

#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// A vehicle's two files in a save's working folder, named by the vehicle id.
mm_string vehicle_save_file_path(uint32_t vehicle_id);
mm_string vehicle_state_file_path(uint32_t vehicle_id);

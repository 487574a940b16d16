#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// Whether the Workshop item is installed on this machine.
bool workshop_item_is_installed(uint64_t published_file_id);
// Where the item is installed, with its size on disk and time stamp; an empty folder (and
// zeros) for an item without install information.
mm_string workshop_item_get_install_folder(uint64_t published_file_id, uint64_t& size_on_disk, uint32_t& time_stamp);

#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"

#include <string>

// Replaces the file `name` in the open folder `folder` (an O_PATH descriptor will do) with
// `bytes`. They go to a new file in the same folder, under a name no other writer can hold,
// which is renamed over the target only once every byte reached the disk, so a failed
// write leaves the old file whole and no temporary file behind. Temporary files that
// earlier writes of the same target left (a crash between create and rename) are removed
// first, unless a live writer still holds one. True on success.
bool file_replace_at(int folder, const std::string& name, const mm_byte_buffer& bytes);


// A short random text (a "-" and letters and digits) that makes a new name clash with no
// other; creation with O_EXCL still turns a clash into another try.
std::string file_unique_suffix();

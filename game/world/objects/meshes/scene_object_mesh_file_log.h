#pragma once

#include "engine/foundation/text/mm_string.h"

// One log line naming a collision mesh file that could not be read: the object stays
// without a body, which would otherwise go unnoticed until something falls through it.
void scene_object_log_unreadable_mesh(const mm_string& file_name);

#pragma once

#include "engine/foundation/mm_string.h"

class c_scene_vehicle_component_base;
class mm_ui_context;

// Adds a line to a block's error message: after a newline unless the message is still empty.
void component_error_message_add_line(mm_string& message, const char* line);

// Shows the message in the bubble of the block's error marker, making the bubble and its
// text on first need; nothing while the block has no marker.
void component_error_message_show(mm_ui_context& ctx, c_scene_vehicle_component_base& component,
                                  const mm_string& message);

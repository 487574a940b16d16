#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"

class c_ui_element_text;
class mm_ui_context;

// Gives a label a new text and colour, laying the text out again only when it changed and
// repainting it only when the colour changed: the editor refills its tooltips every frame.
void ui_vehicle_editor_set_text(mm_ui_context& ctx, c_ui_element_text& label, const mm_string& value,
                                mm_color8 color);

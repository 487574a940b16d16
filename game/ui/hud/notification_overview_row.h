#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"

class c_ui_element_circle;
class c_ui_element_composite_ext;
class c_ui_element_icon;
class c_ui_element_image;
class c_ui_element_text;
class mm_ui_context;
struct c_resource_handle;

// The parts of one overview row: a round badge on the left, a white value over a coloured
// label on the right.
struct notification_overview_row_parts
{
    c_ui_element_circle* circle = nullptr;
    c_ui_element_image* image = nullptr;
    c_ui_element_icon* icon = nullptr;
    c_ui_element_text* value_text = nullptr;
    c_ui_element_text* label_text = nullptr;
};

// The grey disc behind the badge, the row's height across.
void notification_overview_add_circle(mm_ui_context& ctx, c_ui_element_composite_ext& row,
                                      notification_overview_row_parts& parts, mm_color8 color);
// A sprite badge of the row's height, without backdrop.
void notification_overview_add_icon(mm_ui_context& ctx, c_ui_element_composite_ext& row,
                                    notification_overview_row_parts& parts, const mm_string& sprite, mm_color8 color);
// A block's 128 x 128 preview as the badge; a preview that is not made yet draws nothing.
void notification_overview_add_preview(mm_ui_context& ctx, c_ui_element_composite_ext& row,
                                       notification_overview_row_parts& parts, const c_resource_handle& preview);
// The text column right of the badge; the row grows when the two texts are taller than it.
void notification_overview_add_texts(mm_ui_context& ctx, c_ui_element_composite_ext& row,
                                     notification_overview_row_parts& parts, const mm_string& value,
                                     const mm_string& label, mm_color8 label_color);
// The row's alpha to every part it has.
void notification_overview_set_alpha(mm_ui_context& ctx, notification_overview_row_parts& parts, uint8_t alpha);

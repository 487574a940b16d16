#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_circle;
class c_ui_element_text;

// A red disc with a centred count. The owner writes the count into `label` (its text, then
// refresh_text) and shows or hides the badge.
class c_ui_element_notification_icon : public c_ui_element_composite_ext
{
public:
    c_ui_element_circle* circle = nullptr;
    c_ui_element_text* label = nullptr;

    c_ui_element_notification_icon(float x_offset, float y_offset, float size, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};

#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_notification_icon;

// The small badge at the HUD's bottom-right corner; nothing shows it yet.
class c_ui_element_minimap_notification_panel : public c_ui_element_composite_ext
{
public:
    c_ui_element_notification_icon* badge = nullptr;

    c_ui_element_minimap_notification_panel(float x_offset, float y_offset, float box_width, float box_height,
                                            uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
};

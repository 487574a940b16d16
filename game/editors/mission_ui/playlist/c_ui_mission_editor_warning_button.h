#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_icon_rectangle;
class c_ui_element_point_button;

// A round toolbar button with a yellow warning badge at its top right that pulses while
// the warning is on and is hidden otherwise. The creator sets the icon, the tooltip, the
// command and the warning before adding it; the owner may switch the warning at any time,
// and the badge follows at the next update and alpha change.
class c_ui_mission_editor_warning_button : public c_ui_element_composite_ext
{
public:
    using clock_function = uint32_t (*)();

    c_ui_element_point_button* button = nullptr;
    c_ui_element_icon_rectangle* badge = nullptr;
    bool warning_active = false;
    // The button's sprite.
    mm_string icon;
    mm_string tooltip;
    // Raised when the button is released.
    uint32_t command = 0;
    // The milliseconds the pulse follows; tests put their own in its place.
    clock_function clock_ms;

    c_ui_mission_editor_warning_button(float x_offset, float y_offset, float size, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // The children, then the badge's pulse.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The button takes the alpha; the badge too while the warning is on, else it is hidden.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};

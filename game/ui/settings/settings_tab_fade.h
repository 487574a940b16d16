#pragma once

#include <cstdint>

class mm_ui_element;

// The fade every settings tab shares: the tab's own alpha and its vertical place approach
// their targets by a fifth of the distance per step, and a hidden tab sinks 0.1 as it fades.
struct settings_tab_fade
{
    uint8_t alpha = 0;
    // The alpha the tab last received from its parent.
    uint8_t last_alpha = 0;
    uint8_t shown = 0;
    // The tab's resting y.
    float base_y = 0.0f;

    // One step: moves the tab's alpha and the element's y.
    void step(mm_ui_element& tab);
    // The parent's alpha times the tab's own, remembering the parent's.
    uint8_t combine(uint8_t parent_alpha);
};

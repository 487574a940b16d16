/*
 * Eases a tab's own alpha and height at each step; combine keeps the parent's alpha unmultiplied,
 * so the product can be formed again after the own alpha has moved.
 */
#include "game/ui/settings/settings_tab_fade.h"

#include "engine/ui/mm_ui_element.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

void settings_tab_fade::step(mm_ui_element& tab)
{
    const float target = shown ? 1.0f : 0.0f;
    const float current = ui_alpha_factor(alpha);
    alpha = uint8_t((current + (target - current) * 0.2f) * 255.0f);
    const float target_y = base_y + (shown ? 0.0f : -0.1f);
    tab.y += (target_y - tab.y) * 0.2f;
}

uint8_t settings_tab_fade::combine(uint8_t parent_alpha)
{
    last_alpha = parent_alpha;
    return ui_alpha_multiply(parent_alpha, alpha);
}

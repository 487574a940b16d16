#pragma once

#include "engine/foundation/image/mm_color8.h"

#include <cstdint>

// The look the in-game panels of a session share, as packed colours (red in the low byte).
constexpr uint32_t session_panel_background = 0xEB141616;
constexpr uint32_t session_panel_accent = 0xFF5678C0;
constexpr uint32_t session_panel_text = 0xFFE6E6E6;
constexpr uint32_t session_panel_disabled = 0xFF4F5152;
constexpr uint32_t session_panel_divider = 0x32FFFFFF;

// The layout the session's panels share: a title line, the rule under it and the first
// row below the rule, from the panel's top; labels and the round buttons with their
// tooltips.
constexpr float session_title_height = 0.14f;
constexpr float session_title_glyph_scale = 0.0006f;
constexpr float session_label_height = 0.075f;
constexpr float session_label_glyph_scale = 0.0005f;
constexpr float session_rule_height = 0.0025f;
constexpr float session_rule_y = -0.165f;
constexpr float session_first_row_y = -0.215f;
constexpr float session_button_size = 0.14f;
constexpr float session_tooltip_width = 0.42f;

inline mm_color8 session_colour(uint32_t packed)
{
    return math_color8_from_u32(packed);
}

// One 16 ms step of a panel's fade: a fifth of the way to 1 while shown, to 0 while hidden.
inline float session_panel_fade_step(float alpha, bool shown)
{
    const float target = shown ? 1.0f : 0.0f;
    return alpha + (target - alpha) * 0.2f;
}

// A fade value 0..1 as a widget alpha.
inline uint8_t session_panel_alpha(float fade)
{
    const float a = fade * 255.0f;
    return a <= 0.0f ? 0 : a >= 255.0f ? 255 : uint8_t(a);
}

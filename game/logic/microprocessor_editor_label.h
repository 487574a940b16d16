#pragma once

#include "engine/render/mm_font_text.h"

#include <cstdint>

// The two texts the editor draws with a node: its name and its settings.
struct microprocessor_editor_label
{
    static constexpr float line_spacing = 0.8f;
    static constexpr float wrap_width = 0.65f;
    static constexpr float title_scale = 0.0007f;
    static constexpr float detail_scale = 0.00065f;
    // 0xAABBGGRR.
    static constexpr uint32_t detail_colour = 0xff5678c0;

    mm_font_text title;
    mm_font_text detail;
};

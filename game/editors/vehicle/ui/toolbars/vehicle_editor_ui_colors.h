#pragma once

#include "engine/foundation/image/mm_color8.h"

// The recurring colours of the vehicle editor's panels.
namespace vehicle_editor_ui_colors
{
constexpr mm_color8 accent{192, 120, 86, 255};
constexpr mm_color8 light_text{230, 230, 230, 255};
constexpr mm_color8 grey{82, 81, 79, 255};
constexpr mm_color8 dark{42, 41, 39, 255};
constexpr mm_color8 highlight_blue{64, 145, 180, 255};
constexpr mm_color8 panel{22, 22, 20, 235};
} // namespace vehicle_editor_ui_colors

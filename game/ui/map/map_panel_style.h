#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class c_ui_element_point_button;
class c_ui_element_text;
class mm_ui_context;

// Colours and parts the map's panels share.
namespace map_panel_style
{
constexpr mm_color8 light_text{230, 230, 230, 255};
constexpr mm_color8 accent{192, 120, 86, 255};
constexpr mm_color8 dark{42, 41, 39, 255};
constexpr mm_color8 green{60, 244, 130, 255};
constexpr mm_color8 red{220, 0, 0, 255};
constexpr mm_color8 panel{22, 22, 20, 235};
constexpr mm_color8 grey{82, 81, 79, 255};

inline bool same_color(mm_color8 a, mm_color8 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The round confirm or cancel button of a map panel: bottom-left anchored at (x, 0), 0.14
// across, its tooltip below it.
c_ui_element_point_button* make_panel_button(mm_ui_context& ctx, float x, const char* sprite, uint32_t text_id,
                                             uint32_t command);
// Writes the text and the colour into the label, each only when it differs.
void set_text_and_color(mm_ui_context& ctx, c_ui_element_text& label, const mm_string& text, mm_color8 color);
} // namespace map_panel_style

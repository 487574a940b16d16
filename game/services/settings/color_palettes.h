#pragma once

#include "engine/foundation/text/mm_string.h"

#include <atomic>
#include <cstdint>

// The colour-vision palettes that the graphics setting color_palette chooses among.
// Colours 0 to 8 colour the logic data kinds 0 to 8; the others colour further editor and
// UI elements.
struct c_color_palette
{
    static constexpr uint32_t color_count = 20;

    mm_string name;
    // Red in the lowest byte, alpha in the highest.
    uint32_t colors[color_count];
};

// The editors' gizmo colours, the same in every palette.
enum e_color_palette_entry : uint32_t
{
    palette_gizmo_x = 10,
    palette_gizmo_y = 11,
    palette_gizmo_z = 12,
    palette_gizmo_box_handle = 13,
    palette_gizmo_box_handle_hover = 14,
    palette_gizmo_box_handle_drag = 15,
    palette_gizmo_axis_drag = 16,
    palette_gizmo_axis_hover = 17,
};

// The presets of color_palette, in table order.
enum e_accessibility_palette_preset : int32_t
{
    accessibility_palette_classic = 0,
    accessibility_palette_unambiguous = 1,
    accessibility_palette_deuteranopia = 2,
    accessibility_palette_protanopia = 3,
    accessibility_palette_tritanopia = 4,
    accessibility_palette_count = 5,
};

struct c_color_palettes
{
    c_color_palette palettes[accessibility_palette_count];
    // Never null: a setting outside the table selects palette 0. Set on the main thread;
    // workers may read it.
    std::atomic<const c_color_palette*> current;
};

// The table, built once on first use from any thread, and kept for the process's life.
c_color_palettes& color_palettes_get();
// Makes palette `index` current; an index outside the table makes palette 0 current.
void color_palettes_select(int32_t index);
// A copy of palette `index`'s name; empty for an index outside the table.
mm_string color_palettes_get_name(int32_t index);
// The current palette's text colour for a label drawn on `background` (0xAABBGGRR): colour
// 18 on light backgrounds (luminance above 87), colour 19 on dark ones.
uint32_t color_palettes_text_color_on(uint32_t background);
// The current palette's text colour for dark backgrounds (colour 19).
uint32_t color_palettes_light_text_color();
// The current palette's colour `entry`.
uint32_t color_palettes_current_color(e_color_palette_entry entry);

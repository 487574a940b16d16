#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_circle;
class c_ui_element_point_button;

// A small round button showing a colour, that opens the colour picker for it: a disc of the
// colour under a ring whose outline marks the button whose colour is being edited. The
// owner builds it with a box of its chosen size and sets colour, label (its tooltip) and
// command before adding it.
class c_ui_color_button : public c_ui_element_composite_ext
{
public:
    c_ui_element_point_button* ring = nullptr;
    c_ui_element_circle* disc = nullptr;
    uint32_t color = 0xffffffff;
    mm_string label;
    // Pushed when the button is clicked.
    uint32_t command = 0;

    using c_ui_element_composite_ext::c_ui_element_composite_ext;

    // The disc, then the ring with its hidden tooltip, not selected.
    void init(mm_ui_context& ctx) override;

    // Stores and shows a colour that differs from the present one.
    void set_color(uint32_t colour);
    // The ring's outline in the accent colour while selected, white otherwise.
    void set_selected(mm_ui_context& ctx, bool selected);
};

// Colours a round button as a plain ring around a colour shown under it: no disc, no icon,
// the outline `normal_outline` at rest, highlighted while hovered, the accent while pressed.
void ui_color_ring_set_colors(mm_ui_context& ctx, c_ui_element_point_button& ring, mm_color8 normal_outline);

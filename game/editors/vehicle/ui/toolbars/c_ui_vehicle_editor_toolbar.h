#pragma once

#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_rectangle;
class c_ui_element_tool_shelf;

// What the editor's top and bottom toolbars share: a view container as wide as its parent
// along one edge, which slides out past that edge when hidden, with a dark strip behind a
// centred shelf of buttons.
class c_ui_vehicle_editor_toolbar : public c_ui_element_view_container
{
public:
    static constexpr float toolbar_height = 0.14f;
    // The gap around the shelf's separator bars.
    static constexpr float separator_gap = 0.05f;

    c_ui_element_rectangle* toolbar_background = nullptr;
    c_ui_element_tool_shelf* tool_shelf = nullptr;

    // Anchor 0 along the top edge, 7 along the bottom one.
    explicit c_ui_vehicle_editor_toolbar(uint32_t edge_anchor);

    // The container, the strip and the empty shelf.
    void init(mm_ui_context& ctx) override;
    // The strip and the shelf's bars; the kinds of toolbar add their buttons.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
};

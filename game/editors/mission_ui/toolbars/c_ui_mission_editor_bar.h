#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_button_base;
class c_ui_element_composite_ext;
class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_tool_shelf;
class mm_string;

// What every bar of the mission editor shares: a view container as wide as its parent and
// 0.14 high along the top or bottom edge, which slides out past that edge when hidden, with
// a dark strip across the whole width behind its buttons.
class c_ui_mission_editor_bar : public c_ui_element_view_container
{
public:
    static constexpr float bar_height = 0.14f;
    static constexpr float separator_gap = 0.05f;

    c_ui_element_rectangle* bar_background = nullptr;

    // Anchor 1 along the top edge, 7 along the bottom one.
    explicit c_ui_mission_editor_bar(uint32_t edge_anchor);

    // The container and the strip; the kinds of bar add their buttons.
    void init(mm_ui_context& ctx) override;
    void release(mm_ui_context& ctx) override;
    // The strip, the shelves' bars and every button.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

protected:
    // An icon button appended to the shelf with a capsule bubble holding a title and a
    // description, pointing from (x, y) of the button on `side`.
    c_ui_element_point_button* append_tool_button(mm_ui_context& ctx, c_ui_element_tool_shelf& shelf,
                                                  const char* sprite, uint32_t code, uint32_t title_id,
                                                  uint32_t text_id, float tooltip_x, float tooltip_y,
                                                  uint32_t side);
    // An icon button with a one-line tooltip on `side`, at anchor `anchor`; appended to the
    // shelf when one is given, else added to the bar.
    c_ui_element_point_button* make_plain_button(mm_ui_context& ctx, c_ui_element_tool_shelf* shelf,
                                                 uint32_t anchor, const char* sprite, uint32_t code,
                                                 uint32_t tooltip_id, uint32_t side);
    // Faded with the bar.
    void fade_with_bar(c_ui_element_composite_ext* element) { m_faded.push_back(element); }

private:
    mm_queue<c_ui_element_composite_ext*> m_faded;
};

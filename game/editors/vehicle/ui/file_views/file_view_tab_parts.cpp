/*
 * Lays out the parts that file view tabs share, with y falling from 0 at the tab's top to negative
 * values below. The separator's place is worked out first, and the spinner and the scroll
 * container are placed from it, so a wider shelf band moves all three down together.
 */
#include "game/editors/vehicle/ui/file_views/file_view_tab_parts.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <cstdint>

namespace
{

constexpr uint32_t top_centre = 1;
constexpr uint32_t top_right = 2;
constexpr uint32_t text_anchor_bottom_left = 6;
constexpr float spinner_size = 0.075f;
// Under the header: the separator, the spinner standing just above it, the scroll container
// below it.
constexpr float separator_drop = file_view_tab_header_height + 0.025f;
// The spinner's y is its top edge, so its own size is added to the gap of 0.025 that stays free
// between it and the separator.
constexpr float spinner_rise = spinner_size + 0.025f;
constexpr float scroll_gap = 0.05f;

} // namespace

c_ui_element_text* file_view_tab_add_description(mm_ui_context& ctx, c_ui_element_view_container& tab,
                                                 const mm_string& description)
{
    return tab.add_child(ctx, new c_ui_element_text(0.0f, 0.0f, tab.width, file_view_tab_header_height, top_centre,
                                                    description, text_anchor_bottom_left,
                                                    math_color8_from_u32(0xff5678c0), 0.0006f, 0.9f, false));
}

void file_view_tab_add_body(mm_ui_context& ctx, c_ui_element_view_container& tab,
                            c_ui_element_loading_icon*& loading_icon, c_ui_element_rectangle*& separator,
                            c_ui_element_scroll_container*& scroll, float shelf_band)
{
    // With the default band of 0.19 the separator stands at -(0.165 + 0.19) = -0.355, the spinner
    // at -0.255 and the scroll container at -0.405.
    const float separator_y = -(separator_drop + shelf_band);
    const float scroll_y = separator_y - scroll_gap;
    loading_icon = tab.add_child(ctx, new c_ui_element_loading_icon(0.0f, separator_y + spinner_rise, spinner_size,
                                                                    top_right));
    separator = tab.add_child(ctx, new c_ui_element_rectangle(0.0f, separator_y, tab.width, 0.0025f, top_centre,
                                                              math_color8_from_u32(0xff27292a)));
    // scroll_y is negative, so adding it shortens the container by what lies above: a tab 1.8 high
    // leaves 1.395. The tab's size must be set before this call and be greater than that offset.
    scroll = tab.add_child(ctx, new c_ui_element_scroll_container(0.0f, scroll_y, tab.width, tab.height + scroll_y,
                                                                  top_centre, 0.1f));
}

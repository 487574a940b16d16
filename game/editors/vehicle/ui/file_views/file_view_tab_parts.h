#pragma once

#include "engine/foundation/text/mm_string.h"

class c_ui_element_loading_icon;
class c_ui_element_rectangle;
class c_ui_element_scroll_container;
class c_ui_element_text;
class c_ui_element_view_container;
class mm_ui_context;

// The height of the description along the top of a file view's tab.
constexpr float file_view_tab_header_height = 0.14f;
// The band kept free under the description for a tab's tool shelf.
constexpr float file_view_tab_shelf_band = 0.19f;

// Adds the tab's description along its top.
c_ui_element_text* file_view_tab_add_description(mm_ui_context& ctx, c_ui_element_view_container& tab,
                                                 const mm_string& description);
// Adds what stands below the header and the shelf band (0: no band): the Workshop spinner at
// the right, the separator and the scroll container that holds the tab's content down to its
// bottom.
void file_view_tab_add_body(mm_ui_context& ctx, c_ui_element_view_container& tab,
                            c_ui_element_loading_icon*& loading_icon, c_ui_element_rectangle*& separator,
                            c_ui_element_scroll_container*& scroll, float shelf_band = file_view_tab_shelf_band);

#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "game/ui/addons/c_ui_env_mod_selector.h"

#include <cstdint>

class c_ui_element_heading;
class c_ui_element_scroll_container;

// The entries of one tab; it remembers the entry clicked last.
class c_ui_env_mod_selector::playlist_list::c_ui_element_list_container_playlist : public c_ui_element_list_container
{
public:
    playlist* clicked_entry = nullptr;

    using c_ui_element_list_container::c_ui_element_list_container;

    // A click from one of the entries is remembered and passed on; others are dropped.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;
    // The entries the search left listed get the alpha, the others stay hidden.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};

// One tab: its description over the scrolling entries.
class c_ui_env_mod_selector::playlist_list::tab : public c_ui_element_view_container
{
public:
    mm_string description;
    // Owned children, made by init.
    c_ui_element_heading* heading = nullptr;
    c_ui_element_scroll_container* scroll = nullptr;
    c_ui_element_list_container_playlist* entries = nullptr;
    // The alpha the parts got last.
    uint8_t last_alpha = 255;

    tab(float x_offset, float y_offset, float box_width, float box_height, const mm_string& text);

    // The heading and the scrolling list; the tab starts hidden.
    void init(mm_ui_context& ctx) override;
    // The heading and the scroll container, when the alpha changed.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Lays the entries and the scroll container out again.
    void lay_out_entries(mm_ui_context& ctx);
};

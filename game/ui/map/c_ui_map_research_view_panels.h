#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/ui/map/c_ui_map_research_view.h"

#include <cstdint>

class c_ui_element_list_container;
class c_ui_element_percent_bar;
class c_ui_element_point_button;
class c_ui_element_scroll_container;
class c_ui_element_text;
class c_ui_element_text_icon;

// The running research above the description: its node, a progress bar with the time
// left, and the button that begins the selected research.
class c_ui_map_research_view::active_research_panel : public c_ui_element_composite_ext
{
public:
    // The view's callback and user; not owned.
    const click_record* click_source = nullptr;
    // Owned children, made by init.
    research_button* node_button = nullptr;
    c_ui_element_percent_bar* progress_bar = nullptr;
    c_ui_element_text* time_text = nullptr;
    c_ui_element_point_button* begin_button = nullptr;

    active_research_panel(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                          const click_record* source);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};

// The selected node described: cost and time of a technology, picture and description of a
// block, the nodes it unlocks and the path to it from the top of the tree. Rebuilt by refresh.
class c_ui_map_research_view::research_information : public c_ui_element_composite_ext
{
public:
    class research_details;
    class unlock_group;

    // The view's callback and user; not owned.
    const click_record* click_source = nullptr;
    research_tree_node* node = nullptr;
    // Owned child, made by init.
    c_ui_element_scroll_container* scroll = nullptr;
    // The cost and time of the technology shown, an item of the scroll list, or null.
    research_details* details = nullptr;

    research_information(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                         const click_record* source);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // The content for `node`, made anew; empty without a node.
    void refresh(mm_ui_context& ctx);
};

// A technology's cost in research points and its research time, side by side.
class c_ui_map_research_view::research_information::research_details : public c_ui_element_composite_ext
{
public:
    // Owned children, made by init.
    c_ui_element_text_icon* cost_line = nullptr;
    c_ui_element_text_icon* time_line = nullptr;

    research_details(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};

// The visible children of a node, six buttons a row, all drawn as available.
class c_ui_map_research_view::research_information::unlock_group : public c_ui_element_composite_ext
{
public:
    // The view's callback and user; not owned.
    const click_record* click_source = nullptr;
    // Owned child, made by init: a list of horizontal rows.
    c_ui_element_list_container* rows = nullptr;
    float spacing = 0.0f;

    unlock_group(float x_offset, float y_offset, uint32_t anchor_kind, const click_record* source);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Rows of the node's visible children; the group takes their size.
    void set_node(mm_ui_context& ctx, research_tree_node* value);
};

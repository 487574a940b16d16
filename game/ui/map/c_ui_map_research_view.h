#pragma once

#include "engine/templates/mm_queue_owned.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_rectangle;
class c_ui_element_scroll_container;
class c_ui_element_text;
class research_tree_node;
struct research_progress;

// The map's research page: every visible node of the research tree as a square button,
// grouped under their states, the running research with its progress, "Begin Research",
// and the selected node's description on the right. It only selects and pushes the begin
// command: the map asks for confirmation and sends the request.
class c_ui_map_research_view : public c_ui_element_view_container
{
public:
    class research_button;
    class research_button_container;
    class active_research_panel;
    class research_information;

    // What a node button hands to its callback: the callback, its user and the node.
    struct click_record;
    using click_function = void (*)(mm_ui_context& ctx, const click_record& record);
    struct click_record
    {
        click_function click_callback = nullptr;
        void* click_user = nullptr;
        research_tree_node* click_node = nullptr;
    };

    static constexpr uint32_t begin_research_command = 21;

    // The callback every node button calls (on_research_button_click) and the view as its
    // user, set by the map panel; the node is unused here.
    click_record click;
    research_tree_node* selected_node = nullptr;
    // The research in progress as the last event gave it, or null; not owned.
    const research_progress* active_research = nullptr;
    // Owned children, made by init.
    c_ui_element_rectangle* left_separator = nullptr;
    c_ui_element_text* research_title = nullptr;
    c_ui_element_scroll_container* tree_scroll = nullptr;
    active_research_panel* active_panel = nullptr;
    c_ui_element_text* node_title = nullptr;
    c_ui_element_rectangle* right_separator = nullptr;
    research_information* information = nullptr;
    // The scroll container's item.
    research_button_container* button_grid = nullptr;
    // The player's research points; a count below zero arrives as 0.
    uint32_t research_points = 0;

    c_ui_map_research_view(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    // Builds the columns and hides the view at once.
    void init(mm_ui_context& ctx) override;
    // The container's update, then the running research and whether Begin is offered.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // A button for every node that is not hidden, sorted and placed without gliding.
    void populate(mm_ui_context& ctx, mm_queue_owned<research_tree_node>& nodes);
    // After node states changed: buttons sorted by state, kind and name, then laid out again.
    void sort_and_layout(mm_ui_context& ctx);

    // Selects the clicked node: its title and the information panel follow.
    static void on_research_button_click(mm_ui_context& ctx, const click_record& record);
};

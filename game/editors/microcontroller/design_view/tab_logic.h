#pragma once

#include "engine/templates/mm_queue.h"
#include "game/editors/microcontroller/design_view/c_ui_vehicle_editor_microprocessor_design_view.h"

class c_ui_element_heading;
class c_ui_element_point_button;
class c_ui_element_scroll_container;

// The Logic page: the "NODES" heading, the button that adds an input or output (command
// 107) and the scrolling list of rows, one per input or output of the design.
class c_ui_vehicle_editor_microprocessor_design_view::tab_logic : public c_ui_element_view_container
{
public:
    static constexpr uint32_t command_add = 107;
    static constexpr float list_spacing = 0.025f;
    // The rows leave room for the list's handle.
    static constexpr float row_inset = 0.04f;

    // Children, owned by the tree.
    c_ui_element_heading* heading = nullptr;
    c_ui_element_scroll_container* node_list = nullptr;
    c_ui_element_point_button* add_button = nullptr;
    // The rows in list order; the list owns them.
    mm_queue<logic_node_list_entry*> entries;

    tab_logic(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // A new row for the node at the bottom of the list.
    logic_node_list_entry* add_entry(mm_ui_context& ctx, microprocessor_io_node* node);
    // The first row showing the node with this id, out of the list; false when none.
    bool remove_entry(mm_ui_context& ctx, uint32_t id);
    // Every row out of the list.
    void clear_entries(mm_ui_context& ctx);
    // The first row showing this node, or null.
    logic_node_list_entry* find_entry(const microprocessor_io_node* node) const;
    // Scrolls the list so that the row is centred, as far as the list reaches.
    void centre_entry(const logic_node_list_entry& entry);
};

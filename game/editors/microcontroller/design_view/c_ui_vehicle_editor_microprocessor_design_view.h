#pragma once

#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_tab_button_group;
class microprocessor_definition;
struct microprocessor_io_node;

// The design view: on the left the schematic of the block's footprint with one button per
// input or output, on the right three tabs over the design's name, description and size,
// its list of inputs and outputs, and its 16 x 16 symbol. It edits the sub-editor's design
// in place and writes what the player typed, slid or drew back into it on every UI step, so
// the design is always current; the sub-editor asks it to rebuild its widgets after it
// replaces the design's contents or adds or deletes an input or output.
class c_ui_vehicle_editor_microprocessor_design_view : public c_ui_element_view_container
{
public:
    class logic_node_list_entry;
    class tab_properties;
    class tab_logic;
    class tab_symbol;
    class designer;

    static constexpr float view_width = 2.4f;
    static constexpr float view_height = 1.52f;
    static constexpr float designer_width = 1.12f;
    static constexpr float tab_row_height = 0.095f;
    // The pages stand below the tab row with a small gap.
    static constexpr float page_top = 0.12f;
    // Steps a focused row shows the full flash.
    static constexpr int32_t focus_flash_steps = 30;

    // 0 properties, 1 logic, 2 symbol.
    int32_t current_tab = 0;
    // Children of the view, owned by the tree.
    c_ui_element_tab_button_group* tab_buttons = nullptr;
    tab_properties* properties_page = nullptr;
    tab_logic* logic_page = nullptr;
    tab_symbol* symbol_page = nullptr;
    designer* schematic = nullptr;
    // Not owned: the design being edited; null until the sub-editor builds its UI.
    microprocessor_definition* definition = nullptr;

    c_ui_vehicle_editor_microprocessor_design_view();

    void init(mm_ui_context& ctx) override;
    // The fade and slide, the widgets written into the design, the schematic's warnings,
    // then the focus of every clicked node button.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    void set_definition(microprocessor_definition* design) { definition = design; }
    // Shows page n (animated) and selects its tab; the other pages hide.
    void select_tab(int32_t n);
    // Default texts and size, no rows, no node buttons, a blank symbol.
    void clear(mm_ui_context& ctx);
    // Fills the widgets from the design; empty values without one.
    void refresh_from_definition(mm_ui_context& ctx);
    // clear, then refresh_from_definition: after the design was replaced from outside.
    void reload(mm_ui_context& ctx);
    // One row and one schematic button for an input or output of the design.
    void add_logic_node(mm_ui_context& ctx, microprocessor_io_node* node);
    // The row and the button of the node with this id; nothing when none has it.
    void remove_logic_node(mm_ui_context& ctx, uint32_t id);
    // What the widgets hold, copied into the design; nothing without one.
    void apply_to_definition();
    // The row clicked last in the Logic page: its node's id and what its type and direction
    // lists show. False when no row was clicked or its node is gone.
    bool clicked_logic_entry(uint32_t& id, int32_t& data_type, int32_t& mode) const;

private:
    // Switches to the Logic page, centres the node's row in the list and flashes it.
    void focus_node(const microprocessor_io_node* node);
};

// Puts one of the view's panels (its pages, rows and warning line) at its box.
inline void design_view_place_panel(c_ui_element_view_container& panel, float x_offset, float y_offset,
                                    float box_width, float box_height, uint32_t anchor_kind)
{
    panel.x = x_offset;
    panel.y = y_offset;
    panel.width = box_width;
    panel.height = box_height;
    panel.anchor = anchor_kind;
}

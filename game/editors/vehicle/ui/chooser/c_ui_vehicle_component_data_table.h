#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_text;
class c_ui_vehicle_component_data_entry;
class component_definition;
class microprocessor_definition;
struct microprocessor_node_description;

// Labelled values in columns under headings: the statistics of a component and the chips of
// the in-game component tooltip. Rows are laid out as they are added, left to right and
// then down; the table grows to hold them and shrinks only when cleared.
class c_ui_vehicle_component_data_table : public c_ui_element_composite_ext
{
public:
    // Extra space above every heading while gap_before_heading is set.
    static constexpr float heading_gap = 0.025f;

    float row_height = 0.05625f;
    float gap = 0.0125f;
    // Every entry and heading in order; they are children of the table too.
    mm_queue<c_ui_element_composite_ext*> rows;
    // The summed height of the closed rows and headings.
    float y_cursor = 0.0f;
    uint32_t columns = 2;
    uint32_t current_column = 0;
    // The tallest entry of the open row.
    float current_row_height = 0.05625f;
    float glyph_scale = 0.00035f;
    float line_spacing = 0.7f;
    uint32_t heading_color = 0xFF5678C0u;
    uint32_t heading_anchor = 0;
    uint32_t heading_text_anchor = 3;
    uint32_t entry_anchor = 0;
    uint32_t entry_text_anchor = 3;
    float label_width = 0.14f;
    uint8_t gap_before_heading = 1;

    c_ui_vehicle_component_data_table(float x_offset, float y_offset, float box_width, float box_height);

    // Every row takes the alpha.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // The in-game look: text size, spacing and capsule width, headings centred at the top and
    // values from the top left.
    void set_style(float scale, float spacing, float capsule_width);
    // A heading below everything added so far; it closes a row that has entries.
    c_ui_element_text* add_heading(mm_ui_context& ctx, const mm_string& text);
    // An entry in the next column of the open row.
    c_ui_vehicle_component_data_entry* add_entry(mm_ui_context& ctx, const mm_string& label, const mm_string& value,
                                                 uint32_t label_color, uint32_t label_text_color);
    // Every row goes; the table has no height until the next one.
    void clear(mm_ui_context& ctx);

    // The statistics of a block, a node type or a microcontroller design, in place of what
    // the table showed (c_ui_vehicle_component_data_table_show.cpp); null leaves it empty.
    void show_component_definition(mm_ui_context& ctx, const component_definition* definition);
    void show_node_type(mm_ui_context& ctx, const microprocessor_node_description* node_type);
    void show_microcontroller(mm_ui_context& ctx, const microprocessor_definition* design);

private:
    void close_row();
};

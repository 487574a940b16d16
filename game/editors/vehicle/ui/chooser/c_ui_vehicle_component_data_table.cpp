/*
 * Lays out headings and label/value entries by a running cursor. add_heading and add_entry place a
 * new child at y_cursor, record it in rows and raise height to hold it, while close_row moves the
 * cursor past a finished row. The style fields are read when a row is made, so a later change
 * leaves rows already there as they were. clear undoes the layout but keeps the style.
 */
#include "game/editors/vehicle/ui/chooser/c_ui_vehicle_component_data_table.h"

#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/chooser/c_ui_vehicle_component_data_entry.h"

#include <algorithm>

c_ui_vehicle_component_data_table::c_ui_vehicle_component_data_table(float x_offset, float y_offset, float box_width,
                                                                     float box_height)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, 0, mm_color8{})
{
}

void c_ui_vehicle_component_data_table::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Reaches the children through rows, so whatever is added to the table must be recorded there
    // as well to take the alpha.
    for (c_ui_element_composite_ext* row : rows)
        row->set_alpha(ctx, value);
}

void c_ui_vehicle_component_data_table::set_style(float scale, float spacing, float capsule_width)
{
    glyph_scale = scale;
    line_spacing = spacing;
    label_width = capsule_width;
    heading_anchor = 0;
    heading_text_anchor = 1;
    entry_anchor = 0;
    entry_text_anchor = 0;
}

void c_ui_vehicle_component_data_table::close_row()
{
    // The tallest entry decides the step: with a row 0.05625 high and a gap of 0.0125 the cursor
    // moves by 0.06875.
    y_cursor += current_row_height + gap;
    current_column = 0;
    current_row_height = row_height;
}

c_ui_element_text* c_ui_vehicle_component_data_table::add_heading(mm_ui_context& ctx, const mm_string& text)
{
    // An open row has not moved y_cursor yet, so without closing it the heading would land on its
    // entries.
    if (current_column > 0)
        close_row();
    if (gap_before_heading != 0)
        y_cursor += heading_gap;
    auto* heading = new c_ui_element_text(0.0f, -y_cursor, width, row_height, heading_anchor, text,
                                          heading_text_anchor, math_color8_from_u32(heading_color), glyph_scale,
                                          line_spacing, true);
    heading->layout.set_style(1, math_color8_from_u32(0xA0000000u), false);
    heading->layout.set_style(2, math_color8_from_u32(0xFF82F43Cu), false);
    heading->layout.set_style(3, math_color8_from_u32(0xFF0000DCu), false);
    add_child(ctx, heading);
    rows.push_back(heading);
    current_column = 0;
    current_row_height = row_height;
    y_cursor += heading->height;
    height = std::max(height, y_cursor);
    return heading;
}

c_ui_vehicle_component_data_entry* c_ui_vehicle_component_data_table::add_entry(mm_ui_context& ctx,
                                                                                const mm_string& label,
                                                                                const mm_string& value,
                                                                                uint32_t label_color,
                                                                                uint32_t label_text_color)
{
    // Columns must be at least 1, as the width is divided by it. With width 1, two columns and gap
    // 0.0125, an entry is 0.49375 wide and the second starts at 0.5.
    const float entry_width = (width - float(columns - 1) * gap) / float(columns);
    auto* entry = new c_ui_vehicle_component_data_entry(width / float(columns) * float(current_column), -y_cursor,
                                                        entry_width, row_height, entry_anchor, label, value,
                                                        label_color, label_text_color);
    // The style goes in before add_child so that init finds it; the height is read after, once the
    // entry has grown to its value.
    entry->glyph_scale = glyph_scale;
    entry->line_spacing = line_spacing;
    entry->part_anchor = entry_anchor;
    entry->text_anchor = entry_text_anchor;
    entry->label_width = label_width;
    add_child(ctx, entry);
    rows.push_back(entry);
    current_row_height = std::max(current_row_height, entry->height);
    // Measured before the row closes, so the table's height leaves out the gap below the last row.
    height = std::max(height, y_cursor + current_row_height);
    if (++current_column >= columns)
        close_row();
    return entry;
}

void c_ui_vehicle_component_data_table::clear(mm_ui_context& ctx)
{
    for (c_ui_element_composite_ext* row : rows)
        remove_child(ctx, row);
    rows.clear();
    y_cursor = 0.0f;
    current_column = 0;
    // The add methods can only raise the height, so it has to be reset here.
    height = 0.0f;
    current_row_height = row_height;
}

/*
 * Forwards the tooltip's table operations to the table widget. make_data_table creates and styles
 * a table, adds it to the given list and returns it; the other methods take that table back to
 * empty it or to append chips and headings. The service keeps no pointer to the table, so the
 * caller has to hold on to the returned one.
 */
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "game/ui/c_game_state_hud_ui.h"
#include "game/editors/vehicle/ui/chooser/c_ui_vehicle_component_data_table.h"

namespace
{

// The tooltip keeps the table's text size, spacing and capsule width.
constexpr float tooltip_glyph_scale = 0.00035f;
constexpr float tooltip_line_spacing = 0.7f;
constexpr float tooltip_label_width = 0.14f;

} // namespace

c_ui_vehicle_component_data_table* c_game_state_hud_ui::make_data_table(mm_ui_context& ctx,
                                                                        c_ui_element_list_container& list,
                                                                        float height, mm_color8 text)
{
    // The width is read from the list once, here, so the list needs its final width before this
    // call.
    auto* table = new c_ui_vehicle_component_data_table(0.0f, 0.0f, list.width, height);
    table->set_style(tooltip_glyph_scale, tooltip_line_spacing, tooltip_label_width);
    // The widget stores this colour packed in 32 bits, hence the conversion.
    table->heading_color = math_color8_to_u32(text);
    list.add_element(ctx, table);
    return table;
}

void c_game_state_hud_ui::clear_data_table(mm_ui_context& ctx, c_ui_vehicle_component_data_table& table)
{
    table.clear(ctx);
}

void c_game_state_hud_ui::add_data_table_entry(mm_ui_context& ctx, c_ui_vehicle_component_data_table& table,
                                               const mm_string& label, const mm_string& text, uint32_t chip_color,
                                               uint32_t text_color)
{
    table.add_entry(ctx, label, text, chip_color, text_color);
}

void c_game_state_hud_ui::add_data_table_text(mm_ui_context& ctx, c_ui_vehicle_component_data_table& table,
                                              const mm_string& text)
{
    table.add_heading(ctx, text);
}

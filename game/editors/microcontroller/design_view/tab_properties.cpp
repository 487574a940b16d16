/*
 * Builds the form for a design's texts and footprint and fills it from given values. The
 * file-local helpers create the rows and write into them, passing over a widget or inner part that
 * is null. reset is show_values with the defaults, so both take the same path into the widgets.
 * The footprint is read back through microprocessor_design_slider_cells, which turns a slider's
 * float into whole cells.
 */
#include "game/editors/microcontroller/design_view/tab_properties.h"

#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "game/editors/microcontroller/design_view/logic_node_list_entry.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cmath>

namespace
{

constexpr uint32_t text_name = 826;
constexpr uint32_t text_description = 670;
constexpr uint32_t text_default_name = 802;
constexpr uint32_t text_default_description = 829;
constexpr uint32_t text_width = 830;
constexpr uint32_t text_length = 831;
constexpr float new_design_side = 2.0f;

using page_type = c_ui_vehicle_editor_microprocessor_design_view::tab_properties;

c_ui_element_named_editbox* make_text_row(mm_ui_context& ctx, page_type& page, float y, uint32_t caption,
                                          const mm_string& text)
{
    auto* row = page.add_child(
        ctx, new c_ui_element_named_editbox(0.0f, y, page.width, page_type::row_height, localisation_get_text(caption),
                                            text));
    // Typing is limited to the characters a design's text may hold. The filter sits on the inner
    // content object, so both levels above it are tested first.
    if (row->editbox != nullptr && row->editbox->content != nullptr)
        row->editbox->content->allowed_chars = mm_string(microprocessor_design_text_characters);
    return row;
}

c_ui_element_named_slider* make_side_slider(mm_ui_context& ctx, page_type& page, float x, uint32_t caption)
{
    // Both sliders share the third row, at y -0.33 under the two text rows, and each takes half
    // the page's width; x alone tells them apart.
    return page.add_child(ctx, new c_ui_element_named_slider(x, -2.0f * page_type::row_pitch, page.width * 0.5f,
                                                             page_type::row_height, 0, localisation_get_text(caption),
                                                             page_type::min_side, page_type::max_side, 1.0f,
                                                             mm_string("%0.f")));
}

void set_text(mm_ui_context& ctx, c_ui_element_named_editbox* row, const mm_string& text)
{
    // Three levels are tested because the text lives in the editbox's content, not in the row
    // itself.
    if (row != nullptr && row->editbox != nullptr && row->editbox->content != nullptr)
        row->editbox->content->set_text(ctx, text);
}

void set_side(mm_ui_context& ctx, c_ui_element_named_slider* row, float value)
{
    // The value is snapped to the slider's own steps before it is set, so a caller may pass a side
    // that falls between two of them.
    if (row != nullptr && row->slider != nullptr)
        row->slider->set_value(ctx, row->slider->snap_to_step(value));
}

} // namespace

page_type::tab_properties(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind)
{
    design_view_place_panel(*this, x_offset, y_offset, box_width, box_height, anchor_kind);
}

void page_type::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = {0.0f, -0.075f};
    set_shown(false, true);
    // The name starts empty and the description starts with its default text; the default name
    // comes in only through reset.
    name_box = make_text_row(ctx, *this, 0.0f, text_name, mm_string());
    description_box = make_text_row(ctx, *this, -row_pitch, text_description, localisation_get_text(text_default_description));
    width_slider = make_side_slider(ctx, *this, 0.0f, text_width);
    length_slider = make_side_slider(ctx, *this, width * 0.5f, text_length);
}

void page_type::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The array gives the two widget types one common base, so a single loop can fade them all.
    // Entries are still null before init, hence the test.
    c_ui_element_composite_ext* parts[] = {name_box, description_box, width_slider, length_slider};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
}

void page_type::reset(mm_ui_context& ctx)
{
    // A new design is 2 by 2 cells, inside the sliders' range of 1 to 6.
    show_values(ctx, localisation_get_text(text_default_name), localisation_get_text(text_default_description),
                new_design_side, new_design_side);
}

void page_type::show_values(mm_ui_context& ctx, const mm_string& name, const mm_string& description, float side_width,
                            float side_length)
{
    set_text(ctx, name_box, name);
    set_text(ctx, description_box, description);
    set_side(ctx, width_slider, side_width);
    set_side(ctx, length_slider, side_length);
}

uint32_t microprocessor_design_slider_cells(const c_ui_element_named_slider& slider)
{
    // Without an inner slider the answer is the smallest side, 1, so a caller never gets a
    // footprint of zero cells from here.
    if (slider.slider == nullptr)
        return uint32_t(page_type::min_side);
    const float value = slider.slider->get_value();
    // Adding a half before the floor rounds to the nearest cell: 2.9999 becomes 3, where a plain
    // cast would cut it to 2.
    return uint32_t(std::floor(value + 0.5f));
}

/*
 * Draws the block's footprint on a cell grid and warns about inputs and outputs that lie outside
 * it or on top of each other. init stacks the heading, hint, warning line and grid from top to
 * bottom. After that refresh has to be called with the current design, as the view does on each
 * update, to set the footprint's target size and work out the warnings again.
 */
#include "game/editors/microcontroller/design_view/designer.h"

#include "engine/ui/widgets/visuals/c_ui_element_grid.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/microcontroller/design_view/logic_node_button.h"
#include "game/editors/microcontroller/design_view/microprocessor_footprint.h"
#include "game/editors/microcontroller/design_view/warning_text.h"
#include "game/logic/microprocessor_definition.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cmath>

namespace
{

constexpr uint32_t text_schematic = 836;
constexpr uint32_t text_hint = 837;
constexpr uint32_t text_overlapping = 838;
constexpr uint32_t text_outside = 839;
constexpr float line = 0.075f;
constexpr float grid_side = 1.12f;

// Valid cells run from 0 to span - 1: for a span of 3, cells 0 to 2 are inside while -1 and 3 are
// outside. Widening both to 64 bits keeps the signed cell and unsigned span from being mixed in
// the comparison.
bool outside_span(int32_t cell, uint32_t span)
{
    return cell < 0 || int64_t(cell) >= int64_t(span);
}

} // namespace

using designer_type = c_ui_vehicle_editor_microprocessor_design_view::designer;

designer_type::designer(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

void designer_type::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    const float d = width;
    heading = add_child(ctx, new c_ui_element_heading(d, localisation_get_text(text_schematic), 0.0005f, 0.025f));
    // top is the distance used so far from the upper edge. Heading and hint add their own heights,
    // read after add_child.
    float top = heading->height + gap;
    hint_text = add_child(ctx, new c_ui_element_text(0.0f, -top, d, line, 0, localisation_get_text(text_hint), 0,
                                                     mm_color8{0x52, 0x51, 0x4f, 0xff}, 0.0005f, 0.8f, true));
    top += hint_text->height + gap;
    warning = add_child(ctx, new warning_text(0.0f, -top, d, line, 0));
    // The warning's line is reserved even while it is hidden, so the grid does not move when a
    // warning appears.
    top += line + gap;
    auto* holder = add_child(ctx, new c_ui_element_composite_ext(0.0f, -top, d, height - top, 0, mm_color8{}));
    grid = holder->add_child(ctx, new c_ui_element_grid(0.0f, 0.0f, grid_side, grid_side, 4, grid_cells, grid_cells,
                                                        mm_color8{0xff, 0xff, 0xff, 0x10}));
    axis_icon = grid->add_child(ctx, new c_ui_element_icon_rectangle(cell_size * 0.5f, cell_size * 0.5f, cell_size, 6,
                                                                     mm_string("axis_2d"),
                                                                     mm_color8{0xff, 0xff, 0xff, 0x10}));
    // Created with no size; refresh supplies the target width and height.
    footprint = grid->add_child(ctx, new microprocessor(0.0f, 0.0f, 0.0f, 0.0f, 6));
}

void designer_type::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The grid's holder is not kept in a field, so the grid and its two children are listed here
    // one by one.
    c_ui_element_composite_ext* parts[] = {heading, hint_text, warning, grid, axis_icon, footprint};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
}

void designer_type::refresh(mm_ui_context& ctx, const microprocessor_definition* design)
{
    if (footprint == nullptr)
        return;
    // One cell_size for each cell, so a design 3 wide and 2 long aims at 3 by 2 grid cells.
    // Without a design it is a single cell.
    footprint->target_width = design != nullptr ? float(design->width) * cell_size : cell_size;
    footprint->target_height = design != nullptr ? float(design->length) * cell_size : cell_size;
    footprint->x = cell_size;
    footprint->y = cell_size;

    bool outside = false;
    bool overlap = false;
    for (logic_node_button* button : footprint->node_buttons)
    {
        if (button->node == nullptr)
            continue;
        // Each warning is worked out afresh, so it goes away once the node or the size is
        // corrected.
        button->has_warning = false;
        const mm_vec3_s32& at = button->node->node.position;
        if (design != nullptr && (outside_span(at.x, design->width) || outside_span(at.z, design->length)))
        {
            button->has_warning = true;
            outside = true;
        }
        // A button already found outside is not tested for overlap as well.
        if (button->has_warning || design == nullptr)
            continue;
        // Compares x and z only, so nodes that differ just in y overlap. Two nodes both at x 1, z
        // 0 are each flagged, because each button makes its own search.
        for (const microprocessor_io_node* other : design->nodes)
            if (other != button->node && other->node.position.x == at.x && other->node.position.z == at.z)
            {
                button->has_warning = true;
                overlap = true;
                break;
            }
    }
    if (warning == nullptr)
        return;
    warning->set_shown(overlap || outside, false);
    mm_string sentence;
    if (overlap)
        sentence = localisation_get_text(text_overlapping);
    // When both faults occur this sentence replaces the overlap one, as there is a single line for
    // them.
    if (outside)
        sentence = localisation_get_text(text_outside);
    warning->set_text(ctx, sentence);
}

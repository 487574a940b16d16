/*
 * Lays out the chooser's cells in a grid with headings between groups, filtered by the search
 * text. The width fixes the column count and cell size once; buttons are then appended, and a
 * refresh sorts them, hides those that do not match, gives the rest their targets and rebuilds the
 * headings. Appending, headings and refresh share one running cursor of column, row and total
 * heading height, so a refresh resets it before placing anything. Offsets grow downwards as
 * negative y.
 */
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"

#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/logic/microprocessor_definition.h"
#include "game/logic/nodes/e_microprocessor_node_category.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/library/component_category.h"

#include <cmath>
#include <cstring>

using container_t = c_ui_component_chooser::chooser_panel::component_button_container;
using button_t = container_t::component_button;

namespace
{

constexpr uint32_t text_results_for = 789;
constexpr float base_cell = 0.14f;
constexpr float min_gap = 0.01f;
constexpr float heading_height = 0.075f;
constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t text_anchor_bottom_left = 6;

// The first UTF-8 code point of the text, as its bytes.
mm_string first_character(const mm_string& text)
{
    mm_string out;
    const char* c = text.c_str();
    if (*c == '\0')
        return out;
    out.push_back(*c);
    // Continuation bytes have the form 10xxxxxx, so C3 89 is taken whole. The terminating zero
    // fails the test and ends the loop.
    for (++c; (uint8_t(*c) & 0xC0u) == 0x80u; ++c)
        out.push_back(*c);
    return out;
}

mm_string group_heading(const component_chooser_entry& e)
{
    switch (e.kind)
    {
    case component_chooser_entry_component:
        return component_category_name(uint32_t(e.group_number()));
    case component_chooser_entry_node_type:
        return microprocessor_node_category_name(uint32_t(e.group_number()));
    default:
        return mm_string(e.group_number() == 0 ? "Microcontrollers" : "Workshop Microcontrollers");
    }
}

e_sort_compare_result compare_names(const mm_string& a, const mm_string& b)
{
    // Compares bytes, so upper case would sort before lower case ("Zebra" before "apple"); the
    // callers pass the lowered sort_name.
    const int order = std::strcmp(a.c_str(), b.c_str());
    return order < 0 ? sort_compare_before : order > 0 ? sort_compare_after : sort_compare_equal;
}

} // namespace

container_t::component_button_container(float box_width, chooser_panel* owner)
    : c_ui_element_composite_ext(0.0f, 0.0f, box_width, 0.0f, anchor_top_left, mm_color8{}), panel(owner)
{
}

container_t::~component_button_container() = default;

void container_t::init(mm_ui_context&)
{
    cell = base_cell;
    // At least one column, even when the box is narrower than a cell.
    columns = std::max(1u, uint32_t(std::floor(width / base_cell)));
    // Spreads the leftover width between the columns; a single column has no gap to divide by and
    // takes the minimum.
    gap = columns > 1 ? (width - float(columns) * base_cell) / float(columns - 1) : min_gap;
    if (gap < min_gap)
    {
        gap = min_gap;
        // Shrinks the cells to make room for the minimum gap. A width of 1.0 gives 7 columns and a
        // gap of about 0.003, so the gap becomes 0.01 and the cell (1.0 - 0.06) / 7, about 0.134.
        cell = (width - float(columns - 1) * min_gap) / float(columns);
    }
}

void container_t::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    alpha = value;
    for (component_button* button : buttons)
        button->set_alpha(ctx, value);
    for (c_ui_element_text* heading : headings)
        heading->set_alpha(ctx, value);
}

void container_t::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg)
{
    // Records which cell was clicked before the base class handles the click; a sender that is not
    // one of the buttons leaves the earlier value in place.
    for (component_button* button : buttons)
        if (button == sender)
            clicked_button = button;
    c_ui_element_composite_ext::on_child_click(ctx, sender, arg);
}

button_t* container_t::append_button(mm_ui_context& ctx, entry* e)
{
    // Leaves headings out of the position; a refresh works out the place that allows for them.
    const float row_offset = float(row) * step();
    auto* button = add_child(ctx, new component_button(float(column) * step(), -row_offset, cell, e));
    // The target starts at the button's own position, so a new button does not glide until a
    // refresh moves it.
    button->target_x = button->x;
    button->target_y = button->y;
    buttons.push_back(button);
    height = cell + row_offset;
    if (++column >= columns)
    {
        column = 0;
        ++row;
    }
    return button;
}

void container_t::clear_headings(mm_ui_context& ctx)
{
    for (c_ui_element_text* heading : headings)
        remove_child(ctx, heading);
    // The list holds pointers to the children just removed, so it is emptied with them.
    headings.clear();
}

void container_t::add_heading(mm_ui_context& ctx, const mm_string& text)
{
    // A heading needs a row to itself, so a partly filled row is closed first. At column 0 the row
    // has already moved on.
    if (column > 0)
    {
        column = 0;
        ++row;
    }
    auto* heading = add_child(ctx, new c_ui_element_text(0.0f, -(float(row) * step() + heading_offset), width,
                                                         heading_height, anchor_top_left, text.to_upper(),
                                                         text_anchor_bottom_left, math_color8_from_u32(0xFF5678C0u),
                                                         0.00035f, 0.7f, true));
    // Headings are rebuilt on each refresh, so a new one takes the container's current alpha to
    // match the buttons around it.
    heading->set_alpha(ctx, alpha);
    headings.push_back(heading);
    // Pushes down everything placed later, on top of the row count.
    heading_offset += heading->height;
}

// Needs sort set after the grouping, the names or the set of buttons change, as headings rely on
// the order. With jump the buttons move at once; without it they glide there in their own updates.
void container_t::refresh(mm_ui_context& ctx, bool jump, bool sort)
{
    if (sort)
    {
        // Lowered names are cached on the buttons so that the comparisons need not rebuild them.
        for (component_button* button : buttons)
            button->sort_name = button->shown_entry->get_display_name().to_lower();
        buttons.sort(grouping == e_grouping::alphabetical ? compare_by_name : compare_by_group);
    }
    column = 0;
    row = 0;
    heading_offset = 0.0f;
    clear_headings(ctx);
    if (!search_text.empty())
    {
        mm_string text = localisation_get_text(text_results_for);
        text.append(mm_string(" \""));
        text.append(search_text);
        text.push_back('"');
        add_heading(ctx, text);
    }

    const entry* previous = nullptr;
    mm_string previous_letter;
    bool placed = false;
    for (component_button* button : buttons)
    {
        const entry& e = *button->shown_entry;
        // A hidden button takes no cell and does not become the previous entry, so a group with
        // nothing shown gets no heading.
        const bool shown = e.is_available() && e.matches_search(search_text);
        button->matched = shown ? 1 : 0;
        button->visible = shown ? 1 : 0;
        if (!shown)
            continue;
        if (grouping == e_grouping::category)
        {
            // Compares only with the last shown entry, which works because compare_by_group puts a
            // group's entries side by side.
            if (previous == nullptr || previous->kind != e.kind || previous->group_number() != e.group_number())
                add_heading(ctx, group_heading(e));
        }
        else if (grouping == e_grouping::alphabetical)
        {
            const mm_string letter = first_character(e.get_display_name());
            // The placed flag gives the first shown button a heading even if its letter equals the
            // empty starting value.
            if (!placed || letter.not_equals(previous_letter))
            {
                add_heading(ctx, letter);
                previous_letter = letter;
            }
        }
        previous = &e;
        placed = true;
        button->target_x = float(column) * step();
        button->target_y = -(float(row) * step() + heading_offset);
        if (jump)
        {
            button->x = button->target_x;
            button->y = button->target_y;
        }
        // Must follow the change to matched, which set_alpha reads to decide whether the button
        // shows.
        button->set_alpha(ctx, alpha);
        if (++column >= columns)
        {
            column = 0;
            ++row;
        }
    }
    // A full last row has already moved the row on; it takes no more room.
    const uint32_t rows_above = column == 0 && row > 0 ? row - 1 : row;
    // With 7 columns, 14 buttons end at column 0 of row 2 and count one row above the last; 15
    // count two. With nothing shown, one cell's height remains.
    height = float(rows_above) * step() + heading_offset + cell;
    panel->hand_on_content_height(ctx);
}

// Redraws pictures and tooltips in place, without sorting or moving the buttons. The changed flag
// is only read here, not cleared.
void container_t::refresh_changed_microcontrollers(mm_ui_context& ctx)
{
    for (component_button* button : buttons)
    {
        const entry* e = button->shown_entry;
        if (e->kind == component_chooser_entry_microcontroller && e->design != nullptr && e->design->changed)
            button->rebuild_content(ctx);
    }
}

// Orders by kind, then group number, then name, so each later key only decides ties in the ones
// before it.
e_sort_compare_result container_t::compare_by_group(const component_button* a, const component_button* b)
{
    const entry& first = *a->shown_entry;
    const entry& second = *b->shown_entry;
    if (first.kind != second.kind)
        return first.kind < second.kind ? sort_compare_before : sort_compare_after;
    if (first.group_number() != second.group_number())
        return first.group_number() < second.group_number() ? sort_compare_before : sort_compare_after;
    return compare_names(a->sort_name, b->sort_name);
}

e_sort_compare_result container_t::compare_by_name(const component_button* a, const component_button* b)
{
    return compare_names(a->sort_name, b->sort_name);
}

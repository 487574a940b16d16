/*
 * Edits the items of a dropdown node through one row of widgets per item. The rows are built in
 * item order, and the work rests on row k standing for item k. Adding creates the item and its row
 * together; removing takes the item out at once but only marks the row. commit_value then drops
 * the marked rows, settles which item is selected, copies the texts into the items and refreshes
 * the current selection. lay_out runs after each change in the set of rows.
 */
#include "game/logic/nodes/property/c_microprocessor_component_property_selector_ui.h"

#include "engine/ui/mm_ui_services.h"
#include "engine/ui/widgets/buttons/c_ui_element_button_base.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <algorithm>
#include <cstring>

namespace
{

// The text id of "none set".
constexpr uint32_t text_none_set = 418;
constexpr float gap = 0.0125f;
constexpr float text_scale = 0.0005f;

// Tests the characters only, not the form: "1-2." passes, and so does a text without characters.
// "1e5" fails because of the "e".
bool is_number_text(const mm_string& text)
{
    for (const char* c = text.c_str(); *c != 0; ++c)
        if (std::strchr("1234567890+-.", *c) == nullptr)
            return false;
    return true;
}

c_ui_element_text* new_text(float x, float w, const mm_string& text, mm_color8 colour)
{
    return new c_ui_element_text(x, 0.0f, w, 0.05f, 0, text, 3, colour, text_scale, 0.8f, true);
}

void on_add(mm_ui_context& ctx, void* editor)
{
    static_cast<c_microprocessor_component_property_selector::selector_ui*>(editor)->add_item(ctx);
}

// The user data has to be the list_item pointer set in its init, as the cast cannot check it. The
// clicked button is part of this row, and remove_row keeps the row alive while the callback runs.
void on_remove(mm_ui_context&, void* row)
{
    auto* item = static_cast<c_microprocessor_component_property_selector::selector_ui::list_item*>(row);
    item->owner->remove_row(*item);
}

} // namespace

using selector_ui = c_microprocessor_component_property_selector::selector_ui;

// Copies the texts and keeps no reference to the item, because the edit boxes are created only in
// init.
selector_ui::list_item::list_item(selector_ui* editor, float box_width, const microprocessor_property_selector_item& item)
    : c_ui_element_composite_ext(0.0f, 0.0f, box_width, row_height, 0, mm_color8{}), owner(editor),
      initial_label(item.label), initial_value(item.value.text_string())
{
}

void selector_ui::list_item::init(mm_ui_context& ctx)
{
    // The 0.225 is the check box (0.075), three gaps (0.0375) and 0.1125 left for the button. A
    // width of 1.025 gives two boxes of 0.4 at 0.0875 and 0.5, and the button at 0.9125. Widths
    // below 0.225 give boxes of width 0, not negative ones.
    const float half = std::max(0.0f, (width - 0.225f) * 0.5f);
    check = add_child(ctx, new c_ui_element_checkbox(0.0f, 0.0f, check_width, 0, false));
    float x = check_width + gap;
    label_box = add_child(ctx, new c_ui_element_editbox(x, 0.0f, half, row_height, 0, initial_label, 0));
    x += half + gap;
    value_box = add_child(ctx, new c_ui_element_editbox(x, 0.0f, half, row_height, 0, initial_value, 0));
    // Narrower than is_number_text, which takes "+" as well.
    value_box->content->allowed_chars = mm_string("0123456789.-");
    x += half + gap;
    remove_button = add_child(ctx, new c_ui_element_text_icon_button(x, 0.0f, std::max(0.0f, width - x), row_height, 0,
                                                                     mm_string("Remove"), mm_string("action_cross"), 0));
    remove_button->button->click_callback = on_remove;
    remove_button->button->user_data = this;
}

selector_ui::selector_ui(c_microprocessor_component_property_selector* bound) : node(bound) {}

void selector_ui::init(mm_ui_context& ctx)
{
    const mm_color8 white{255, 255, 255, 255};
    current_caption = add_child(ctx, new_text(0.0f, width * 0.5f, mm_string("Current Value"), white));
    current_text = add_child(ctx, new_text(width * 0.5f, width * 0.5f, mm_string(),
                                           math_color8_from_u32(current_text_colour)));
    // The same split as in list_item::init, so the headings stand above their boxes and "Add"
    // above the "Remove" buttons. Change both together.
    const float half = std::max(0.0f, (width - 0.225f) * 0.5f);
    label_heading = add_child(ctx, new_text(check_width + gap, half, mm_string("Label"), label_color));
    value_heading = add_child(ctx, new_text(check_width + 2 * gap + half, half, mm_string("Value"), label_color));
    const float add_x = check_width + 3 * gap + 2 * half;
    add_button = add_child(ctx, new c_ui_element_text_icon_button(add_x, 0.0f, std::max(0.0f, width - add_x), row_height,
                                                                  0, mm_string("Add"), mm_string("new"), 0));
    add_button->button->click_callback = on_add;
    add_button->button->user_data = this;
    separator = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, width, 0.0025f, 0,
                                                          math_color8_from_u32(0x32ffffff)));
    list = add_child(ctx, new c_ui_element_list_container(0.0f, 0.0f, width, 0, 0.025f));
    // Without a node the editor is still built, just with no rows.
    if (node != nullptr)
        for (const microprocessor_property_selector_item& item : node->items)
            add_row(ctx, item);
    lay_out(ctx);
}

void selector_ui::add_row(mm_ui_context& ctx, const microprocessor_property_selector_item& item)
{
    // Each row is held twice: by the list for display and in `rows` for its order.
    rows.push_back(list->add_element(ctx, new list_item(this, width, item)));
}

void selector_ui::add_item(mm_ui_context& ctx)
{
    if (node == nullptr)
        return;
    // The item is appended to the node first, and the new row at the end of `rows` then matches
    // it.
    add_row(ctx, *node->add_item());
    lay_out(ctx);
}

void selector_ui::remove_row(list_item& row)
{
    // A second click on a marked row must do nothing, as its old position now belongs to another
    // item or to none.
    if (node == nullptr || row.removed)
        return;
    // The row's item is at the row's place among the rows still standing.
    uint32_t position = 0;
    // With rows A, B, C, D and B already marked, D counts A and C and gets position 2, its index
    // among the items A, C, D.
    for (list_item* other : rows)
    {
        if (other == &row)
            break;
        if (!other->removed)
            ++position;
    }
    row.removed = true;
    node->remove_item(position);
}

void selector_ui::commit_value(mm_platform&, mm_ui_context& ctx, c_audio_manager*)
{
    // The list is null until init has run.
    if (node == nullptr || list == nullptr)
        return;
    // The index moves on only past a row that stays; after a removal the next row has moved into
    // place i.
    for (uint32_t i = 0; i < rows.size();)
    {
        list_item* row = rows.get(i);
        if (!row->removed)
        {
            ++i;
            continue;
        }
        // Taken out of `rows` first, so that `rows` holds no pointer to a row the list has let go.
        rows.remove_at(i);
        list->remove_item(ctx, row);
    }
    // Should the two counts differ, the surplus rows or items are left alone.
    const uint32_t count = std::min(rows.size(), node->items.size());
    // A box ticked since the last commit selects its row.
    for (uint32_t k = 0; k < count; ++k)
        if (rows.get(k)->check->checked && !rows.get(k)->shown_checked)
        {
            node->selected_index = k;
            break;
        }
    // Runs after the search above because it overwrites shown_checked, which that search compares
    // against. With item 0 selected and box 2 newly ticked, the index becomes 2 and box 0 is
    // cleared here. Unticking the selected box picks nothing new, so the box is ticked again.
    for (uint32_t k = 0; k < count; ++k)
    {
        list_item* row = rows.get(k);
        microprocessor_property_selector_item* item = node->items.at(k);
        row->shown_checked = k == node->selected_index;
        row->check->checked = row->shown_checked ? 1 : 0;
        item->label = row->label_box->get_text();
        const mm_string value_text = row->value_box->get_text();
        // Text with any other character, such as "abc", sets the item to 0.
        item->value = is_number_text(value_text) ? c_editable_float::construct_from_text(value_text)
                                                 : c_editable_float::construct_from_value(0.0f);
    }
    // Built after the items are written, so it shows the label and value just committed.
    const mm_string selection = node->selection_text(ui_services().get_text(text_none_set));
    if (current_text->text.not_equals(selection))
    {
        current_text->text = selection;
        current_text->refresh_text(ctx);
    }
    lay_out(ctx);
}

// Stacks the parts downwards with y falling from 0. With texts 0.05 high, a button of 0.075 and
// the separator of 0.0025, the headings stand at -0.075, the separator at -0.1625 and the list at
// -0.19.
void selector_ui::lay_out(mm_ui_context& ctx)
{
    float y = 0.0f;
    current_caption->y = y;
    current_text->y = y;
    y -= std::max(current_caption->height, current_text->height) + 0.025f;
    label_heading->y = y;
    value_heading->y = y;
    add_button->y = y;
    y -= std::max({label_heading->height, value_heading->height, add_button->height}) + 0.0125f;
    separator->y = y;
    y -= separator->height + 0.025f;
    list->y = y;
    // Laid out before its height is read, so that the editor's total height fits the current rows.
    list->layout(ctx);
    height = -y + list->height;
}

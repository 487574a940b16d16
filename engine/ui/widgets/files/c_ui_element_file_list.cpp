/*
 * Keeps a column of saved-file rows, newest first, under a header that can hold buttons. Rows
 * enter through add_entry; refresh then sorts them, drops those marked deleted and lets place_rows
 * set positions and height. Filtering leaves rows in `entries` and hides the failing ones with
 * alpha 0, so fades, placement and refresh consult passes_filter too. init has to run before a
 * header button is added, as it creates the header. Positions go down from the top, so the y of a
 * row is negative.
 */
#include "engine/ui/widgets/files/c_ui_element_file_list.h"

#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/files/c_ui_element_file_list_entry.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <string_view>

namespace
{

const mm_color8 light{230, 230, 230, 255};
const mm_color8 accent{192, 120, 86, 255};
const mm_color8 hovered_blue{64, 145, 180, 255};
const mm_color8 dark{42, 41, 39, 255};

} // namespace

c_ui_element_file_list::list_button::list_button(float x_offset, float y_offset, float box_width, float box_height,
                                                 const mm_string& icon_sprite, const mm_string& label_value,
                                                 uint32_t command)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, 0, mm_color8{}), icon_name(icon_sprite),
      label(label_value), release_command(command)
{
}

// A label decides the form: with one the button gets text, otherwise the icon. The pointer not
// chosen stays null, which is why set_alpha tests its parts.
void c_ui_element_file_list::list_button::init(mm_ui_context& ctx)
{
    button = add_child(ctx, new c_ui_element_rectangle_button(0.0f, 0.0f, width, height, 0, release_command, dark,
                                                              hovered_blue, accent, true));
    if (!label.empty())
        label_text = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, width, height, 0, label, 4, light, 0.0005f,
                                                          0.8f, false));
    else
        icon = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, height - 0.05f, 4, icon_name, light));
}

void c_ui_element_file_list::list_button::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    c_ui_element_composite_ext* parts[] = {button, icon, label_text};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
}

c_ui_element_file_list::c_ui_element_file_list(float x_offset, float y_offset, float box_width, uint32_t tag,
                                               uint32_t delete_command, uint32_t click_command, uint32_t new_command)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, 0.0f, 0, mm_color8{}), delete_event_id(delete_command),
      click_event_id(click_command), new_event_id(new_command), entry_tag(tag)
{
}

void c_ui_element_file_list::init(mm_ui_context& ctx)
{
    header = add_child(ctx, new c_ui_element_list_container(0.0f, header_spacing, width, 0, header_spacing));
    if (new_event_id != 0)
        add_list_button(ctx, mm_string("new"), mm_string(), new_event_id);
    // Without a "new" button no refresh has run yet, so the height is taken here.
    height = header_height();
}

float c_ui_element_file_list::header_height() const
{
    return header != nullptr ? header->height : 0.0f;
}

float c_ui_element_file_list::row_y(uint32_t index) const
{
    // With the default sizes each further row lies 0.19 lower, 0.165 of row and 0.025 of gap.
    // Under a header 0.2 high, index 2 gives -(0.38 + 0.2) = -0.58.
    return -((row_height + row_gap) * float(index) + header_height());
}

float c_ui_element_file_list::height_for(uint32_t rows) const
{
    // Zero is handled apart because rows - 1 would wrap round in unsigned arithmetic. Gaps lie
    // only between rows: three rows take 2 * 0.025 + 3 * 0.165 = 0.545 plus the header.
    if (rows == 0)
        return header_height();
    return float(rows - 1) * row_gap + float(rows) * row_height + header_height();
}

c_ui_element_file_list::list_button* c_ui_element_file_list::add_list_button(mm_ui_context& ctx,
                                                                             const mm_string& icon_sprite,
                                                                             const mm_string& label, uint32_t command)
{
    auto* made = header->add_element(ctx, new list_button(0.0f, 0.0f, header->width, row_height, icon_sprite, label,
                                                           command));
    // Rows hang below the header, so they are placed again in case its height changed.
    refresh(ctx);
    return made;
}

c_ui_element_file_list_entry* c_ui_element_file_list::add_entry(mm_ui_context& ctx, const mm_string& file_name,
                                                                uint64_t file_time, const mm_string& file_path,
                                                                const mm_string& icon_sprite, bool deletable,
                                                                int32_t key, mm_color8 button_color)
{
    // Taken before the push, so the count is the new row's index. Hidden rows count too; under a
    // filter this position holds only until refresh closes the rows up.
    const uint32_t n = entries.size();
    auto* row = new c_ui_element_file_list_entry(0.0f, row_y(n), width, row_height, entry_tag,
                                                 deletable ? delete_event_id : 0, click_event_id, key, button_color,
                                                 file_name, file_time, file_path, icon_sprite);
    add_child(ctx, row);
    entries.push_back(row);
    height = height_for(n + 1);
    return row;
}

c_ui_element_file_list_entry* c_ui_element_file_list::find_entry(const mm_string& file_path, int32_t key) const
{
    for (c_ui_element_file_list_entry* row : entries)
        if (row->key == key && row->path.equals(file_path))
            return row;
    return nullptr;
}

void c_ui_element_file_list::sort_by_time()
{
    entries.sort([](const c_ui_element_file_list_entry* a, const c_ui_element_file_list_entry* b) {
        if (a->time == b->time)
            return sort_compare_equal;
        return a->time > b->time ? sort_compare_before : sort_compare_after;
    });
}

void c_ui_element_file_list::refresh(mm_ui_context& ctx)
{
    sort_by_time();
    // The index advances only past a kept row, since an erase moves the next row to the same
    // index. With rows A, B, C and B deleted, index 1 is looked at for B and then for C.
    for (uint32_t k = 0; k < entries.size();)
    {
        c_ui_element_file_list_entry* row = entries.get(k);
        if (!row->deleted)
        {
            ++k;
            continue;
        }
        // Cleared before the row goes, so that clicked_entry does not keep pointing at a row the
        // list has dropped.
        if (clicked_entry == row)
            clicked_entry = nullptr;
        remove_child(ctx, row);
        entries.erase(k);
    }
    // A row added under a filter shows only when it passes it.
    if (!filter_text.empty())
        for (c_ui_element_file_list_entry* row : entries)
            row->set_alpha(ctx, passes_filter(*row) ? alpha : 0);
    place_rows();
}

bool c_ui_element_file_list::passes_filter(const c_ui_element_file_list_entry& row) const
{
    if (filter_text.empty())
        return true;
    // Only the name is reduced; filter_text is compared as it stands, so callers give it in
    // reduced form. "Castle_02" becomes "castle02", which contains "le0" but not "Castle".
    const mm_string reduced = row.name.to_lower().keep_chars("abcdefghijklmnopqrstuvwxyz0123456789 ");
    return std::string_view(reduced.c_str(), reduced.length)
               .find(std::string_view(filter_text.c_str(), filter_text.length)) != std::string_view::npos;
}

void c_ui_element_file_list::place_rows()
{
    uint32_t j = 0;
    for (c_ui_element_file_list_entry* row : entries)
    {
        row->x = 0.0f;
        // A hidden row keeps its old y and takes no slot: if the second of three rows fails, the
        // third gets index 1.
        if (!passes_filter(*row))
            continue;
        row->y = row_y(j);
        ++j;
    }
    height = height_for(j);
}

// Shown rows get the list's last alpha rather than 255, so filtering a faded-out list does not
// bring its rows back. Rows marked deleted stay until the next refresh.
void c_ui_element_file_list::filter(mm_ui_context& ctx, const mm_string& text)
{
    filter_text = text;
    for (c_ui_element_file_list_entry* row : entries)
        row->set_alpha(ctx, passes_filter(*row) ? alpha : 0);
    sort_by_time();
    // The visible rows close up as refresh places rows, and the list takes their height.
    place_rows();
}

void c_ui_element_file_list::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Kept for later filter and refresh calls, which are given no alpha of their own.
    alpha = value;
    // Rows the filter hides stay hidden through fades.
    for (c_ui_element_file_list_entry* row : entries)
        row->set_alpha(ctx, passes_filter(*row) ? value : 0);
    if (header != nullptr)
        header->set_alpha(ctx, value);
    visible = value != 0;
}

void c_ui_element_file_list::on_child_click(mm_ui_context&, c_ui_element_composite_ext* sender, uint32_t)
{
    // The sender is matched by address, so a click from the header leaves clicked_entry as it was.
    for (c_ui_element_file_list_entry* row : entries)
        if (row == sender)
            clicked_entry = row;
}

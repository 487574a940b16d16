/*
 * Gives the saved tab its commands and implements the list of published Workshop items. The list
 * and the records queue run side by side: add_published_rows creates or updates a row and stores
 * its Workshop record under the row's pointer, and record_of finds the record again from that
 * pointer. clear_rows therefore empties both together. The methods that change rows end in
 * arrange, which refreshes the list before the scroll container is laid out around it.
 */
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/files/c_ui_element_file_list_entry.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/file_views/file_view_tab_parts.h"

namespace
{

using view_t = c_ui_vehicle_editor_save_microprocessor_view;

constexpr uint32_t top_left = 0;
// The rows are keyed by where their file lives: these by the Workshop.
constexpr int32_t workshop_row_key = 3;
constexpr uint32_t workshop_row_colour = 0xff20160f;

} // namespace

// Adds no behaviour of its own. The base takes the commands in the order select, remove, add, and
// since they share one type a swap would compile unnoticed.
c_ui_vehicle_editor_save_microprocessor_view::tab::tab(float x_offset, float y_offset, float box_width,
                                                       float box_height, const mm_string& text, mm_file_system* files)
    : c_ui_vehicle_editor_load_vehicle_view::tab(x_offset, y_offset, box_width, box_height, text, files,
                                                 view_t::save_over_command, view_t::delete_command,
                                                 view_t::save_new_command)
{
}

// Leaves the commands and the shelf band at the defaults in the class: rows update an item, cannot
// be deleted, and sit under a "new" row.
c_ui_vehicle_editor_save_microprocessor_view::list_tab::list_tab(float x_offset, float y_offset, float box_width,
                                                                 float box_height, const mm_string& text,
                                                                 mm_file_system* files)
    : description(text), file_system(files)
{
    x = x_offset;
    y = y_offset;
    width = box_width;
    height = box_height;
    anchor = top_left;
}

c_ui_vehicle_editor_save_microprocessor_view::list_tab::list_tab(float x_offset, float y_offset, float box_width,
                                                                 float box_height, const mm_string& text,
                                                                 mm_file_system* files, uint32_t select,
                                                                 uint32_t remove, uint32_t add, float band)
    : description(text), file_system(files), select_command(select), delete_command(remove), new_command(add),
      shelf_band(band)
{
    x = x_offset;
    y = y_offset;
    width = box_width;
    height = box_height;
    anchor = top_left;
}

void c_ui_vehicle_editor_save_microprocessor_view::list_tab::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = {0.0f, -0.14f};
    set_shown(false, true);
    description_text = file_view_tab_add_description(ctx, *this, description);
    // Sets the three pointers, and the list below needs scroll for both its parent and its width.
    // shelf_band has to be settled before init, as it is read here.
    file_view_tab_add_body(ctx, *this, loading_icon, separator, scroll, shelf_band);
    list = scroll->add_item(ctx, new c_ui_element_file_list(0.0f, 0.0f, scroll->width - 0.04f, 0, delete_command,
                                                            select_command, new_command));
    list->refresh(ctx);
    scroll->layout(ctx);
}

void c_ui_vehicle_editor_save_microprocessor_view::list_tab::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (loading_icon == nullptr)
        return;
    // Done before the comparison below, so a change of loading reaches the spinner even when the
    // alpha stays the same.
    loading_icon->set_alpha(ctx, loading ? value : 0);
    if (value == applied_alpha)
        return;
    applied_alpha = value;
    description_text->set_alpha(ctx, value);
    separator->set_alpha(ctx, value);
    scroll->set_alpha(ctx, value);
}

void c_ui_vehicle_editor_save_microprocessor_view::list_tab::clear_rows(mm_ui_context& ctx)
{
    // Rows are just marked here; the list drops them itself when arrange refreshes it.
    for (c_ui_element_file_list_entry* row : list->entries)
        row->deleted = true;
    // The records hold raw row pointers, so they go before the rows do.
    records.clear();
    arrange(ctx);
}

const workshop_published_record*
c_ui_vehicle_editor_save_microprocessor_view::list_tab::record_of(const c_ui_element_file_list_entry* row) const
{
    // Matches by pointer, not by key or title. The result points into records, so use it before
    // rows are next added or cleared.
    for (const row_record& kept : records)
        if (kept.row == row && row != nullptr)
            return &kept.record;
    return nullptr;
}

void c_ui_vehicle_editor_save_microprocessor_view::list_tab::arrange(mm_ui_context& ctx)
{
    list->refresh(ctx);
    scroll->layout(ctx);
}

void c_ui_vehicle_editor_save_microprocessor_view::list_tab::add_published_rows(
    mm_ui_context& ctx, mm_queue<workshop_published_record>& queued)
{
    // While the list is still null the queue is left untouched, so nothing is lost before init.
    if (queued.empty() || list == nullptr)
        return;
    bool changed = false;
    for (const workshop_published_record& record : queued)
    {
        // Keyed by the published id, so two items with the same title get separate rows.
        const mm_string key = mm_string::construct_from_u64(record.published_file_id);
        c_ui_element_file_list_entry* row = list->find_entry(key, workshop_row_key);
        // The update time alone decides. For a row dated 1000, a record dated 1000 is skipped even
        // if its title differs, while one dated 1200 replaces title and date.
        if (row != nullptr && row->time == record.last_update_time)
            continue;
        if (row != nullptr)
            row->set_date(ctx, record.last_update_time);
        else
            row = list->add_entry(ctx, record.title, record.last_update_time, key, mm_string("steam"), false,
                                  workshop_row_key, math_color8_from_u32(workshop_row_colour));
        // A row that could not be added gets no record and does not count as a change; its queued
        // item is still dropped by the clear below.
        if (row == nullptr)
            continue;
        changed = true;
        // A new row was given this title already; for an existing row this is where the title
        // changes, both in the entry and in its visible text.
        row->name = record.title;
        if (row->name_text != nullptr)
        {
            row->name_text->text = record.title;
            row->name_text->refresh_text(ctx);
        }
        // Reuses the record of a known row, so there is one per row and record_of returns the
        // latest data.
        row_record* kept = nullptr;
        for (row_record& existing : records)
            if (existing.row == row)
                kept = &existing;
        if (kept == nullptr)
        {
            kept = records.emplace_back();
            kept->row = row;
        }
        kept->record = record;
    }
    // Emptied after the loop, which reads from it. The list is then arranged once for the whole
    // batch: 50 queued items with 3 new ones cost one arrange.
    queued.clear();
    if (changed)
        arrange(ctx);
}

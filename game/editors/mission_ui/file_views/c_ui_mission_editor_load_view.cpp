/*
 * Fills two file lists to load from, one with folders on disk and one with installed Workshop
 * items, and filters the list on show by typed text. refresh merges the disk folders at once and
 * sends the query; its pages arrive later in on_workshop_query_results, which only queues records
 * in pending_items. update then turns the queue into rows, since making rows needs the UI context
 * that the callback is not given.
 */
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_view.h"

#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "game/editors/mission_ui/file_views/mission_file_rows.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

using view_t = c_ui_mission_editor_load_view;
using frame_t = c_ui_vehicle_editor_load_vehicle_view;

constexpr uint32_t bottom_left = 6;

constexpr mission_file_row_style saved_rows{"load", true, view_t::user_data_root, 0xff27292a};
// These rows carry absolute paths, because an item's install folder lies wherever the record says,
// unlike the saved rows, whose paths are relative to the user folder.
constexpr mission_file_row_style workshop_rows{"steam", false, view_t::absolute_root, 0xff20160f};

} // namespace

c_ui_mission_editor_load_view::c_ui_mission_editor_load_view(mm_file_system* files, uint32_t select,
                                                             uint32_t remove, uint32_t back)
    : c_ui_mission_editor_file_view(files), select_code(select), delete_code(remove), back_code(back)
{
}

void c_ui_mission_editor_load_view::init(mm_ui_context& ctx)
{
    init_frame(ctx);
    filter_box = add_child(ctx, new c_ui_element_editbox(1.0f, 0.0375f, width / 2.0f, 0.075f, bottom_left,
                                                         mm_string(), 0));
    // No shelf in these tabs: the list starts right under the heading.
    saved_tab = add_child(ctx, new tab(0.0f, -frame_t::tab_row_height, width, frame_t::tab_height,
                                       localisation_get_text(610), file_system, select_code, delete_code, 0, 0.0f));
    workshop_tab = add_child(ctx, new tab(0.0f, -frame_t::tab_row_height, width, frame_t::tab_height,
                                          localisation_get_text(611), file_system, select_code, delete_code, 0, 0.0f));
    finish_frame(ctx, back_code);
}

void c_ui_mission_editor_load_view::release(mm_ui_context& ctx)
{
    c_ui_mission_editor_file_view::release(ctx);
    // Cleared after the base has ended the query, so no further page can refill the queue.
    pending_items.clear();
    filter_box = nullptr;
}

void c_ui_mission_editor_load_view::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    tab* shown_tab = current_tab == tab_workshop_index ? workshop_tab : saved_tab;
    if (filter_box != nullptr && shown_tab != nullptr)
    {
        const mm_string text = reduce_filter_text(filter_box->get_text());
        // Comparing with the last applied text matters beyond saving work: without it the scroll
        // target would be reset to the top on every update.
        if (text.not_equals(filter_text))
        {
            filter_text = text;
            shown_tab->list->filter(ctx, filter_text);
            shown_tab->scroll->layout(ctx);
            shown_tab->scroll->target_scroll = 0.0f;
        }
    }
    add_workshop_rows(ctx);
}

void c_ui_mission_editor_load_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    c_ui_mission_editor_file_view::apply_alpha(ctx, value);
    if (filter_box != nullptr)
        filter_box->set_alpha(ctx, value);
}

void c_ui_mission_editor_load_view::refresh(mm_ui_context& ctx)
{
    if (file_system == nullptr || saved_tab == nullptr)
        return;
    // Both folders go into the same list. Rows are matched by full path, so a name present in both
    // folders gets two rows, one under each prefix.
    mission_file_rows_merge_user_folder(ctx, *file_system, *saved_tab->list, "data/missions_tmp", saved_rows);
    send_workshop_query(1, &on_workshop_query_results);
    mission_file_rows_merge_user_folder(ctx, *file_system, *saved_tab->list, "data/missions", saved_rows);
    // One arrange after both merges is enough, and it runs even when nothing changed.
    saved_tab->arrange(ctx);
}

void c_ui_mission_editor_load_view::on_workshop_query_results(const mm_queue<workshop_item_details>& results,
                                                              void* view)
{
    if (view == nullptr)
        return;
    // The pointer was stored as the base view, so it is cast to that type first and only then down
    // to this one.
    auto& self = *static_cast<view_t*>(static_cast<c_ui_mission_editor_file_view*>(view));
    workshop_install_records_append(results, self.pending_items);
    self.workshop_page_taken();
}

void c_ui_mission_editor_load_view::add_workshop_rows(mm_ui_context& ctx)
{
    if (pending_items.empty() || workshop_tab == nullptr)
        return;
    bool changed = false;
    for (const workshop_install_record& record : pending_items)
    {
        // An unknown folder would make "/playlist" of the file system's root.
        if (record.entry.path.empty())
            continue;
        mm_string path;
        path.assign_wstring(record.entry.path);
        path = path.concat_c_string("/playlist");
        // The |= evaluates the call for every record; a short-circuiting || would stop adding rows
        // after the first change. A folder "/items/12" gives the path "/items/12/playlist", and an
        // item that comes again only has its date compared.
        changed |= mission_file_rows_put(ctx, *workshop_tab->list, record.title, record.entry.time, path,
                                         workshop_rows);
    }
    // Records skipped for an empty folder are dropped here too, so they can only come back with a
    // new query.
    pending_items.clear();
    if (changed)
        workshop_tab->arrange(ctx);
}

mm_string c_ui_mission_editor_load_view::reduce_filter_text(const mm_string& text)
{
    // Lower-casing must come first, as the kept set has no capitals: "Fort_07 B" becomes "fort07
    // b", but in the other order it would lose its F and B.
    return text.to_lower().keep_chars(filter_characters);
}

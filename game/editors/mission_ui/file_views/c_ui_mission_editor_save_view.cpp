/*
 * Offers places to save to: existing folders under "data/missions" in one tab and the player's
 * published Workshop items in the other. refresh merges the folders and sends the query, whose
 * pages the callback queues in pending_items; update hands that queue to the Workshop tab, as the
 * callback has no UI context to build rows with. Each tab gets its own codes for overwriting and
 * for making something new, while delete_code is shared.
 */
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_save_view.h"

#include "game/editors/mission_ui/file_views/mission_file_rows.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

using view_t = c_ui_mission_editor_save_view;
using frame_t = c_ui_vehicle_editor_load_vehicle_view;

constexpr mission_file_row_style saved_rows{"save", true, view_t::user_data_root, 0xff27292a};

} // namespace

c_ui_mission_editor_save_view::c_ui_mission_editor_save_view(mm_file_system* files)
    : c_ui_mission_editor_file_view(files)
{
}

void c_ui_mission_editor_save_view::init(mm_ui_context& ctx)
{
    init_frame(ctx);
    // Unlike the load view's tabs, these pass a code for a new target and a shelf band, so the
    // list does not start right under the heading.
    saved_tab = add_child(ctx, new tab(0.0f, -frame_t::tab_row_height, width, frame_t::tab_height,
                                       localisation_get_text(610), file_system, save_over_code, delete_code,
                                       save_new_code, file_view_tab_shelf_band));
    workshop_tab = add_child(ctx, new tab(0.0f, -frame_t::tab_row_height, width, frame_t::tab_height,
                                          localisation_get_text(1484), file_system, update_item_code, delete_code,
                                          upload_new_code, file_view_tab_shelf_band));
    // Comes last because it shows the Saved tab and hides the other, which needs both to exist.
    finish_frame(ctx, back_code);
}

void c_ui_mission_editor_save_view::release(mm_ui_context& ctx)
{
    c_ui_mission_editor_file_view::release(ctx);
    // The base release has already ended the query, so the queue stays empty from here.
    pending_items.clear();
}

void c_ui_mission_editor_save_view::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    add_workshop_rows(ctx);
}

void c_ui_mission_editor_save_view::refresh(mm_ui_context& ctx)
{
    if (file_system == nullptr || saved_tab == nullptr)
        return;
    // Only this folder is listed; the temporary folders that the load view also shows are not
    // offered as save targets.
    mission_file_rows_merge_user_folder(ctx, *file_system, *saved_tab->list, "data/missions", saved_rows);
    send_workshop_query(0, &on_workshop_query_results);
    saved_tab->arrange(ctx);
}

void c_ui_mission_editor_save_view::on_workshop_query_results(const mm_queue<workshop_item_details>& results,
                                                              void* view)
{
    if (view == nullptr)
        return;
    // Goes through the base type because send_workshop_query stored a base pointer as the user
    // data.
    auto& self = *static_cast<view_t*>(static_cast<c_ui_mission_editor_file_view*>(view));
    workshop_published_records_append(results, self.pending_items);
    self.workshop_page_taken();
}

void c_ui_mission_editor_save_view::add_workshop_rows(mm_ui_context& ctx)
{
    if (workshop_tab != nullptr)
        workshop_tab->add_published_rows(ctx, pending_items);
}

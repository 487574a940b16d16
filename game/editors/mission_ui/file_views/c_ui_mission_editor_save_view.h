#pragma once

#include "engine/templates/mm_queue.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_file_view.h"
#include "game/editors/vehicle/ui/file_views/workshop_published_record.h"

#include <cstdint>

// The panel in which the author picks where the addon goes: a saved addon folder to write
// over or a new one, or one of their published Workshop items to update or a new upload.
// Rows post codes only; the editor reads the tab's clicked row and, for a Workshop row, its
// published record.
class c_ui_mission_editor_save_view : public c_ui_mission_editor_file_view
{
public:
    static constexpr uint32_t back_code = 2;
    static constexpr uint32_t save_new_code = 6;
    static constexpr uint32_t upload_new_code = 8;
    static constexpr uint32_t save_over_code = 10;
    static constexpr uint32_t update_item_code = 12;
    static constexpr uint32_t delete_code = 17;

    // Published items of the query not yet shown.
    mm_queue<workshop_published_record> pending_items;

    explicit c_ui_mission_editor_save_view(mm_file_system* files);

    // The tab row, both tabs and Back; hidden at once on the Saved tab.
    void init(mm_ui_context& ctx) override;
    // The children, then the published items that came in.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The query first, then the queued items and the children.
    void release(mm_ui_context& ctx) override;
    // Lists "data/missions" into the Saved tab again and sends the published-items query
    // anew; rows are only added or re-dated, never removed.
    void refresh(mm_ui_context& ctx);

    // The query's answer, one page at a time, with the view as user data.
    static void on_workshop_query_results(const mm_queue<workshop_item_details>& results, void* view);
    // Shows the queued published items in the Workshop tab, one row per item.
    void add_workshop_rows(mm_ui_context& ctx);
};

#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_file_view.h"
#include "game/editors/vehicle/ui/file_views/workshop_install_record.h"

#include <cstdint>

class c_ui_element_editbox;

// The panel in which the author picks an addon to open: the addon folders and the editor's
// temporary folders on disk, or the installed Workshop items they subscribed to, with a name
// filter over the tab shown. It opens nothing itself: rows post the select and delete codes,
// and the editor reads `current_tab` and that tab's clicked row (path and root kind).
class c_ui_mission_editor_load_view : public c_ui_mission_editor_file_view
{
public:
    // What the filter keeps of the typed text and of row names.
    static constexpr const char* filter_characters = "abcdefghijklmnopqrstuvwxyz0123456789 ";

    uint32_t select_code = 0;
    uint32_t delete_code = 0;
    uint32_t back_code = 0;
    // Installed items of the query not yet shown.
    mm_queue<workshop_install_record> pending_items;
    // Child, made by init.
    c_ui_element_editbox* filter_box = nullptr;
    // The filter last applied.
    mm_string filter_text;

    c_ui_mission_editor_load_view(mm_file_system* files, uint32_t select, uint32_t remove, uint32_t back);

    // The tab row, the filter box, both tabs and Back; hidden at once on the Saved tab.
    void init(mm_ui_context& ctx) override;
    // The children, a changed filter for the tab shown, then the Workshop items that came in.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The frame and the filter box.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
    // The query first, then the queued items and the children.
    void release(mm_ui_context& ctx) override;
    // Lists both folders into the Saved tab again and sends the subscribed-items query anew;
    // rows are only added or re-dated, never removed.
    void refresh(mm_ui_context& ctx);

    // The query's answer, one page at a time, with the view as user data.
    static void on_workshop_query_results(const mm_queue<workshop_item_details>& results, void* view);
    // Shows the queued items in the Workshop tab, by install folder.
    void add_workshop_rows(mm_ui_context& ctx);
    // The typed text as the filter applies it: lower-cased, only `filter_characters` kept.
    static mm_string reduce_filter_text(const mm_string& text);
};

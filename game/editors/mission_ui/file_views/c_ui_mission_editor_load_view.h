#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/net/workshop/c_steam_ugc_query_handler.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"
#include "game/editors/vehicle/ui/file_views/workshop_install_record.h"

#include <cstdint>

class c_ui_element_editbox;
class c_ui_element_point_button;
class c_ui_element_tab_button_group;
class mm_file_system;

// The panel in which the author picks an addon to open: the addon folders and the editor's
// temporary folders on disk, or the installed Workshop items they subscribed to, with a name
// filter over the tab shown. It opens nothing itself: rows post the select and delete codes,
// and the editor reads `current_tab` and that tab's clicked row (path and root kind).
class c_ui_mission_editor_load_view : public c_ui_element_view_container
{
public:
    // A heading, the spinner, a rule and a scrolling file list right under the heading.
    using tab = c_ui_vehicle_editor_save_microprocessor_view::list_tab;

    static constexpr int32_t tab_saved_index = 0;
    static constexpr int32_t tab_workshop_index = 1;
    // Row keys: how the editor resolves a row's path.
    static constexpr int32_t user_data_root = 4;
    static constexpr int32_t absolute_root = 3;
    // What the filter keeps of the typed text and of row names.
    static constexpr const char* filter_characters = "abcdefghijklmnopqrstuvwxyz0123456789 ";

    // Children, made by init.
    c_ui_element_tab_button_group* tabs = nullptr;
    tab* saved_tab = nullptr;
    tab* workshop_tab = nullptr;
    c_ui_element_point_button* back_button = nullptr;
    // Every listing goes through it; not owned.
    mm_file_system* file_system = nullptr;
    uint32_t select_code = 0;
    uint32_t delete_code = 0;
    uint32_t back_code = 0;
    int32_t current_tab = tab_saved_index;
    // Installed items of the query not yet shown.
    mm_queue<workshop_install_record> pending_items;
    c_ui_element_editbox* filter_box = nullptr;
    // The filter last applied.
    mm_string filter_text;
    c_steam_ugc_query_handler workshop_query;

    c_ui_mission_editor_load_view(mm_file_system* files, uint32_t select, uint32_t remove, uint32_t back);

    // The tab row, the filter box, both tabs and Back; hidden at once on the Saved tab.
    void init(mm_ui_context& ctx) override;
    // The children, a changed filter for the tab shown, then the Workshop items that came in.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Every key stops here, so none reaches the editor behind the panel.
    bool on_key(mm_platform& platform, mm_ui_context& ctx, mm_ui_command_queue& commands, e_key_code key,
                uint32_t modifiers) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Drops the query and its pending answer first, then the queued items and the children.
    void release(mm_ui_context& ctx) override;
    // Lists both folders into the Saved tab again and sends the subscribed-items query anew;
    // rows are only added or re-dated, never removed.
    void refresh(mm_ui_context& ctx);

    static void on_saved_tab(mm_ui_context& ctx, void* view);
    static void on_workshop_tab(mm_ui_context& ctx, void* view);
    // The query's answer, one page at a time, with the view as user data.
    static void on_workshop_query_results(const mm_queue<workshop_item_details>& results, void* view);
    // Shows the queued items in the Workshop tab, by install folder.
    void add_workshop_rows(mm_ui_context& ctx);
    // The typed text as the filter applies it: lower-cased, only `filter_characters` kept.
    static mm_string reduce_filter_text(const mm_string& text);
    void show_tab(int32_t index);
};

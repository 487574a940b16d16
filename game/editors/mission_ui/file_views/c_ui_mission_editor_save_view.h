#pragma once

#include "engine/net/workshop/c_steam_ugc_query_handler.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"
#include "game/editors/vehicle/ui/file_views/workshop_published_record.h"

#include <cstdint>

class c_ui_element_point_button;
class c_ui_element_tab_button_group;
class mm_file_system;

// The panel in which the author picks where the addon goes: a saved addon folder to write
// over or a new one, or one of their published Workshop items to update or a new upload.
// Rows post codes only; the editor reads the tab's clicked row and, for a Workshop row, its
// published record.
class c_ui_mission_editor_save_view : public c_ui_element_view_container
{
public:
    // A heading, the spinner, a rule and a scrolling file list under a "new" row.
    using tab = c_ui_vehicle_editor_save_microprocessor_view::list_tab;

    static constexpr int32_t tab_saved_index = 0;
    static constexpr int32_t tab_workshop_index = 1;
    static constexpr uint32_t back_code = 2;
    static constexpr uint32_t save_new_code = 6;
    static constexpr uint32_t upload_new_code = 8;
    static constexpr uint32_t save_over_code = 10;
    static constexpr uint32_t update_item_code = 12;
    static constexpr uint32_t delete_code = 17;
    // The Saved rows' key: their paths lie under the user data folder.
    static constexpr int32_t user_data_root = 4;

    // Children, made by init.
    c_ui_element_tab_button_group* tabs = nullptr;
    tab* saved_tab = nullptr;
    tab* workshop_tab = nullptr;
    c_ui_element_point_button* back_button = nullptr;
    int32_t current_tab = tab_saved_index;
    // Every listing goes through it; not owned.
    mm_file_system* file_system = nullptr;
    // Published items of the query not yet shown.
    mm_queue<workshop_published_record> pending_items;
    c_steam_ugc_query_handler workshop_query;

    explicit c_ui_mission_editor_save_view(mm_file_system* files);

    // The tab row, both tabs and Back; hidden at once on the Saved tab.
    void init(mm_ui_context& ctx) override;
    // The children, then the published items that came in.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Every key stops here, so none reaches the editor behind the panel.
    bool on_key(mm_platform& platform, mm_ui_context& ctx, mm_ui_command_queue& commands, e_key_code key,
                uint32_t modifiers) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Drops the query and its pending answer first, then the queued items and the children.
    void release(mm_ui_context& ctx) override;
    // Lists "data/missions" into the Saved tab again and sends the published-items query
    // anew; rows are only added or re-dated, never removed.
    void refresh(mm_ui_context& ctx);

    static void on_saved_tab(mm_ui_context& ctx, void* view);
    static void on_workshop_tab(mm_ui_context& ctx, void* view);
    // The query's answer, one page at a time, with the view as user data.
    static void on_workshop_query_results(const mm_queue<workshop_item_details>& results, void* view);
    // Shows the queued published items in the Workshop tab, one row per item.
    void add_workshop_rows(mm_ui_context& ctx);
    void show_tab(int32_t index);
};
